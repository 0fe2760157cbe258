#!/usr/bin/env bash
# Fuzzing and sanitizer runs; CI does not run them (it runs ./test.sh).
#
#   tools/fuzz.sh [-t SECONDS | -r RUNS] [-p PARALLEL] [-w WORKERS] [-m MAX_LEN] [TARGET...]
#       Builds the libFuzzer targets of fuzz/ with clang, AddressSanitizer and
#       UndefinedBehaviorSanitizer, and runs each (or the named ones: "catalogue" or
#       "fuzz_catalogue") for SECONDS (default 60) or for RUNS inputs, PARALLEL targets at a
#       time (default 1), each in WORKERS processes that share its corpus (default 1; the
#       RUNS are split among them), with inputs of up to MAX_LEN bytes (default: libFuzzer's
#       choice, 4096 without larger seeds). Inputs that find a fault land in
#       <build>/fuzz-artifacts/.
#   tools/fuzz.sh --sanitize [CTEST ARGS...]
#       Builds the whole project with AddressSanitizer and UndefinedBehaviorSanitizer (with
#       clang++, the compiler of the normal build; CXX=g++ chooses GCC) and runs the whole
#       test suite offscreen.
#
# Build folders: FUZZ_BUILD_DIR (default build-fuzz) and ASAN_BUILD_DIR (default build-asan)
# beside the sources; JOBS limits the parallel build and test jobs (default: all cores).
set -euo pipefail
source "$(dirname "$0")/setup.sh"

FUZZ_BUILD_DIR="${FUZZ_BUILD_DIR:-$QV_ROOT/build-fuzz}"
ASAN_BUILD_DIR="${ASAN_BUILD_DIR:-$QV_ROOT/build-asan}"
JOBS="${JOBS:-$(nproc)}"
# gcc leaves float-to-integer overflow out of "undefined"; it is named for both compilers.
SANITIZERS="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer"

# Every fault stops the run with a stack trace; leaks count as faults. A small quarantine and
# no filling of new blocks keep Qt's many short-lived buffers from dominating the run time.
# Qt WebEngine's Chromium frees objects through a base of another size, which ASan reports
# as a new/delete size mismatch inside the library on every page close; that check is off.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:quarantine_size_mb=16:max_malloc_fill_size=0:new_delete_type_mismatch=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$QV_ROOT/tools/lsan.supp:print_suppressions=0}"

# What fuzzing needs beyond the normal build: clang, its libFuzzer and sanitizer run-times,
# and llvm-symbolizer for readable stack traces.
QV_PACKAGES+=(clang libclang-rt-dev llvm)

usage() {
  sed -n '2,18p' "$0" | sed 's/^# \{0,1\}//'
  exit 2
}

sanitize() {
  local compiler="${CXX:-clang++}"
  cmake -S "$QV_ROOT" -B "$ASAN_BUILD_DIR" -G Ninja -DQV_BUILD_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_CXX_FLAGS="$SANITIZERS"
  cmake --build "$ASAN_BUILD_DIR" --parallel "$JOBS"
  cd "$ASAN_BUILD_DIR"
  # The window tests that run under a real X server draw through Mesa's software GL driver,
  # which allocates a few bytes it never frees and is unloaded again before LeakSanitizer
  # looks: a stack into a module no longer there names nothing a suppression could match.
  # Loaded before the program starts, the driver stays to the end and its blocks stay reachable.
  local dri
  dri="$(pkg-config --variable=dridriverdir dri 2>/dev/null || true)"
  [ -n "$dri" ] || dri="/usr/lib/$(gcc -dumpmachine 2>/dev/null || echo x86_64-linux-gnu)/dri"
  local preload="${LD_PRELOAD:-}"
  [ -f "$dri/swrast_dri.so" ] && preload="$dri/swrast_dri.so${preload:+:$preload}"
  LD_PRELOAD="$preload" QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$JOBS" "$@"
}

