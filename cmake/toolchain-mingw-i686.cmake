# 32-bit Windows with Debian's mingw-w64. SSE2 as Microsoft's compiler
# targets by default for x86: every processor that Windows 8 and later run
# on has it, and the parser's and the writer's 16-byte scans need it.
# -mno-stv keeps 64-bit integer sums (the writer's lengths) in general
# registers: moved through SSE registers they made writing markup 1.4 times
# slower.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(QJXML_MINGW_PREFIX i686-w64-mingw32)
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse -mno-stv")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse -mno-stv")
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw.cmake)
