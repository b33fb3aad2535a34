#!/bin/bash
# Screenshots of the launcher window and its About box under Xvfb and Wine, for the docs:
#   launcher/screenshots.sh <build folder> [<output folder, default docs>]
# The build folder is a Win32 build with the targets tollex and launcher_shot_helper.
#
# tollex_wine_start gives the prefix a Song face with 宋体's metrics (scripts/wine-env.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: launcher/screenshots.sh <build folder> [<output folder>]}" && pwd)
out=${2:-$here/docs}
mkdir -p "$out"
. "$here/scripts/wine-env.sh"
tollex_wine_start
trap 'tollex_wine_stop' EXIT

shot() { # <name> <left top width height>
  read -r x y w h <<<"$2"
  import -display "$DISPLAY" -window root -crop "${w}x${h}+${x}+${y}" +repage "$out/$1"
  echo "wrote $out/$1 (${w}x${h})"
}

work=$(mktemp -d)
timeout 60 wine "$build/launcher/tollex.exe" </dev/null >"$work/tollex.log" 2>&1 &
rect=$(timeout 30 wine "$build/launcher/tests/launcher_shot_helper.exe" main </dev/null)
shot tollex.png "$rect"
rect=$(timeout 30 wine "$build/launcher/tests/launcher_shot_helper.exe" about </dev/null)
shot about.png "$rect"
kill %1 2>/dev/null || true
rm -rf "$work"
