#!/usr/bin/env bash
# Regenerates bench/README.md and bench/plots/ from one run of xml_report in
# the 64-bit build (every library) and in the 32-bit build (QJXMLPsr alone).
#   bash bench/report.sh           the full report (under 10 minutes)
#   bash bench/report.sh --quick   every section at small sizes, one round, in
#                                  seconds; written to build/bench-report/, so
#                                  bench/README.md keeps the full figures
# Needs what scripts/install-deps.sh installs (the peers, g++-multilib, gnuplot).
set -euo pipefail
cd "$(dirname "$0")/.."

quick=()
target=bench
if [ "${1:-}" = --quick ]; then
  quick=(--quick)
  target=build/bench-report
fi
results=build/bench-report
mkdir -p "$results" "$target"

for preset in bench bench-m32; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "${JOBS:-6}" --target xml_report >/dev/null
done

{
  echo "$(lscpu | sed -n 's/^Model name: *//p'), $(nproc) logical CPUs" \
       "($(lscpu | sed -n 's/^Hypervisor vendor: *//p' | sed 's/.\+/& guest/'))," \
       "$(free -g | awk '/^Mem:/ {print $2}') GB of memory," \
       "$(. /etc/os-release && echo "$PRETTY_NAME"), Linux $(uname -r)"
  dpkg-query -W -f='${Package} ${Version}\n' libpugixml1v5 libtinyxml2-9 librapidxml-dev libexpat1 libxml2 \
    2>/dev/null | sort -u | paste -sd, | sed 's/,/, /g'
  echo "commit $(git rev-parse --short HEAD 2>/dev/null || echo unknown), measured $(date -u '+%Y-%m-%d %H:%M UTC')"
} >"$results/machine.txt"

start=$(date +%s)
build/bench/bench/xml_report "${quick[@]}" --out "$results/results-64.tsv"
build/bench-m32/bench/xml_report "${quick[@]}" --out "$results/results-32.tsv" lifecycle
echo "report.sh: measured in $(( $(date +%s) - start )) s"
python3 bench/report/render.py "$results" "$target"
echo "report.sh: wrote $target/README.md and $target/plots/"
