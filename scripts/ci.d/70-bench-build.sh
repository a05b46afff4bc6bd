# The benchmarks are built, and the report's quick mode runs once as a smoke
# test of its every section (seconds, into build/bench-report/); nothing here
# judges a timing.
set -euo pipefail
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$JOBS" --target benchmarks
bash bench/report.sh --quick
