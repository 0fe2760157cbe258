#!/usr/bin/env bash
# How soon Quorvane shows its splash window and its main window, beside a bare Qt window
# showing a label on the same display: each is started RUNS times (default 5), alternately,
# and timed from launch to its window being mapped; the medians are printed.
#
#   bench/startup-time.sh [BUILD_DIR] [RUNS]
#
# Without a display it runs itself under xvfb-run. Quorvane starts in a home folder of its
# own (one warm-up start first creates its data folder and database), so the user's data is
# never touched. The goal: the splash within twice the bare window's time.
set -euo pipefail

QV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="$(cd "${1:-$QV_ROOT/build}" && pwd)"
RUNS="${2:-5}"

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$BUILD_DIR" "$RUNS"
fi

WATCH="$BUILD_DIR/bench/startup/mapwatch"
BARE="$BUILD_DIR/bench/startup/bench_bare_window"
PROGRAM="$BUILD_DIR/src/app/quorvane"
for f in "$WATCH" "$BARE" "$PROGRAM"; do
  [ -x "$f" ] || { echo "missing $f: build the project first (the watcher needs libx11-dev)" >&2; exit 2; }
done

HOME_DIR="$(mktemp -d)"
trap 'rm -rf "$HOME_DIR"' EXIT
unset QT_QPA_PLATFORM
export HOME="$HOME_DIR" XDG_CONFIG_HOME="$HOME_DIR/.config" XDG_DATA_HOME="$HOME_DIR/.local/share" \
  XDG_CACHE_HOME="$HOME_DIR/.cache"

bare() { "$WATCH" "Bare Qt window" -- "$BARE" | cut -f2; }
# The splash's title, then the main window's once the splash has handed over.
quorvane() { "$WATCH" "Quorvane v8" "Main Window" -- "$PROGRAM" | cut -f2 | paste -sd' '; }

quorvane >/dev/null # warm-up: creates the data folder and the database
bare >/dev/null

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

bare_times=() splash_times=() main_times=()
printf '%-4s %10s %10s %10s\n' run bare splash main
for ((i = 1; i <= RUNS; ++i)); do
  b="$(bare)"
  read -r s m <<<"$(quorvane)"
  printf '%-4s %10s %10s %10s\n' "$i" "$b" "$s" "$m"
  bare_times+=("$b") splash_times+=("$s") main_times+=("$m")
done
B="$(printf '%s\n' "${bare_times[@]}" | median)"
S="$(printf '%s\n' "${splash_times[@]}" | median)"
M="$(printf '%s\n' "${main_times[@]}" | median)"
printf '%-4s %10s %10s %10s\n' median "$B" "$S" "$M"
awk -v b="$B" -v s="$S" 'BEGIN { printf "splash / bare window: %.2f (goal: at most 2)\n", s / b }'
