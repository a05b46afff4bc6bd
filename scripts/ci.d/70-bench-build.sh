# The benchmarks are built in both widths and as the Windows report program,
# and the report's quick mode runs once as a smoke test of its every section
# (under a minute, into build/bench-report/); nothing here judges a timing.
set -euo pipefail
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$JOBS" --target benchmarks
cmake --preset bench-m32 >/dev/null
cmake --build --preset bench-m32 -j "$JOBS" --target benchmarks
bash bench/report.sh --quick
