#!/usr/bin/env bash
# Builds every configuration and runs every test: the command a fresh machine
# runs, and the one CI runs. Each stage lives in scripts/ci.d and runs in name
# order; any failure stops the run with a non-zero exit.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
export JOBS="${JOBS:-$(nproc)}"
for stage in scripts/ci.d/*.sh; do
  echo "=== ${stage##*/} ==="
  start=$SECONDS
  bash "$stage"
  echo "=== ${stage##*/}: passed in $((SECONDS - start)) s ==="
done
echo "all stages passed"
