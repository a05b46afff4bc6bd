# Every folder under fuzz/ except support/ holds one fuzz target: NAME.cpp
# defining LLVMFuzzerTestOneInput, any other .cpp it needs, and a corpus/ of
# kept inputs.
file(GLOB QJXML_FUZZ_DIRS LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/fuzz/*)
set(QJXML_FUZZERS "")
foreach(dir ${QJXML_FUZZ_DIRS})
  get_filename_component(name ${dir} NAME)
  if(IS_DIRECTORY ${dir} AND EXISTS ${dir}/${name}.cpp)
    list(APPEND QJXML_FUZZERS ${name})
  endif()
endforeach()

# qjxml_fuzz_sources(TARGET NAME): the sources of fuzz target NAME.
function(qjxml_fuzz_sources target name)
  file(GLOB sources ${PROJECT_SOURCE_DIR}/fuzz/${name}/*.cpp)
  target_sources(${target} PRIVATE ${sources})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz)
endfunction()
