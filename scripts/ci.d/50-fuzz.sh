# libFuzzer (clang, AddressSanitizer + UndefinedBehaviorSanitizer): every
# fuzz target runs for a bounded time on a copy of its kept corpus; any crash,
# leak or timeout fails the stage and leaves its reproducer in build/fuzz/crashes.
set -euo pipefail
seconds="${FUZZ_SECONDS:-50}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$JOBS"
crashes=build/fuzz/crashes
mkdir -p "$crashes"
targets=(build/fuzz/fuzz/fuzz_*)
[ -e "${targets[0]}" ] || { echo "no fuzz targets built"; exit 1; }
for target in "${targets[@]}"; do
  name="${target##*/fuzz_}"
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  cp -r "fuzz/$name/corpus/." "$work/"
  echo "--- fuzz_$name for ${seconds} s"
  "$target" "$work" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
    -artifact_prefix="$crashes/$name-" -print_final_stats=1 2>&1 | tail -n 12
  status=${PIPESTATUS[0]}
  rm -rf "$work"
  trap - EXIT
  [ "$status" -eq 0 ] || { echo "fuzz_$name failed; reproducer in $crashes"; exit 1; }
done
