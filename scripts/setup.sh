#!/usr/bin/env bash
# Shared set-up of ./play and ./test: make sure the Debian packages are there, then configure.
# Usage: source scripts/setup.sh; sb_require_packages; sb_configure BUILD_DIR [cmake args...]

SB_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libglm-dev
  libsdl2-dev libepoxy-dev libegl-dev libgl1-mesa-dri libpng-dev
  libfreetype-dev libfontconfig-dev fonts-dejavu-core fonts-wqy-microhei
  clang libfuzzer-14-dev clang-format-14
  python3
)
# Only the WebAssembly build needs these (./play --web, ./test), so a desktop ./play never installs them;
# SDL2 and FreeType for the web come from Debian's source packages (scripts/web-setup.sh).
SB_WEB_PACKAGES=(emscripten nodejs dpkg-dev fonttools libstb-dev googletest)
# And only the browser test needs a browser.
SB_WEB_TEST_PACKAGES=(chromium python3-websocket)

sb_require_packages() {
  local missing=()
  local p
  for p in "${SB_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing Debian packages: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq || return 1
    apt-get install -y -qq --no-install-recommends "${missing[@]}" || return 1
  else
    echo "Snowbridge needs some Debian packages. Install them as root with:"
    if command -v sudo >/dev/null 2>&1; then
      echo "  sudo apt-get install -y ${missing[*]}"
    else
      # A minimal Debian has no sudo: su asks for root's password instead.
      echo "  su -c 'apt-get update && apt-get install -y ${missing[*]}'"
    fi
    return 1
  fi
}

sb_jobs() {
  nproc 2>/dev/null || echo 2
}

sb_configure() {
  local dir=$1
  shift
  cmake -S "$SB_ROOT" -B "$dir" -G Ninja "$@" >/dev/null
}
