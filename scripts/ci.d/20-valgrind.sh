# The release suite again under valgrind memcheck: any error or leak fails.
set -euo pipefail
ctest --test-dir build/release -j "$JOBS" --output-on-failure -T memcheck
