#!/usr/bin/env bash
# Checks that each area of src/ includes only areas on lower floors (the README's Layout lists
# the same floors), and that no window outside the main window's area reaches into main/ui:
# those windows talk to the main window through MainWindowHooks. Prints every include that
# breaks a rule and fails when there is one.
# One grep reads every include; the lines are taken apart by the shell itself, so the check
# starts no process per include and takes well under a second.
set -u
src=${1:?usage: check-floors.sh SRC_DIR}

declare -A floor=(
  [platform]=1
  [core]=2
  [engine]=3 [info]=3 [spreadsheet]=3 [transfer]=3
  [playslips]=4 [scripting]=4 [wheels]=4
  [main]=5
  [lottery]=6
  [database]=7 [tools]=7
  [analysis]=8
  [app]=9
)

include='^[[:space:]]*#include "([a-z]+)/'
broken=0
while IFS=: read -r file _ line; do
  [[ $line =~ $include ]] || continue
  target=${BASH_REMATCH[1]}
  area=${file#"$src"/}
  area=${area%%/*}
  [[ -z ${floor[$target]:-} || $target == "$area" ]] && continue
  if [[ -z ${floor[$area]:-} ]]; then
    echo "$file: area \"$area\" has no floor"
    broken=1
  elif (( floor[$target] >= floor[$area] )); then
    echo "$file: $area (floor ${floor[$area]}) includes $target (floor ${floor[$target]})"
    broken=1
  fi
done < <(grep -rnE --include=*.cpp --include=*.h "$include" "$src")

while IFS= read -r file; do
  echo "$file: includes a file of main/ui"
  broken=1
done < <(grep -rlE --include=*.cpp --include=*.h '#include "main/ui/' "$src" |
         grep -vE "^$src/(main|app)/")

exit $broken
