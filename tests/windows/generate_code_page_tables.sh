#!/usr/bin/env bash
# Regenerates src/platform/code_page_{932,936,949,950}.cpp from the Windows
# C runtime: runs code_page_table_generator.exe (built by the mingw preset)
# under wine in the locale that makes wine choose each code page.
#   tests/windows/generate_code_page_tables.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/mingw}
generator=$build/tests/windows/code_page_table_generator.exe
locales=$build/locales
"$root/tests/platform/make_locales.sh" "$locales" ja_JP.UTF-8 zh_CN.UTF-8 ko_KR.UTF-8 zh_TW.UTF-8
for pair in 932:ja_JP 936:zh_CN 949:ko_KR 950:zh_TW; do
  number=${pair%%:*}
  LOCPATH=$locales LC_ALL=${pair#*:}.UTF-8 LANG=${pair#*:}.UTF-8 \
    "$root/cmake/wine-run.sh" "$build/wine" "$generator" >"$root/src/platform/code_page_$number.cpp.new"
  mv "$root/src/platform/code_page_$number.cpp.new" "$root/src/platform/code_page_$number.cpp"
  echo "code page $number: $(grep -o '{0x[0-9A-F]\{4\},' "$root/src/platform/code_page_$number.cpp" | wc -l) case pairs"
done
