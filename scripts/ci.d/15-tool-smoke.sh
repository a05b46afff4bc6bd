# qjxml over the XML files the machine's packages installed: whatever they
# hold, check and write must end with 0 (read) or 1 (refused, with the
# reason), never a crash or a usage error.
set -euo pipefail
cmake --build --preset release -j "$JOBS" --target qjxml
tool="$PWD/build/release/tools/qjxml"
list="$(mktemp)"
trap 'rm -f "$list"' EXIT
find /usr/share /etc -type f \( -name '*.xml' -o -name '*.svg' -o -name '*.page' -o -name '*.xsl' \) \
  -size -8M -print0 2>/dev/null > "$list"
files=$(tr -cd '\0' < "$list" | wc -c)
[ "$files" -gt 0 ] || { echo "no XML files found"; exit 1; }
# Each file runs on its own, so that its own exit code is seen.
xargs -0 -P "$JOBS" -n 1 sh -c '
  for command in check write; do
    status=0
    "$0" "$command" --quiet "$1" >/dev/null 2>&1 || status=$?
    [ "$status" -le 1 ] || { echo "qjxml $command $1: exit $status"; exit 255; }
  done' "$tool" < "$list"
echo "qjxml read $files installed XML files"
