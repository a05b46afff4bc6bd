#!/usr/bin/env bash
# Regenerates bench/README.md and bench/plots/ from one run of xml_report in
# the 64-bit build and in the 32-bit build (each against the peers of its
# width), and of dll_report, the Windows DLL beside RapidXML under wine.
#   bash bench/report.sh           the full report (about 4 minutes)
#   bash bench/report.sh --quick   every section at small sizes, one round, in
#                                  under a minute; written to build/bench-report/,
#                                  so bench/README.md keeps the full figures
# Needs what scripts/install-deps.sh installs (the peers of both widths,
# g++-multilib, mingw-w64, wine, gnuplot).
set -euo pipefail
cd "$(dirname "$0")/.."

quick=()
target=bench
if [ "${1:-}" = --quick ]; then
  quick=(--quick)
  target=build/bench-report
fi
results=$PWD/build/bench-report
mkdir -p "$results" "$target"

# Configured afresh, so that flags that a toolchain file gives only to a new
# cache reach a build folder made before them.
for preset in bench bench-m32 bench-mingw; do
  cmake --preset "$preset" --fresh -Wno-dev >/dev/null
  cmake --build --preset "$preset" -j "${JOBS:-6}" --target "$([ $preset = bench-mingw ] && echo dll_report || echo xml_report)" >/dev/null
done

versions() {
  dpkg-query -W -f='${Package}:${Architecture} ${Version}\n' "$@" 2>/dev/null | sort -u | paste -sd, | sed 's/,/, /g'
}
{
  echo "$(lscpu | sed -n 's/^Model name: *//p'), $(nproc) logical CPUs" \
       "($(lscpu | sed -n 's/^Hypervisor vendor: *//p' | sed 's/.\+/& guest/'))," \
       "$(free -g | awk '/^Mem:/ {print $2}') GB of memory," \
       "$(. /etc/os-release && echo "$PRETTY_NAME"), Linux $(uname -r)"
  versions libpugixml1v5 libtinyxml2-9 librapidxml-dev libexpat1 libxml2 \
           libpugixml1v5:i386 libtinyxml2-9:i386 libexpat1:i386 libxml2:i386
  echo "commit $(git rev-parse --short HEAD 2>/dev/null || echo unknown), measured $(date -u '+%Y-%m-%d %H:%M UTC')"
  echo "$(wine --version), $(i686-w64-mingw32-g++-posix --version | head -1)"
} >"$results/machine.txt"

start=$(date +%s)
build/bench/bench/xml_report "${quick[@]}" --out "$results/results-64.tsv"
build/bench-m32/bench/xml_report "${quick[@]}" --out "$results/results-32.tsv" elements lifecycle files
cmake/wine-run.sh build/bench-mingw/wine build/bench-mingw/dll_report.exe "${quick[@]}" \
  --out "$results/results-wine.tsv"
elapsed=$(( $(date +%s) - start ))
if [ "$elapsed" -lt 90 ]; then echo "$elapsed seconds"; else echo "$(( (elapsed + 30) / 60 )) minutes"; fi \
  >>"$results/machine.txt"
echo "report.sh: measured in $(tail -1 "$results/machine.txt")"
python3 bench/report/render.py "$results" "$target"
echo "report.sh: wrote $target/README.md and $target/plots/"
