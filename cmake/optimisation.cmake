# Release builds of the library optimise across its files: the parser's
# calls for every block into the memory module and its heap door are then
# inlined. Programs that link the library's objects (tests, tools) keep
# their own ordinary compilation, except with mingw: its linker cannot merge
# an inline variable (the escape tables) defined both in an optimised object
# and in an ordinary one, so there every program of a release build is
# optimised across its files.
include(CheckIPOSupported)
check_ipo_supported(RESULT QJXML_IPO LANGUAGES CXX)
if(QJXML_IPO AND WIN32 AND CMAKE_BUILD_TYPE STREQUAL "Release")
  set(CMAKE_INTERPROCEDURAL_OPTIMIZATION ON)
endif()

function(qjxml_optimise_across_files target)
  if(QJXML_IPO AND CMAKE_BUILD_TYPE STREQUAL "Release")
    set_target_properties(${target} PROPERTIES INTERPROCEDURAL_OPTIMIZATION ON)
  endif()
endfunction()
