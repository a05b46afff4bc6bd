# ThreadSanitizer (clang++): only the thread test, two trees parsed, edited,
# queried and destroyed at once on two threads; any report fails the stage.
set -euo pipefail
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$JOBS"
ctest --preset tsan
