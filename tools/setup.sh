#!/usr/bin/env bash
# Installs what building Quorvane needs (when missing) and configures and builds it.
# Sourced by run.sh and test.sh; BUILD_DIR names the build folder.
set -euo pipefail

QV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$QV_ROOT/build}"

# Listed by the names dpkg reports once they are installed, so that a second run finds
# nothing missing and installs nothing. The printouts name Arial, Helvetica and Courier:
# fonts-liberation2 gives metric-compatible faces, so a printed layout is the same everywhere.
# Tests whose keys must come through a real window system run Xvfb with openbox, and press
# keys there with xdotool; x11-utils (xwininfo, xprop) tells them where a window and its frame lie.
# The web client is libcurl, which checks an https server's certificate against ca-certificates.
# The test of a desktop session's end runs a session manager of its own on libSM and libICE.
QV_PACKAGES=(
  build-essential clang lld cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-speech-dev
  libsqlite3-dev sqlite3 libpcre2-dev libcurl4-openssl-dev ca-certificates libgl-dev libhunspell-dev hunspell-en-us
  qt6-webengine-dev qt6-speech-flite-plugin
  fonts-liberation2 fontconfig
  libbenchmark-dev poppler-utils xvfb xauth locales desktop-file-utils openbox xdotool x11-utils
  libsm-dev libice-dev
)

# The system locales the test suite runs under besides C.UTF-8 (test.sh): German number and
# date forms and system messages.
QV_TEST_LOCALES=(de_DE.UTF-8)

qv_install_packages() {
  # One dpkg query for the whole list: a start with nothing missing should cost next to nothing.
  local -A installed=()
  local name status
  while read -r name status; do
    if [ "$status" = "install ok installed" ]; then installed[$name]=1; fi
  done < <(dpkg-query -W -f='${Package} ${Status}\n' "${QV_PACKAGES[@]}" 2>/dev/null || true)
  local missing=()
  for p in "${QV_PACKAGES[@]}"; do
    [ -n "${installed[$p]:-}" ] || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
    for p in "${missing[@]}"; do
      qv_is_installed "$p" || echo "warning: package $p is still not reported as installed" >&2
    done
  fi
}

# Generates the locales of QV_TEST_LOCALES that the system lacks (they are listed in
# /etc/locale.gen, which locale-gen rebuilds them all from); with all of them there, one
# call of `locale -a` is all it costs.
qv_ensure_test_locales() {
  local present missing=() name pattern
  present="$(locale -a 2>/dev/null)"
  for name in "${QV_TEST_LOCALES[@]}"; do
    # `locale -a` lists de_DE.UTF-8 as de_DE.utf8.
    grep -qixF "${name%%.*}.utf8" <<<"$present" || missing+=("$name")
  done
  ((${#missing[@]})) || return 0
  echo "Generating locales: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  for name in "${missing[@]}"; do
    pattern="${name//./\\.} UTF-8"
    if grep -qE "^# *$pattern\$" /etc/locale.gen 2>/dev/null; then
      $sudo sed -i -E "s/^# *($pattern)\$/\1/" /etc/locale.gen
    elif ! grep -qE "^$pattern\$" /etc/locale.gen 2>/dev/null; then
      echo "$name UTF-8" | $sudo tee -a /etc/locale.gen >/dev/null
    fi
  done
  $sudo locale-gen
}

# Whether dpkg reports package $1 as installed.
qv_is_installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

# Quorvane is a windowed program: without a display Qt can only fail with its own error.
qv_require_display() {
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "Quorvane is built ($BUILD_DIR/src/app/quorvane) but cannot start: there is no display." >&2
    echo "Start it from a desktop session, or on a machine without one: xvfb-run -a ./run.sh" >&2
    exit 1
  fi
}

# Configures the build folder the first time (or when given CMake options); afterwards Ninja
# alone decides what is out of date, and runs CMake again by itself when a CMakeLists.txt or
# a source folder has changed. A start with nothing changed so goes straight to the program.
qv_build() {
  if [ ! -f "$BUILD_DIR/build.ninja" ] || [ "$#" -gt 0 ]; then
    cmake -S "$QV_ROOT" -B "$BUILD_DIR" -G Ninja "$@"
  fi
  cmake --build "$BUILD_DIR" --parallel "$(nproc)"
}
