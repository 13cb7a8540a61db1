#!/usr/bin/env bash
# The campaign bot from a new profile over seeds 1 to 10 (BALANCE_SEEDS), one CSV row per hunt,
# and a plot of how the campaign goes in both modes: the wave or state passed against the hours
# of play, the coins of each hunt and where each campaign's hours went. Installs
# python3-matplotlib when missing.
#   out/balance/hunts.csv, out/balance/campaigns.txt, out/balance/summary.txt,
#   out/balance/balance.png
# Then a newcomer: the same campaign with a person's aim (--aim mouse, thumbs and touch), 60
# minutes of play from a new profile over seeds 1 to 4 (BALANCE_HUMAN_SEEDS), printed and
# plotted against the minutes: out/balance/human.txt, out/balance/human.png.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
OUT=${BALANCE_OUT:-out/balance}
SEEDS=${BALANCE_SEEDS:-10}
bash scripts/setup.sh
if ! dpkg-query -W -f='${Status}' python3-matplotlib 2>/dev/null | grep -q "install ok installed"; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "balance: not root; run as root: apt-get update && apt-get install -y python3-matplotlib" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y python3-matplotlib
fi
cmake -S . -B "$BUILD" >/dev/null
cmake --build "$BUILD" -j"${JOBS:-4}" --target wildfowl
mkdir -p "$OUT"
: > "$OUT/campaigns.txt"
# The seeds are independent runs, each in a data folder of its own: a few at a time.
run_seed() {
  data=$(mktemp -d)
  "./$BUILD/wildfowl" --headless --bot --seed "$1" --data "$data" > "$OUT/seed-$1.txt"
  rm -rf "$data"
}
export -f run_seed
export BUILD OUT
seq 1 "$SEEDS" | xargs -P "${BALANCE_JOBS:-4}" -I{} bash -c 'run_seed {}'
HUMAN_SEEDS=${BALANCE_HUMAN_SEEDS:-4}
run_human() {
  data=$(mktemp -d)
  "./$BUILD/wildfowl" --headless --bot --aim "$1" --seconds 3600 --seed "$2" --data "$data" \
    > "$OUT/human-$1-seed-$2.txt"
  rm -rf "$data"
}
export -f run_human
for aim in mouse thumbs touch; do seq 1 "$HUMAN_SEEDS" | sed "s/^/$aim /"; done |
  xargs -P "${BALANCE_JOBS:-4}" -L1 bash -c 'run_human "$0" "$1"'
for seed in $(seq 1 "$SEEDS"); do
  echo "seed=$seed $(grep '^campaign ' "$OUT/seed-$seed.txt" || echo 'campaign result=none')" >> "$OUT/campaigns.txt"
done
# Debian's python, which holds the package just installed.
/usr/bin/python3 scripts/balance_plot.py "$OUT" "$SEEDS"
cat "$OUT/campaigns.txt"
/usr/bin/python3 scripts/balance_human.py "$OUT" "$HUMAN_SEEDS" mouse,thumbs,touch
