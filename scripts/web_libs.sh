#!/usr/bin/env bash
# Installs the browser toolchain (Debian's emscripten, chromium, tclsh) and builds the libraries
# the game links (SDL2, SDL2_ttf with freetype and harfbuzz, SDL2_mixer, SDL2_image, Bullet,
# Box2D, SQLite) from Debian's own sources with emscripten. The result is kept outside the work
# tree, keyed by a stamp of the toolchain and of this script's recipe, so a second run (and every
# fresh clone on the same machine) goes straight to the game.
#
# Prints the prefix the libraries are installed under as its last line.
# Environment: WF_WEB_CACHE (where the cache lives), JOBS.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
JOBS="${JOBS:-$(nproc 2>/dev/null || echo 4)}"
[ "$JOBS" -gt 6 ] && JOBS=6

# Bump when a library's recipe below changes, so old caches are not reused.
RECIPE=1
LIBS=(libsdl2 libsdl2-ttf libsdl2-mixer libsdl2-image freetype harfbuzz bullet box2d sqlite3)

log() { echo "web_libs: $*" >&2; }

# --- the toolchain -----------------------------------------------------------------------
# command:package; a command already there (node and npm may come from elsewhere) is enough.
TOOLS=(emcc:emscripten chromium:chromium tclsh:tcl dpkg-source:dpkg-dev node:nodejs npm:npm)
missing=()
for t in "${TOOLS[@]}"; do
  command -v "${t%%:*}" >/dev/null 2>&1 || missing+=("${t#*:}")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    log "missing packages: ${missing[*]}; as root run: apt-get update && apt-get install -y ${missing[*]}"
    exit 1
  fi
  log "installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}" >/dev/null
fi

# emcc's JS optimiser looks for acorn there.
export NODE_PATH=/usr/share/nodejs
EMVER="$(emcc --version 2>/dev/null | head -1 | sed -n 's/.* \([0-9][0-9.]*\) .*/\1/p')"
[ -n "$EMVER" ] || { log "emcc does not run"; exit 1; }

if [ -n "${WF_WEB_CACHE:-}" ]; then CACHE="$WF_WEB_CACHE"
elif [ "$(id -u)" -eq 0 ]; then CACHE=/var/cache/wildfowl-web
else CACHE="${XDG_CACHE_HOME:-$HOME/.cache}/wildfowl-web"; fi
STAMP="emcc-$EMVER-recipe-$RECIPE"
PREFIX="$CACHE/$STAMP/prefix"
if [ -f "$CACHE/$STAMP/done" ]; then
  echo "$PREFIX"
  exit 0
fi

# --- the sources -------------------------------------------------------------------------
SRC="$CACHE/$STAMP/src"
BLD="$CACHE/$STAMP/build"
mkdir -p "$SRC" "$BLD" "$PREFIX"
if ! ls "$SRC"/libsdl2-2.* >/dev/null 2>&1 || [ ! -f "$SRC/.fetched" ]; then
  if ! grep -rqs "deb-src" /etc/apt/sources.list /etc/apt/sources.list.d/ && \
     ! grep -rqs "Types:.*deb-src" /etc/apt/sources.list.d/; then
    [ "$(id -u)" -eq 0 ] || { log "no deb-src source; as root add one for bookworm"; exit 1; }
    log "adding Debian's source packages to apt"
    cat > /etc/apt/sources.list.d/wildfowl-src.sources <<SRCS
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRCS
    apt-get update -qq
  fi
  log "fetching the sources of ${LIBS[*]}"
  (cd "$SRC" && apt-get source -qq "${LIBS[@]}" >/dev/null 2>&1) || \
    (apt-get update -qq && cd "$SRC" && apt-get source -qq "${LIBS[@]}" >/dev/null)
  touch "$SRC/.fetched"
fi
srcdir() { ls -d "$SRC/$1"-[0-9]*/ | head -1; }

COMMON=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" -DBUILD_SHARED_LIBS=OFF
        -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX"
        -DCMAKE_POSITION_INDEPENDENT_CODE=OFF -Wno-dev)
