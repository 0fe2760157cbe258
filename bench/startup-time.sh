#!/usr/bin/env bash
# How soon Quorvane shows its splash window and its main window, beside a bare Qt window
# showing a label on the same display: each is started RUNS times (default 5), alternately,
# and timed from launch to the X map events of its windows; the medians are printed.
# "first" is the first map of any window of the program, however brief: it must be the
# splash's (a window shown and hidden again before the splash counts as a flash).
#
#   bench/startup-time.sh [BUILD_DIR] [RUNS]
#
# Without a display it runs itself under xvfb-run. Quorvane starts in a home folder of its
# own (one warm-up start first creates its data folder and database), so the user's data is
# never touched. The goal: nothing before the splash, and the program's first window (the
# splash) within 1.5 times the bare window's time.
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
mkdir -m 700 "$HOME_DIR/runtime"
export HOME="$HOME_DIR" XDG_CONFIG_HOME="$HOME_DIR/.config" XDG_DATA_HOME="$HOME_DIR/.local/share" \
  XDG_CACHE_HOME="$HOME_DIR/.cache" XDG_RUNTIME_DIR="$HOME_DIR/runtime"

bare() { "$WATCH" --first "Bare Qt window" -- "$BARE" | awk -F'\t' '$1 == "first" { print $2 }'; }
# The first window of any title, then the splash's title, then the main window's once the
# splash has handed over: "FIRST SPLASH MAIN FLASH", FLASH 1 when the first was not the splash.
quorvane() {
  "$WATCH" --first "Quorvane v8" "Main Window" -- "$PROGRAM" | awk -F'\t' '
    $1 == "first" { first = $2; flash = index($3, "Quorvane v8") ? 0 : 1; next }
    { t[++n] = $2 }
    END { print first, t[1], t[2], flash }'
}

quorvane >/dev/null # warm-up: creates the data folder and the database
bare >/dev/null

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

bare_times=() first_times=() splash_times=() main_times=()
flashes=0
printf '%-4s %10s %10s %10s %10s %6s\n' run bare first splash main flash
for ((i = 1; i <= RUNS; ++i)); do
  b="$(bare)"
  read -r f s m x <<<"$(quorvane)"
  printf '%-4s %10s %10s %10s %10s %6s\n' "$i" "$b" "$f" "$s" "$m" "$x"
  bare_times+=("$b") first_times+=("$f") splash_times+=("$s") main_times+=("$m")
  flashes=$((flashes + x))
done
B="$(printf '%s\n' "${bare_times[@]}" | median)"
F="$(printf '%s\n' "${first_times[@]}" | median)"
S="$(printf '%s\n' "${splash_times[@]}" | median)"
M="$(printf '%s\n' "${main_times[@]}" | median)"
printf '%-4s %10s %10s %10s %10s %6s\n' median "$B" "$F" "$S" "$M" "$flashes"
echo "starts with a window before the splash: $flashes of $RUNS (goal: none)"
awk -v b="$B" -v f="$F" 'BEGIN { printf "first window / bare window: %.2f (goal: at most 1.5)\n", f / b }'
