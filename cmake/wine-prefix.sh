#!/usr/bin/env bash
# Creates (create) or removes (remove) the wine prefix that one test run
# shares: wine-prefix.sh create|remove STATE_DIR. The prefix is a fresh
# temporary folder, never the user's own ~/.wine; making one takes seconds,
# so the tests of a run share it and its wine server.
set -euo pipefail
action=$1
state=$2
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

remove() {
  [ -f "$state/prefix" ] || return 0
  WINEPREFIX=$(cat "$state/prefix")
  export WINEPREFIX
  wineserver -k 2>/dev/null || true
  rm -rf "$WINEPREFIX" "$state/prefix"
}

case $action in
  create)
    remove
    mkdir -p "$state"
    WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/qjxml-wine.XXXXXX")
    export WINEPREFIX
    wineboot --init >/dev/null 2>&1
    echo "$WINEPREFIX" >"$state/prefix"
    ;;
  remove) remove ;;
  *) echo "usage: $0 create|remove STATE_DIR" >&2; exit 2 ;;
esac
