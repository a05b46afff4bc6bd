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

# qjxml_fuzz_sources(TARGET NAME): the sources of fuzz target NAME, with the
# command-line tool's own checks that the targets hold against the library.
function(qjxml_fuzz_sources target name)
  file(GLOB sources ${PROJECT_SOURCE_DIR}/fuzz/${name}/*.cpp)
  target_sources(${target} PRIVATE ${sources}
                 ${PROJECT_SOURCE_DIR}/tools/qjxml/condition_syntax.cpp
                 ${PROJECT_SOURCE_DIR}/tools/qjxml/stop_reason.cpp
                 ${PROJECT_SOURCE_DIR}/tools/qjxml/document_file.cpp)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz ${PROJECT_SOURCE_DIR}/tools/qjxml)
endfunction()
