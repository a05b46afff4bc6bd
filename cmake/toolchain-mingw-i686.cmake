# 32-bit Windows with Debian's mingw-w64, in its posix thread model (GoogleTest
# needs std::mutex). libgcc, libstdc++ and winpthread are linked statically so
# that the DLL and the test programs need only system DLLs; programs reserve
# the 1 MB stack that a Microsoft-built host has.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(QJXML_MINGW_PREFIX i686-w64-mingw32)
set(CMAKE_C_COMPILER ${QJXML_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QJXML_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${QJXML_MINGW_PREFIX}-windres)
set(CMAKE_OBJDUMP ${QJXML_MINGW_PREFIX}-objdump)

set(CMAKE_FIND_ROOT_PATH /usr/${QJXML_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--stack,1048576")
set(CMAKE_SHARED_LINKER_FLAGS_RELEASE_INIT "-s")  # the DLL ships without its symbol table
