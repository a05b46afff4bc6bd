# The Windows build: QJXMLPsr.dll exports the nine functions under their
# plain names, and test programs cross-built on Linux run under wine in one
# wine prefix per test run.
set(QJXML_WINE_STATE ${CMAKE_BINARY_DIR}/wine)
if(CMAKE_CROSSCOMPILING)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/cmake/wine-run.sh ${QJXML_WINE_STATE})
endif()

# The tests of one ctest run share a fresh wine prefix: ctest makes it before
# the first test and removes it, with its wine server, after the last.
if(CMAKE_CROSSCOMPILING)
  set(QJXML_WINE_PREFIX_SCRIPT ${PROJECT_SOURCE_DIR}/cmake/wine-prefix.sh)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/CTestCustom.cmake.in ${CMAKE_BINARY_DIR}/CTestCustom.cmake @ONLY)
endif()
