# The Windows build: QJXMLPsr.dll exports the nine functions under their
# plain names, and test programs cross-built on Linux run under wine in one
# wine prefix per test run.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(QJXML_WINDOWS_BITS 64)
  set(QJXML_COFF_MACHINE i386:x86-64)
else()
  set(QJXML_WINDOWS_BITS 32)
  set(QJXML_COFF_MACHINE i386)
endif()

# With a GNU-style compiler (any MinGW toolchain), libgcc, libstdc++ and
# winpthread are linked into every binary, so that the DLL and the test
# programs need only system DLLs; programs reserve the 1 MB stack that a host
# built with Microsoft's linker has.
if(NOT MSVC)
  add_link_options(-static $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:LINKER:--stack,1048576>)
endif()

# The import library for Microsoft's linker, made from the .def of the nine
# exports with LLVM's dlltool: binutils' dlltool makes 32-bit members without
# the SAFESEH mark, which lld-link refuses by default and link.exe under /SAFESEH.
find_program(QJXML_DLLTOOL NAMES llvm-dlltool llvm-dlltool-14 REQUIRED)
set(QJXML_DEF_FILE ${PROJECT_SOURCE_DIR}/cmake/QJXMLPsr.def)
set(QJXML_IMPORT_LIBRARY ${CMAKE_BINARY_DIR}/QJXMLPsr.lib)
add_custom_command(OUTPUT ${QJXML_IMPORT_LIBRARY}
                   COMMAND ${QJXML_DLLTOOL} -m ${QJXML_COFF_MACHINE} -d ${QJXML_DEF_FILE} -l ${QJXML_IMPORT_LIBRARY}
                   DEPENDS ${QJXML_DEF_FILE})
add_custom_target(QJXMLPsr_import_library ALL DEPENDS ${QJXML_IMPORT_LIBRARY})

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
