#!/usr/bin/env bash
# Many power cuts (make powercut): the power-cut test of tests/reliability with POWERCUT_CUTS
# cuts (default 2000) of one journalled run of the game (the campaign bot killed mid-play, a
# restart, a burst of saves). Prints the test's one line: cuts, returned saves lost and damaged
# profiles, both of which must be 0; on a failure, the test's own account of it.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
JOBS=${JOBS:-4}
CUTS=${POWERCUT_CUTS:-2000}

cmake -S . -B "$BUILD" >/dev/null
cmake --build "$BUILD" -j"$JOBS" --target wf_reliability_tests >/dev/null
if ! out=$(WF_CUTS=$CUTS "./$BUILD/wf_reliability_tests" --gtest_filter='PowerCut.*' 2>&1); then
  echo "$out" | tail -40
  exit 1
fi
echo "$out" | grep '^power cuts:'