# Runs one target in $workers processes; their logs go to <build>/fuzz-logs/<name>/.
fuzz_one() {
  local name="$1" limit="$2"
  local corpus="$FUZZ_BUILD_DIR/fuzz-corpus/$name" seeds="$QV_ROOT/fuzz/corpus/$name"
  local logs="$FUZZ_BUILD_DIR/fuzz-logs/$name"
  rm -rf "$logs"
  mkdir -p "$corpus" "$FUZZ_BUILD_DIR/fuzz-artifacts" "$logs"
  local dirs=("$corpus")
  [ -d "$seeds" ] && dirs+=("$seeds")
  # The first folder receives the new inputs; the seeds in the source tree stay as they are.
  # Each job writes fuzz-<n>.log into the folder it starts in.
  (cd "$logs" && "$FUZZ_BUILD_DIR/fuzz/fuzz_$name" "${dirs[@]}" $limit $max_len -print_final_stats=1 \
    -jobs="$workers" -workers="$workers" \
    -artifact_prefix="$FUZZ_BUILD_DIR/fuzz-artifacts/$name-" >"$logs/main.log" 2>&1)
}

fuzz() {
  local limit="-max_total_time=60" parallel=1 runs=""
  workers=1
  max_len=""
  while getopts "t:r:p:w:m:h" opt; do
    case "$opt" in
    m) max_len="-max_len=$OPTARG" ;;
    t) limit="-max_total_time=$OPTARG" ;;
    r) runs="$OPTARG" ;;
    p) parallel="$OPTARG" ;;
    w) workers="$OPTARG" ;;
    *) usage ;;
    esac
  done
  shift $((OPTIND - 1))
  [ -n "$runs" ] && limit="-runs=$(((runs + workers - 1) / workers))"

  cmake -S "$QV_ROOT" -B "$FUZZ_BUILD_DIR" -G Ninja -DQV_BUILD_BENCH=OFF -DQV_BUILD_FUZZ=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link $SANITIZERS"

  local names=()
  if (($#)); then
    for n in "$@"; do names+=("${n#fuzz_}"); done
  else
    for f in "$QV_ROOT"/fuzz/fuzz_*.cpp; do
      n="$(basename "$f" .cpp)"
      names+=("${n#fuzz_}")
    done
  fi
  cmake --build "$FUZZ_BUILD_DIR" --parallel "$JOBS" --target "${names[@]/#/fuzz_}"

  local pids=() status=0
  for n in "${names[@]}"; do
    [ -x "$FUZZ_BUILD_DIR/fuzz/fuzz_$n" ] || { echo "no fuzz target '$n'" >&2; exit 2; }
    fuzz_one "$n" "$limit" &
    pids+=("$n:$!")
    if ((${#pids[@]} >= parallel)); then
      wait_for "${pids[0]}" || status=1
      pids=("${pids[@]:1}")
    fi
  done
  for p in "${pids[@]}"; do wait_for "$p" || status=1; done
  return $status
}

# Waits for "name:pid" and prints its line of the summary: the inputs of all its jobs and
# the time of the longest.
wait_for() {
  local name="${1%%:*}" pid="${1##*:}" result=ok
  local logs="$FUZZ_BUILD_DIR/fuzz-logs/$name"
  wait "$pid" || result="FAILED (see $logs)"
  grep -lqE "ERROR: libFuzzer|runtime error|ERROR: AddressSanitizer" "$logs"/*.log && result="FAILED (see $logs)"
  local runs time
  runs="$(cat "$logs"/fuzz-*.log | sed -n 's/^stat::number_of_executed_units: *//p' | awk '{s += $1} END {print s}')"
  time="$(cat "$logs"/fuzz-*.log | sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' | sort -n | tail -1)"
  printf '%-20s %12s inputs %6s s  %s\n' "$name" "${runs:-?}" "${time:-?}" "$result"
  [ "$result" = ok ]
}

qv_install_packages
if [ "${1:-}" = "--sanitize" ]; then
  shift
  sanitize "$@"
else
  fuzz "$@"
fi
