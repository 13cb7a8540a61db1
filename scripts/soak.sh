#!/usr/bin/env bash
# The long runs kept out of `make test`: the soak (10 000 bot hunts and 1 000 scene changes in
# one process, resident memory at the end within 5 % of what it was after 100 hunts), the same
# soak shortened under ASan/UBSan so LeakSanitizer checks the exit, and a few hundred killed
# whole-game runs that must never leave a damaged profile.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
ASAN_BUILD=${ASAN_BUILD:-build-asan}
JOBS=${JOBS:-4}
bash scripts/setup.sh

cmake -S . -B "$BUILD" >/dev/null
cmake --build "$BUILD" -j"$JOBS" --target wf_reliability_tests wildfowl
echo "soak: release build"
"./$BUILD/wf_reliability_tests" --gtest_also_run_disabled_tests --gtest_filter='Soak.*'

echo "soak: killed runs"
WF_KILLS=${WF_KILLS:-400} "./$BUILD/wf_reliability_tests" --gtest_filter='KilledGame.*'

cmake -S . -B "$ASAN_BUILD" -DWF_SANITIZE=ON -DWF_BENCH=OFF >/dev/null
cmake --build "$ASAN_BUILD" -j"$JOBS" --target wf_reliability_tests wildfowl
echo "soak: sanitizer build (LeakSanitizer at exit)"
WF_SOAK_HUNTS=${WF_SOAK_ASAN_HUNTS:-1000} WF_SOAK_SCENES=${WF_SOAK_ASAN_SCENES:-100} WF_SOAK_RSS=0 \
  ASAN_OPTIONS=detect_leaks=1 \
  "./$ASAN_BUILD/wf_reliability_tests" --gtest_also_run_disabled_tests --gtest_filter='Soak.*'
