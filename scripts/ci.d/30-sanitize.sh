# AddressSanitizer + UndefinedBehaviorSanitizer (vptr included), clang++.
set -euo pipefail
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j "$JOBS"
ctest --preset sanitize -j "$JOBS"
