# 32-bit Windows DLL cross-built with mingw-w64; the whole suite, the DLL's
# tables and the Microsoft-ABI host run under wine, once as the environment
# is and once more with wine in a Japanese locale, where the process's code
# page is the double-byte 932.
set -euo pipefail
cmake --preset mingw >/dev/null
cmake --build --preset mingw -j "$JOBS"
ctest --preset mingw -j "$JOBS"
LOCPATH=$PWD/build/mingw/locales LC_ALL=ja_JP.UTF-8 LANG=ja_JP.UTF-8 ctest --preset mingw -j "$JOBS"
