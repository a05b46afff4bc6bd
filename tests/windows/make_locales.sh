#!/usr/bin/env bash
# Compiles the UTF-8 locales under which wine picks the Windows code pages
# 932, 936, 949, 950 and 1252, into DIR, for LOCPATH: make_locales.sh DIR.
# Nothing is installed system-wide; locales already compiled are kept.
set -euo pipefail
dir=$1
mkdir -p "$dir"
for locale in ja_JP zh_CN ko_KR zh_TW en_US; do
  [ -f "$dir/$locale.UTF-8/LC_CTYPE" ] && continue
  # localedef exits with 1 on mere warnings; the compiled LC_CTYPE decides.
  localedef -i "$locale" -f UTF-8 "$dir/$locale.UTF-8" >/dev/null 2>&1 || true
  [ -f "$dir/$locale.UTF-8/LC_CTYPE" ] || { echo "cannot compile locale $locale.UTF-8" >&2; exit 1; }
done