build_cmake() {  # name source-dir extra-args...
  local name="$1" dir="$2"; shift 2
  [ -f "$BLD/$name.done" ] && return 0
  log "building $name"
  local t0=$SECONDS
  rm -rf "$BLD/$name"
  emcmake cmake -S "$dir" -B "$BLD/$name" "${COMMON[@]}" "$@" >"$BLD/$name.log" 2>&1 || \
    { tail -30 "$BLD/$name.log" >&2; exit 1; }
  cmake --build "$BLD/$name" -j"$JOBS" >>"$BLD/$name.log" 2>&1 || { tail -30 "$BLD/$name.log" >&2; exit 1; }
  cmake --install "$BLD/$name" >>"$BLD/$name.log" 2>&1 || { tail -30 "$BLD/$name.log" >&2; exit 1; }
  touch "$BLD/$name.done"
  log "$name: $((SECONDS - t0)) s"
}

# SDL's ~320 configure checks take minutes under emcc; their answers for this emscripten and
# this SDL are kept in the repository and loaded first. Another version checks afresh.
SDL_DIR="$(srcdir libsdl2)"
SDL_VER="$(basename "$SDL_DIR")"
sdl_cache=()
if [ -f "$here/web/sdl-checks-$SDL_VER-emcc-$EMVER.cmake" ]; then
  sdl_cache=(-C "$here/web/sdl-checks-$SDL_VER-emcc-$EMVER.cmake")
fi
build_cmake sdl2 "$SDL_DIR" "${sdl_cache[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF

build_cmake freetype "$(srcdir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build_cmake harfbuzz "$(srcdir harfbuzz)" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF \
  -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_UTILS=OFF \
  -DFREETYPE_INCLUDE_DIRS="$PREFIX/include/freetype2" -DFREETYPE_LIBRARY="$PREFIX/lib/libfreetype.a"
build_cmake sdl2_ttf "$(srcdir libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_HARFBUZZ=ON -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"
build_cmake sdl2_mixer "$(srcdir libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON \
  -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"
# The game only saves PNGs (the screenshot); stb loads and miniz saves without libpng.
build_cmake sdl2_image "$(srcdir libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_SVG=OFF \
  -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"
build_cmake bullet "$(srcdir bullet)" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
  -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
  -DINSTALL_LIBS=ON -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_BULLET3=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF
build_cmake box2d "$(srcdir box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
  -DBOX2D_BUILD_DOCS=OFF

# SQLite: its amalgamation (made by the source tree's own tclsh scripts), compiled by emcc.
if [ ! -f "$BLD/sqlite3.done" ]; then
  log "building sqlite3"
  t0=$SECONDS
  sq="$(srcdir sqlite3)"
  rm -rf "$BLD/sqlite3"; mkdir -p "$BLD/sqlite3"
  (cd "$BLD/sqlite3" && "$sq/configure" --disable-tcl >/dev/null && make -j"$JOBS" sqlite3.c >/dev/null) \
    >"$BLD/sqlite3.log" 2>&1 || { tail -30 "$BLD/sqlite3.log" >&2; exit 1; }
  emcc -O2 -c "$BLD/sqlite3/sqlite3.c" -o "$BLD/sqlite3/sqlite3.o" -DSQLITE_THREADSAFE=0 \
    -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_FOREIGN_KEYS=0 >>"$BLD/sqlite3.log" 2>&1
  emar rcs "$PREFIX/lib/libsqlite3.a" "$BLD/sqlite3/sqlite3.o"
  cp "$BLD/sqlite3/sqlite3.h" "$sq/src/sqlite3ext.h" "$PREFIX/include/" 2>/dev/null || \
    cp "$BLD/sqlite3/sqlite3.h" "$PREFIX/include/"
  touch "$BLD/sqlite3.done"
  log "sqlite3: $((SECONDS - t0)) s"
fi

touch "$CACHE/$STAMP/done"
echo "$PREFIX"
