#!/usr/bin/env bash
# Builds the fuzzers with clang and libFuzzer (installing Debian's clang and the libFuzzer
# package of the same version when missing) and runs them.
#   scripts/fuzz.sh             each fuzzer for FUZZ_SECONDS (default 60), new inputs kept in
#                               the build folder; a crash leaves its input there too
#   scripts/fuzz.sh --corpus    each fuzzer once over its seed corpus in fuzz/corpus (CI)
# A crash input belongs in fuzz/corpus/<name>/ afterwards, so every later run replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${FUZZ_BUILD:-build-fuzz}
JOBS=${JOBS:-4}
SECONDS_EACH=${FUZZ_SECONDS:-60}
FUZZERS=(date_time instant cli profile script)

install_missing() {
  [ $# -eq 0 ] && return 0
  local missing=("$@")
  if [ "$(id -u)" -ne 0 ]; then
    echo "fuzz: not root, so nothing was installed. Run as root:" >&2
    echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y "${missing[@]}"
}

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

# The game's C++20 (lambdas capturing structured bindings) needs clang 16 or later; Debian 12
# ships clang 16 with its libFuzzer and sanitizer runtimes.
LLVM=${LLVM_VERSION:-16}
bash scripts/setup.sh
missing=()
for p in "clang-$LLVM" "libfuzzer-$LLVM-dev" "libclang-rt-$LLVM-dev"; do
  installed "$p" || missing+=("$p")
done
install_missing "${missing[@]}"

CC=clang-$LLVM cmake --preset fuzz -B "$BUILD" -DCMAKE_CXX_COMPILER=clang++-$LLVM \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=()
for f in "${FUZZERS[@]}"; do targets+=("fuzz_$f"); done
cmake --build "$BUILD" -j"$JOBS" --target "${targets[@]}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
for f in "${FUZZERS[@]}"; do
  seeds=(fuzz/corpus/$f/*)
  if [ "${1:-}" = "--corpus" ]; then
    echo "fuzz: $f over ${#seeds[@]} seed inputs"
    "./$BUILD/fuzz_$f" "${seeds[@]}" 2>&1 | tail -2
  else
    work="$BUILD/corpus-$f"
    mkdir -p "$work" "$BUILD/crashes-$f"
    echo "fuzz: $f for ${SECONDS_EACH}s"
    "./$BUILD/fuzz_$f" -max_total_time="$SECONDS_EACH" -print_final_stats=1 \
      -artifact_prefix="$BUILD/crashes-$f/" "$work" "fuzz/corpus/$f" 2>&1 | tail -12
  fi
done
