#!/bin/sh
# Remakes the program's wheel library (resources/Wheels: the wheel files per t and k and the
# catalogue wheelmap.dat) with the program's own generator. Run from anywhere; builds into
# build-tools/ beside this folder unless BUILD_DIR says otherwise.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-tools}
cmake -S "$root" -B "$build" -G Ninja -DQV_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target make_wheel_library
"$build/tools/wheels/make_wheel_library" "$root/resources/Wheels"
