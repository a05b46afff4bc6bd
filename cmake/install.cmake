# Installation. On Linux: headers, library, the command-line host, a CMake
# package (find_package(QJXMLPsr) gives the imported targets QJXMLPsr::QJXMLPsr
# and, for qjxmlpsr.hpp with its C++17 requirement, QJXMLPsr::cxx) and a
# pkg-config file, in the components runtime, development and tool that
# the Debian packages are made of. Both package files find the prefix from
# where they are, so `cmake --install --prefix DIR` works for any DIR.
# On Windows: the layout of the ZIP that hosts built with Microsoft's tools use.
file(GLOB QJXML_PUBLIC_HEADERS ${PROJECT_SOURCE_DIR}/include/qjxmlpsr*.h*)
if(WIN32)
  configure_file(cmake/README-windows.txt.in ${PROJECT_BINARY_DIR}/README-windows.txt @ONLY)
  install(PROGRAMS $<TARGET_FILE:QJXMLPsr> DESTINATION .)
  install(FILES ${QJXML_IMPORT_LIBRARY} ${QJXML_DEF_FILE} ${PROJECT_BINARY_DIR}/README-windows.txt
                docs/reference.md DESTINATION .)
  install(FILES ${QJXML_PUBLIC_HEADERS} DESTINATION include)
  return()
endif()

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(QJXML_CMAKE_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/QJXMLPsr)

install(TARGETS QJXMLPsr QJXMLPsr_cxx EXPORT QJXMLPsrTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT development
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS qjxml RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT tool)
# the installed tool finds the library installed beside it, wherever the prefix is
set_target_properties(qjxml PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
install(FILES ${QJXML_PUBLIC_HEADERS} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT development)
install(FILES docs/reference.md DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/qjxmlpsr COMPONENT development)

install(EXPORT QJXMLPsrTargets NAMESPACE QJXMLPsr:: DESTINATION ${QJXML_CMAKE_PACKAGE_DIR} COMPONENT development)
configure_package_config_file(cmake/QJXMLPsrConfig.cmake.in ${PROJECT_BINARY_DIR}/QJXMLPsrConfig.cmake
                              INSTALL_DESTINATION ${QJXML_CMAKE_PACKAGE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/QJXMLPsrConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/QJXMLPsrConfig.cmake ${PROJECT_BINARY_DIR}/QJXMLPsrConfigVersion.cmake
        DESTINATION ${QJXML_CMAKE_PACKAGE_DIR} COMPONENT development)

get_target_property(QJXML_LIBRARY_NAME QJXMLPsr OUTPUT_NAME)
file(RELATIVE_PATH QJXML_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" QJXML_PC_TO_PREFIX "${QJXML_PC_TO_PREFIX}")
configure_file(cmake/qjxmlpsr.pc.in ${PROJECT_BINARY_DIR}/qjxmlpsr.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/qjxmlpsr.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT development)
