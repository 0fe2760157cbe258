#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks that a desktop finds the program there:
# a valid desktop entry in share/applications whose command is the installed program and whose
# icon lies in the icon theme's folder.
set -euo pipefail
build="$1"
if ! command -v desktop-file-validate >/dev/null; then
  echo "desktop-file-validate is not installed (tools/setup.sh installs desktop-file-utils)" >&2
  exit 1
fi
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
entry="$prefix/share/applications/quorvane.desktop"
[ -f "$entry" ] || { echo "no desktop entry at $entry" >&2; exit 1; }
desktop-file-validate "$entry"
field() { sed -n "s/^$1=//p" "$entry"; }
[ -x "$prefix/bin/$(field Exec)" ] || { echo "Exec=$(field Exec) is not the installed program" >&2; exit 1; }
icon="$prefix/share/icons/hicolor/scalable/apps/$(field Icon).svg"
[ -s "$icon" ] || { echo "no icon at $icon" >&2; exit 1; }
echo "desktop entry and icon installed"
