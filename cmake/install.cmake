# Installation: headers, library, the command-line host, a CMake package
# (find_package(QJXMLPsr) gives the imported target QJXMLPsr::QJXMLPsr) and a
# pkg-config file. Both package files find the prefix from where they are, so
# `cmake --install --prefix DIR` works for any DIR.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(QJXML_CMAKE_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/QJXMLPsr)

install(TARGETS QJXMLPsr EXPORT QJXMLPsrTargets
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS qjxml RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(NOT WIN32)  # the installed tool finds the library installed beside it, wherever the prefix is
  set_target_properties(qjxml PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
endif()
install(FILES include/qjxmlpsr.h include/qjxmlpsr.hpp DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

install(EXPORT QJXMLPsrTargets NAMESPACE QJXMLPsr:: DESTINATION ${QJXML_CMAKE_PACKAGE_DIR})
configure_package_config_file(cmake/QJXMLPsrConfig.cmake.in ${PROJECT_BINARY_DIR}/QJXMLPsrConfig.cmake
                              INSTALL_DESTINATION ${QJXML_CMAKE_PACKAGE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/QJXMLPsrConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/QJXMLPsrConfig.cmake ${PROJECT_BINARY_DIR}/QJXMLPsrConfigVersion.cmake
        DESTINATION ${QJXML_CMAKE_PACKAGE_DIR})

get_target_property(QJXML_LIBRARY_NAME QJXMLPsr OUTPUT_NAME)
file(RELATIVE_PATH QJXML_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" QJXML_PC_TO_PREFIX "${QJXML_PC_TO_PREFIX}")
configure_file(cmake/qjxmlpsr.pc.in ${PROJECT_BINARY_DIR}/qjxmlpsr.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/qjxmlpsr.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
