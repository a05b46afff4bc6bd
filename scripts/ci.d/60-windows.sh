# 32-bit Windows DLL cross-built with mingw-w64; the whole suite, the DLL's
# tables and the Microsoft-ABI host run under wine.
set -euo pipefail
cmake --preset mingw >/dev/null
cmake --build --preset mingw -j "$JOBS"
ctest --preset mingw -j "$JOBS"
