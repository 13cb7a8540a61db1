#!/usr/bin/env bash
# The drawn frames of this tree beside those of an earlier commit (BENCH_BASE, default the build
# before the world's look, 54f7323), through the software renderer: both benchmark programs are
# built (the earlier one from `git archive` in build-base/, never a second work tree) and run in
# turns, BENCH_TURNS times each (default 3), so a busy machine slows both alike. Prints each
# frame's median drawing-thread CPU time from BM_DrawnFrameRatios, old and new, their ratio, and
# each new frame against the earlier lake hunt frame at the same size.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
BASE=${BENCH_BASE:-54f7323}
BASE_DIR=${BENCH_BASE_DIR:-build-base}
TURNS=${BENCH_TURNS:-3}
JOBS=${JOBS:-4}
base_commit=$(git rev-parse --verify "$BASE^{commit}")
if [ "$(cat "$BASE_DIR/commit" 2>/dev/null || true)" != "$base_commit" ]; then
  rm -rf "$BASE_DIR"
  mkdir -p "$BASE_DIR/src"
  git archive "$base_commit" | tar -x -C "$BASE_DIR/src"
  echo "$base_commit" > "$BASE_DIR/commit"
fi
cmake --preset bench -S "$BASE_DIR/src" -B "$BASE_DIR/build" >/dev/null
cmake --build "$BASE_DIR/build" -j"$JOBS" --target wf_bench >/dev/null
cmake --preset bench -B "$BUILD" >/dev/null
cmake --build "$BUILD" -j"$JOBS" --target wf_bench >/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for turn in $(seq "$TURNS"); do
  for side in base new; do
    dir=$([ "$side" = base ] && echo "$BASE_DIR/build" || echo "$BUILD")
    (cd "$dir" && ./wf_bench --benchmark_filter='^BM_DrawnFrameRatios/' \
       --benchmark_format=json > "$out/$side-$turn.json")
  done
done
python3 - "$out" "$TURNS" "$base_commit" <<'PY'
import json, statistics, sys
out, turns, base = sys.argv[1], int(sys.argv[2]), sys.argv[3][:7]
def frames(side):
    runs = [json.load(open(f"{out}/{side}-{t}.json"))["benchmarks"][0] for t in range(1, turns + 1)]
    return {k[:-3]: statistics.median(r[k] for r in runs) for k in runs[0] if k.endswith("_ms")}
old, new = frames("base"), frames("new")
print(f"drawn frames, ms of drawing-thread CPU (median of {turns} turns each); old = {base}")
print(f"{'frame':<16}{'old':>8}{'new':>8}{'new/old':>9}{'new/old lake':>14}")
for name in new:
    if name not in old: continue
    lake = old["lake_hd" if name.endswith("_hd") else "lake"]
    print(f"{name:<16}{old[name]:8.3f}{new[name]:8.3f}{new[name] / old[name]:9.2f}{new[name] / lake:14.2f}")
PY
