#!/usr/bin/env bash
# The long monkey run: many seeds, many steps, over every scene, in the sanitizer build so a
# memory error or undefined behaviour fails it too. A failure prints its seed and steps;
# WF_MONKEY_SEED=N bash scripts/monkey.sh replays one seed.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${ASAN_BUILD:-build-asan}
JOBS=${JOBS:-4}
export WF_MONKEY_SEEDS=${WF_MONKEY_SEEDS:-40}
export WF_MONKEY_STEPS=${WF_MONKEY_STEPS:-3000}
cmake -S . -B "$BUILD" -DWF_SANITIZE=ON -DWF_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j"$JOBS" --target wf_reliability_tests
"./$BUILD/wf_reliability_tests" --gtest_filter='Monkey.*'
