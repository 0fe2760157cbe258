#!/usr/bin/env bash
# Installs what is missing, builds Quorvane with its tests and runs every test twice: under
# C.UTF-8, and under de_DE.UTF-8, whose decimal comma, dotted dates and translated system
# messages show where the program's own texts and the user's forms are mixed up. Both runs
# are the same on every machine, whatever its own locale.
set -euo pipefail
source "$(dirname "$0")/tools/setup.sh"
qv_install_packages
qv_ensure_test_locales
qv_build
cd "$BUILD_DIR"
status=0
for locale in C.UTF-8 "${QV_TEST_LOCALES[@]}"; do
  echo "Tests under $locale"
  LANG="$locale" LC_ALL="$locale" QT_QPA_PLATFORM=offscreen \
    ctest --output-on-failure --parallel "$(nproc)" "$@" || status=1
done
exit "$status"
