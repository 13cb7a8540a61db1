#!/usr/bin/env bash
# Starts the real window under a virtual display for a few hundred frames with the bot playing,
# and fails unless the program ends cleanly on its own.
#   scripts/window_smoke.sh [BUILD_DIR]   (default: build)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
bin="$build/wildfowl"
if [[ ! -x "$bin" ]]; then
  echo "window smoke: no program at $bin" >&2
  exit 1
fi
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "window smoke: xvfb-run is missing (apt-get install xvfb)" >&2
  exit 1
fi
data="$(mktemp -d)"
shot="$data/window.png"
trap 'rm -rf "$data"' EXIT
# No sound card here: SDL's dummy driver keeps the mixer path running without one.
status=0
SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" timeout 120 \
  xvfb-run -a -s "-screen 0 1280x720x24" \
  "$bin" --data "$data" --scene WaveMode --wave 1 --bot --frames 300 \
  --set Bag=50 --set Ammo=5 --screenshot "$shot" || status=$?
if [[ $status -ne 0 ]]; then
  echo "window smoke: FAILED (exit $status)" >&2
  exit 1
fi
if [[ ! -s "$shot" ]]; then
  echo "window smoke: FAILED (the window drew no frame to save)" >&2
  exit 1
fi
echo "window smoke: passed (300 frames in a real window, exit 0)"
