#!/usr/bin/env bash
# Runs a Windows test program under wine: wine-run.sh STATE_DIR PROGRAM ARGS...
# The wine prefix is the one that wine-prefix.sh created for this test run
# (its path is in STATE_DIR/prefix); without one, a private prefix is made
# for this program alone. Arguments that are existing Linux paths are handed
# over as Z: paths, the drive under which wine shows the root folder.
set -euo pipefail
state=$1
shift

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ -f "$state/prefix" ] && [ -d "$(cat "$state/prefix")" ]; then
  WINEPREFIX=$(cat "$state/prefix")
  export WINEPREFIX
else
  WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/qjxml-wine.XXXXXX")
  export WINEPREFIX
  trap 'wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT
fi

args=()
for arg in "$@"; do
  if [[ $arg == /* && -e $arg ]]; then arg="Z:${arg//\//\\}"; fi
  args+=("$arg")
done
wine "${args[@]}"
