# The benchmarks are built (never run here: timings are no test), so they keep
# compiling against the library and the peer libraries.
set -euo pipefail
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$JOBS" --target benchmarks
