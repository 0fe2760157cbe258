#!/bin/sh
# Remakes the program's wheel library (resources/Wheels: the wheel files per t and k and the
# catalogue wheelmap.dat) with the wheel designer in tools/wheels. Run from anywhere; builds
# into build-tools/ beside this folder unless BUILD_DIR says otherwise. THREADS (default 2)
# sets how many choices are designed at once; the files do not depend on it. Choices given as
# arguments (k-v-t-m, as in a wheel's name: "6-18-4-4") are made again alone, their files and
# catalogue lines replaced and the rest kept. The designer's log, ending with the table of
# shipped choices against the Schönheim bound, goes to standard output.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-tools}
cmake -S "$root" -B "$build" -G Ninja -DQV_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target make_wheel_library
"$build/tools/wheels/make_wheel_library" "$root/resources/Wheels" "${THREADS:-2}" "$@"
