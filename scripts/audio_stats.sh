#!/usr/bin/env bash
# Records the game's mixed sound through SDL's disk audio driver (the recording test: the
# campaign bot from the menu into the first wave) and prints sox's statistics of it.
# Installs sox when missing.   out/audio/hunt.raw (32-bit float stereo, 44 100 Hz)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
OUT=${AUDIO_OUT:-out/audio}
bash scripts/setup.sh
if ! command -v sox >/dev/null; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "audio: not root; run as root: apt-get update && apt-get install -y sox" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y sox
fi
cmake -S . -B "$BUILD" >/dev/null
cmake --build "$BUILD" -j"${JOBS:-4}" --target wf_app_tests
mkdir -p "$OUT"
WF_AUDIO_RECORDING="$PWD/$OUT/hunt.raw" "./$BUILD/wf_app_tests" \
  --gtest_filter='AudioRecording.*' | grep -E '^(recording|heard):|OK|FAILED'
sox -t raw -r 44100 -e floating-point -b 32 -c 2 "$OUT/hunt.raw" -n stats 2>&1
