#!/usr/bin/env bash
# Installs what is missing, builds Quorvane with its tests and runs every test.
set -euo pipefail
source "$(dirname "$0")/tools/setup.sh"
qv_install_packages
qv_build
cd "$BUILD_DIR"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" "$@"
