#!/usr/bin/env bash
# A benchmark run with --no-verdict (as `scripts/bench smoke` makes every one) prints its figures
# and goals but calls none met or not; without it the verdict is there.
set -uo pipefail
bench="$1"
run() { "$bench" --benchmark_min_time=0.01 --benchmark_filter=BM_FrameTick "$@" 2>&1; }
judged="$(run)" || { echo "the benchmark failed: $judged"; exit 1; }
quiet="$(run --no-verdict)" || { echo "the benchmark failed with --no-verdict: $quiet"; exit 1; }
if ! grep -q "allocs_per_frame .* met$" <<<"$judged"; then
  echo "a full run prints no verdict:"; echo "$judged"; exit 1
fi
if ! grep -q "allocs_per_frame" <<<"$quiet"; then
  echo "--no-verdict dropped the figures:"; echo "$quiet"; exit 1
fi
if grep -qE "met$|NOT MET" <<<"$quiet"; then
  echo "--no-verdict still judges:"; echo "$quiet"; exit 1
fi
echo "1 passed, 0 failed"
