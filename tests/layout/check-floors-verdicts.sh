#!/usr/bin/env bash
# Runs tools/check-floors.sh on a small tree that breaks each of its rules beside includes that
# keep them, and compares its verdicts with the ones it must give.
set -u
check=${1:?usage: check-floors-verdicts.sh CHECK_FLOORS_SCRIPT}
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
src=$tree/src

put() { mkdir -p "$(dirname "$src/$1")"; printf '%s\n' "${@:2}" >"$src/$1"; }
put platform/Up.cpp '#include "core/Settings.h"' '#include "platform/Own.h"'
put core/Fine.h '#pragma once' '  #include "platform/Database.h"' '#include <QString>'
put engine/Side.cpp '#include "info/Help.h"'
put main/ui/Window.cpp '#include "main/ui/Other.h"'
put lottery/Reach.cpp '#include "main/ui/frmMain.h"' '#include "main/Fine.h"'
put app/main.cpp '#include "main/ui/frmMain.h"' '#include "analysis/ui/frmVistrel.h"'
put stray/Loose.cpp '#include "core/Settings.h"'
put tools/Comment.cpp '// #include "analysis/Vistrel.h"' '#include "unknown/Thing.h"'

expected="$src/engine/Side.cpp: engine (floor 3) includes info (floor 3)
$src/lottery/Reach.cpp: includes a file of main/ui
$src/platform/Up.cpp: platform (floor 1) includes core (floor 2)
$src/stray/Loose.cpp: area \"stray\" has no floor"

bash "$check" "$src" >"$tree/out"
status=$?
actual=$(sort "$tree/out")
if [[ $status != 1 ]]; then
  echo "a tree that breaks the rules passed (exit status $status)"
  exit 1
fi
if [[ $actual != "$expected" ]]; then
  printf 'verdicts differ\n--- expected\n%s\n--- actual\n%s\n' "$expected" "$actual"
  exit 1
fi
rm -rf "$src/platform" "$src/engine" "$src/lottery" "$src/stray"
if ! bash "$check" "$src" >/dev/null; then
  echo "a tree that keeps every rule failed"
  exit 1
fi
echo "verdicts as expected"
