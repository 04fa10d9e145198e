#!/usr/bin/env bash
# Shared set-up of the WebAssembly build (./play --web and ./test): Debian's emscripten, SDL2 and
# FreeType built once from Debian's source packages into build/web-deps, then the CMake configure.
# Usage: source scripts/setup.sh; source scripts/web-setup.sh; sb_require_web_packages; sb_web_deps;
#        sb_web_configure BUILD_DIR [cmake args...]

sb_require_web_packages() {
  SB_PACKAGES=("${SB_PACKAGES[@]}" "${SB_WEB_PACKAGES[@]}")
  sb_require_packages
}

sb_require_web_test_packages() {
  SB_PACKAGES=("${SB_PACKAGES[@]}" "${SB_WEB_PACKAGES[@]}" "${SB_WEB_TEST_PACKAGES[@]}")
  sb_require_packages
}

# Debian's emscripten links through acorn from Debian's node modules.
export NODE_PATH=/usr/share/nodejs
SB_WEB_DEPS="$SB_ROOT/build/web-deps"

# Fetches and unpacks a Debian source package into $SB_WEB_DEPS/src/NAME, through a private apt folder
# so that nothing under /etc changes.
sb_web_source() {
  local name=$1
  local apt="$SB_WEB_DEPS/apt"
  [ -d "$SB_WEB_DEPS/src/$name" ] && return 0
  mkdir -p "$apt/lists/partial" "$apt/parts" "$SB_WEB_DEPS/src/$name.download"
  local codename
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
  echo "deb-src http://deb.debian.org/debian $codename main" > "$apt/sources.list"
  local opts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/parts"
    -o "Dir::State::Lists=$apt/lists" -o "APT::Sandbox::User=root")
  apt-get "${opts[@]}" update -qq >/dev/null || return 1
  (cd "$SB_WEB_DEPS/src/$name.download" && apt-get "${opts[@]}" source --download-only -qq "$name" >/dev/null) || return 1
  local dsc
  dsc=$(ls "$SB_WEB_DEPS/src/$name.download"/*.dsc | head -1)
  dpkg-source --no-check -x "$dsc" "$SB_WEB_DEPS/src/$name.tmp" >/dev/null || return 1
  mv "$SB_WEB_DEPS/src/$name.tmp" "$SB_WEB_DEPS/src/$name"
}

# Builds SDL2 and FreeType for the web once; later calls find them installed and return at once.
sb_web_deps() {
  local prefix="$SB_WEB_DEPS/install"
  if [ ! -f "$prefix/lib/libSDL2.a" ]; then
    echo "== building SDL2 for the web (once)"
    sb_web_source libsdl2 || { echo "error: cannot fetch Debian's SDL2 source" >&2; return 1; }
    emcmake cmake -S "$SB_WEB_DEPS/src/libsdl2" -B "$SB_WEB_DEPS/build/sdl2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_STATIC=ON -DSDL_SHARED=OFF -DSDL_TEST=OFF >/dev/null || return 1
    cmake --build "$SB_WEB_DEPS/build/sdl2" -j "$(sb_jobs)" >/dev/null || return 1
    cmake --install "$SB_WEB_DEPS/build/sdl2" >/dev/null || return 1
  fi
  if [ ! -f "$prefix/lib/libfreetype.a" ]; then
    echo "== building FreeType for the web (once)"
    sb_web_source freetype || { echo "error: cannot fetch Debian's FreeType source" >&2; return 1; }
    emcmake cmake -S "$SB_WEB_DEPS/src/freetype" -B "$SB_WEB_DEPS/build/freetype" -G Ninja \
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
      -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
      -DFT_DISABLE_BROTLI=ON >/dev/null || return 1
    cmake --build "$SB_WEB_DEPS/build/freetype" -j "$(sb_jobs)" >/dev/null || return 1
    cmake --install "$SB_WEB_DEPS/build/freetype" >/dev/null || return 1
  fi
}

sb_web_configure() {
  local dir=$1
  shift
  emcmake cmake -S "$SB_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSNOWBRIDGE_WEB_DEPS="$SB_WEB_DEPS/install" -DSNOWBRIDGE_BENCH=OFF \
    "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch" "$@" >/dev/null
}
