#!/usr/bin/env bash
# The browser build's steps, for the Makefile: `web.sh build|test|bench BUILD_DIR`.
set -euo pipefail
cd "$(dirname "$0")/.."
what="$1"
out="${2:-build-web}"
JOBS="${JOBS:-$(nproc 2>/dev/null || echo 4)}"
[ "$JOBS" -gt 6 ] && JOBS=6
export NODE_PATH=/usr/share/nodejs

prefix="$(bash scripts/web_libs.sh | tail -1)"
cache="$(dirname "$(dirname "$prefix")")"

# The page's fonts are cut down at build time with Debian's fontTools.
fonttools() {
  /usr/bin/python3 -c 'import fontTools' 2>/dev/null && return
  if [ "$(id -u)" -ne 0 ]; then
    echo "web.sh: as root run: apt-get update && apt-get install -y python3-fonttools" >&2
    exit 1
  fi
  DEBIAN_FRONTEND=noninteractive apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq python3-fonttools >/dev/null
}

build() {
  fonttools
  local targets=("$@")
  mkdir -p "$out"
  # A build folder configured from web/ alone (before the browser build joined the root project)
  # cannot be reused: start it afresh.
  if [ -f "$out/CMakeCache.txt" ] && ! grep -qx "CMAKE_HOME_DIRECTORY:INTERNAL=$PWD" "$out/CMakeCache.txt"; then
    rm -rf "$out/CMakeCache.txt" "$out/CMakeFiles"
  fi
  cmake --preset web -B "$out" -DWF_WEB_PREFIX="$prefix" >"$out/configure.log" 2>&1 || \
    { cat "$out/configure.log" >&2; exit 1; }
  cmake --build "$out" -j"$JOBS" --target "${targets[@]}"
}

# puppeteer-core from npm (never a browser download: it drives Debian's chromium), kept in the
# cache beside the libraries.
npm_modules() {
  local dir="$cache/npm"
  mkdir -p "$dir"
  if ! cmp -s web/package.json "$dir/package.json" || [ ! -d "$dir/node_modules/puppeteer-core" ]; then
    cp web/package.json "$dir/package.json"
    [ -f web/package-lock.json ] && cp web/package-lock.json "$dir/package-lock.json"
    (cd "$dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund --loglevel=error >&2)
  fi
  echo "$dir/node_modules"
}

case "$what" in
  build)
    build page
    echo "web: the page is in $out/ (make web-run serves it)"
    ;;
  test)
    build page web_tests
    node web/test/run_node_tests.js "$out"
    NODE_PATH="$(npm_modules)" node web/test/page_test.js "$out"
    ;;
  bench)
    build web_bench
    cmake -S . -B build -DWF_BENCH=ON >/dev/null
    cmake --build build -j"$JOBS" --target wildfowl wf_web_bench
    NODE_PATH="$(npm_modules)" node web/test/bench.js "$out" build
    ;;
  *) echo "web.sh: build|test|bench" >&2; exit 2 ;;
esac
