# Release builds of the library optimise across its files: the parser's
# calls for every block into the memory module and its heap door are then
# inlined. Programs that link the library's objects (tests, tools) keep
# their own ordinary compilation. Only where the toolchain links such a mix
# cleanly: mingw's linker finds the escape tables defined twice, and
# g++ -m32 warns falsely about the heap door's free.
include(CheckIPOSupported)
check_ipo_supported(RESULT QJXML_IPO LANGUAGES CXX)
if(WIN32 OR NOT CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(QJXML_IPO OFF)
endif()

function(qjxml_optimise_across_files target)
  if(QJXML_IPO AND CMAKE_BUILD_TYPE STREQUAL "Release")
    set_target_properties(${target} PROPERTIES INTERPROCEDURAL_OPTIMIZATION ON)
  endif()
endfunction()
