#!/usr/bin/env bash
# Installs what building Quorvane needs (when missing) and configures and builds it.
# Sourced by run.sh and test.sh; BUILD_DIR names the build folder.
set -euo pipefail

QV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$QV_ROOT/build}"

QV_PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libqt6svg6-dev qt6-speech-dev
  libsqlite3-dev sqlite3 libpcre2-dev libgl-dev
  qt6-webengine-dev qt6-speech-flite-plugin
  libbenchmark-dev poppler-utils xvfb xauth
)

qv_install_packages() {
  local missing=()
  for p in "${QV_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
  fi
}

qv_build() {
  cmake -S "$QV_ROOT" -B "$BUILD_DIR" -G Ninja "$@"
  cmake --build "$BUILD_DIR" --parallel "$(nproc)"
}
