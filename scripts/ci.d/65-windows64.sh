# 64-bit Windows DLL cross-built with mingw-w64 (x86_64): the whole suite, the
# DLL's tables (also from a bare toolchain file), the ZIP package and the
# Microsoft-ABI hosts (x86_64-pc-windows-msvc, one of them linked against the
# packaged QJXMLPsr.lib, each in the default code page and in 932) run under
# 64-bit wine. Where wine cannot run 64-bit programs the stage says so and fails.
set -euo pipefail
cmake --preset mingw64 >/dev/null
cmake --build --preset mingw64 -j "$JOBS"
if ! probe=$(ctest --preset mingw64 -R '^msabi_host$' 2>&1); then
  echo "$probe"
  echo "64-bit wine cannot run the 64-bit Microsoft-ABI host on this machine (Debian's wine64 is needed)" >&2
  exit 1
fi
ctest --preset mingw64 -j "$JOBS"
