#!/usr/bin/env bash
# The main job on a fresh machine: installs what the build needs, builds the
# release configuration and runs the command-line host qjxml on the sample
# catalog in examples/: check, outline and a select.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "${JOBS:-$(nproc)}"

qjxml=build/release/tools/qjxml
sample=examples/catalog.xml
# Prints the command as one would type it, then runs it.
show() {
  local shown="" arg
  for arg in "$@"; do
    if [[ $arg =~ ^[A-Za-z0-9_./-]+$ ]]; then shown+=" $arg"; else shown+=" \"$arg\""; fi
  done
  printf '\n$ qjxml%s\n' "$shown"
  "$qjxml" "$@"
}
show check "$sample"
show outline "$sample"
show select "$sample" book --where "attrib.lang.value='en'" --sort "price DESC"
show select "$sample" "*" --recursive --where "body.text='*Harbour*'" --names
