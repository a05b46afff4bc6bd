# Every folder under fuzz/ except support/ holds one fuzz target: NAME.cpp
# defining LLVMFuzzerTestOneInput, and a corpus/ of kept inputs.
file(GLOB QJXML_FUZZ_DIRS LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/fuzz/*)
set(QJXML_FUZZERS "")
foreach(dir ${QJXML_FUZZ_DIRS})
  get_filename_component(name ${dir} NAME)
  if(IS_DIRECTORY ${dir} AND EXISTS ${dir}/${name}.cpp)
    list(APPEND QJXML_FUZZERS ${name})
  endif()
endforeach()
