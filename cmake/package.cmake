# Packages made by CPack from the installation (cmake/install.cmake).
# Windows: `cmake --build --preset mingw --target package` gives
# QJXMLPsr-VERSION-win32.zip (mingw64: -win64.zip).
# Linux: `cpack -G DEB` in the build folder gives libqjxmlpsr1 (the library),
# libqjxmlpsr-dev (headers, the .so link, CMake and pkg-config files) and
# qjxml (the tool); `cpack -G TGZ` one archive of all three.
set(CPACK_PACKAGE_NAME QJXMLPsr)
set(CPACK_PACKAGE_VENDOR QJXMLPsr)
set(CPACK_PACKAGE_CONTACT "QJXMLPsr maintainers <qjxmlpsr@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Small in-process XML library: parse, edit, write and query element trees")
set(CPACK_PACKAGE_CHECKSUM SHA256)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(QJXML_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-win${QJXML_WINDOWS_BITS})
  set(CPACK_PACKAGE_FILE_NAME ${QJXML_PACKAGE_FILE_NAME})
else()
  set(CPACK_GENERATOR TGZ)
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION libs)
  set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR})
  set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libqjxmlpsr${PROJECT_VERSION_MAJOR})
  set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libqjxmlpsr-dev)
  set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
  set(CPACK_DEBIAN_TOOL_PACKAGE_NAME qjxml)
  set(CPACK_DEBIAN_TOOL_PACKAGE_SECTION text)
  set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS runtime)
  set(CPACK_COMPONENT_TOOL_DEPENDS runtime)
endif()
include(CPack)
