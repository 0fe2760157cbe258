#!/usr/bin/env bash
# Runs the programs of bench/script/ in the script language (through qvscript) and the
# same programs in python3, side by side, and prints the best time of each and their ratio
# (script time / python3 time; below 1.0 the script is faster), in CPU seconds. Both must print
# the same.
#
#   bench/script-vs-python.sh [QVSCRIPT] [RUNS]
#
# QVSCRIPT defaults to build-release/bench/qvscript (configure that folder with
# -DCMAKE_BUILD_TYPE=Release), else build/bench/qvscript; RUNS (default 3) runs of each.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
qvscript="${1:-}"
runs="${2:-3}"
if [ -z "$qvscript" ]; then
  for candidate in "$root/build-release/bench/qvscript" "$root/build/bench/qvscript"; do
    if [ -x "$candidate" ]; then qvscript="$candidate"; break; fi
  done
fi
[ -x "$qvscript" ] || { echo "qvscript not found; build it or name it" >&2; exit 2; }
# The interpreter itself, not a version manager's wrapper script that would add its own start-up.
python="$(python3 -c 'import sys; print(sys.executable)')"

# Best time of $runs runs, in seconds of CPU (user and system) of the program's process: on a
# machine shared with other work, wall time measures the other work too. The program's output
# lands in $out.
best_time() {
  local best="" t
  for ((k = 0; k < runs; k++)); do
    t=$(/usr/bin/time -f '%U %S' -o "$times" "$@" >"$out" && awk '{ printf "%d", ($1 + $2) * 1000 }' "$times")
    if [ -z "$best" ] || ((t < best)); then best=$t; fi
  done
  awk -v ms="$best" 'BEGIN { printf "%.3f", ms / 1000 }'
}

out="$(mktemp)"
script_out="$(mktemp)"
times="$(mktemp)"
trap 'rm -f "$out" "$script_out" "$times"' EXIT
echo "qvscript: $qvscript"
echo "python:   $python ($("$python" --version 2>&1))"
printf '%-8s %10s %10s %8s\n' program script python ratio
status=0
for name in loop fib text sort replace chain; do
  script_time=$(best_time "$qvscript" "$here/script/$name.bas")
  cp "$out" "$script_out"
  python_time=$(best_time "$python" "$here/script/$name.py")
  # The language separates printed values by a tab, Python by a blank.
  if [ "$(tr '\t' ' ' <"$script_out")" != "$(cat "$out")" ]; then
    echo "$name: the two programs printed different results" >&2
    status=1
  fi
  ratio=$(awk -v a="$script_time" -v b="$python_time" 'BEGIN { printf "%.2f", a / b }')
  printf '%-8s %9ss %9ss %8s\n' "$name" "$script_time" "$python_time" "$ratio"
done
exit $status
