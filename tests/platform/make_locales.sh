#!/usr/bin/env bash
# Compiles locales into DIR, for LOCPATH, so that tests can run a process in
# them without installing anything system-wide:
#   make_locales.sh DIR ja_JP.UTF-8 zh_CN.GBK ...
# Locales already compiled are kept.
set -euo pipefail
dir=$1
shift
mkdir -p "$dir"
for locale in "$@"; do
  [ -f "$dir/$locale/LC_CTYPE" ] && continue
  # localedef exits non-zero on mere warnings (Shift_JIS is not a superset of
  # ASCII); the compiled LC_CTYPE decides.
  localedef -c -i "${locale%%.*}" -f "${locale#*.}" "$dir/$locale" >/dev/null 2>&1 || true
  [ -f "$dir/$locale/LC_CTYPE" ] || { echo "cannot compile locale $locale" >&2; exit 1; }
done
