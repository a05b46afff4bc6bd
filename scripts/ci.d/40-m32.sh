# Linux 32-bit build: every field 4 bytes wide, as on the Windows target.
set -euo pipefail
cmake --preset m32 >/dev/null
cmake --build --preset m32 -j "$JOBS"
ctest --preset m32 -j "$JOBS"
