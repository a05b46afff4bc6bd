# Release build (g++) and the whole suite.
set -euo pipefail
cmake --preset release >/dev/null
cmake --build --preset release -j "$JOBS"
ctest --preset release -j "$JOBS"
