# Windows with Debian's mingw-w64 in its posix thread model (GoogleTest needs
# std::mutex), for the prefix that the per-architecture toolchain file sets.
# The static runtime and the programs' stack are set by the build itself
# (cmake/windows.cmake), so that any MinGW toolchain gives the same DLL.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${QJXML_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QJXML_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${QJXML_MINGW_PREFIX}-windres)
set(CMAKE_OBJDUMP ${QJXML_MINGW_PREFIX}-objdump)

set(CMAKE_FIND_ROOT_PATH /usr/${QJXML_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
