#!/usr/bin/env bash
# Pictures of the menu, the bag screen, a lake and a jungle hunt and a pass screen, each at
# 16:9, 20:9 and 4:3, from one build of the game, and a grid of the five per shape:
#   scripts/look_shots.sh [BINARY] [OUT]   (defaults: build/wildfowl, out/look)
# Run it with an older build's binary to set the two looks side by side (docs/look/).
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=${1:-build/wildfowl}
OUT=${2:-out/look}
mkdir -p "$OUT"
steps=$(mktemp -d)
trap 'rm -rf "$steps"' EXIT
# The day's free spin comes over the menu first; a player closes it.
printf 'wait 6\npress laterpressed\nwait 1\n' > "$steps/menu"
printf 'wait 6\npress laterpressed\nwait 1\npress StartButton\nwait 1\npress LakeButton\nwait 1\npress Weapon1NextButton\nwait 1\n' > "$steps/bag"
printf 'wait 4\n' > "$steps/hunt"
printf 'wait 2\nkey C\nwait 7\n' > "$steps/pass"
PROFILE=(--set Claimed=1 --set TOTAL_COIN_KEY=1250 --set Bag=5 --set BagCapacity=7
         --set BulletStock=40 --set Ammo=5 --set Energy=6 --set LastLevelUnlocked=3
         --set Map1Unlocked=1 --set Weapon1Unlocked=1)
shot() {  # picture scene steps size [more flags]
  local picture=$1 scene=$2 script=$3 size=$4 data
  shift 4
  data=$(mktemp -d)
  "$BIN" --headless --scene "$scene" --data "$data" --size "$size" --script "$steps/$script" \
    --screenshot "$OUT/$picture-$size.png" "${PROFILE[@]}" "$@" > "$OUT/$picture-$size.log" 2>&1 ||
    { echo "look_shots: $picture at $size failed (see $OUT/$picture-$size.log)" >&2; rm -rf "$data"; exit 1; }
  rm -rf "$data"
}
for size in 1280x720 1600x720 960x720; do
  shot menu MainMenu menu "$size"
  shot bag MainMenu bag "$size"
  shot lake WaveMode hunt "$size" --wave 3
  shot jungle InfinityMode hunt "$size" --state 2
  shot pass WaveMode pass "$size" --wave 3 --dev
  /usr/bin/python3 scripts/look_grid.py "$OUT" "$size" "$OUT/grid-$size.png"
done
echo "look_shots: $OUT/grid-1280x720.png, grid-1600x720.png, grid-960x720.png"
