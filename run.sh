#!/usr/bin/env bash
# Installs what is missing, builds Quorvane and starts it.
set -euo pipefail
source "$(dirname "$0")/tools/setup.sh"
qv_install_packages
qv_build
qv_require_display
exec "$BUILD_DIR/src/app/quorvane" "$@"
