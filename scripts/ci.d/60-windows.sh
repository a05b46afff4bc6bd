# 32-bit Windows DLL cross-built with mingw-w64; the whole suite, the DLL's
# tables (also from a bare toolchain file), the ZIP package and the
# Microsoft-ABI hosts (one loading the DLL by name, one linked against the
# packaged QJXMLPsr.lib) run under wine: once as the environment is, then once
# in each locale that gives the process a double-byte code page (932, 936,
# 949, 950).
set -euo pipefail
cmake --preset mingw >/dev/null
cmake --build --preset mingw -j "$JOBS"
ctest --preset mingw -j "$JOBS"
for locale in ja_JP zh_CN ko_KR zh_TW; do
  echo "--- under wine in $locale.UTF-8"
  LOCPATH=$PWD/build/mingw/locales LC_ALL=$locale.UTF-8 LANG=$locale.UTF-8 ctest --preset mingw -j "$JOBS"
done
