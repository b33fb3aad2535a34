#!/bin/bash
# Screenshots of the launcher window and its About box under Xvfb and Wine, for the docs:
#   launcher/screenshots.sh <build folder> [<output folder, default docs>]
# The build folder is a Win32 build with the targets tollex and launcher_shot_helper.
#
# The windows are laid out for 宋体 at 9 points (12-pixel characters on 13-pixel lines). Wine
# has no 宋体 and draws it with WenQuanYi Zen Hei, whose lines are 16 pixels apart: the longer
# instructions then run out of their labels. For pictures that show the layout as designed,
# the prefix is given a Song typeface with 宋体's metrics, AR PL UMing (Debian package
# fonts-arphic-uming), as its 宋体: TOLLEX_SONG_FONT names the font file, by default the
# package's. Without it the pictures are taken with Wine's own substitute.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: launcher/screenshots.sh <build folder> [<output folder>]}" && pwd)
out=${2:-$here/docs}
mkdir -p "$out"
. "$here/scripts/wine-env.sh"
tollex_wine_start
trap 'tollex_wine_stop' EXIT

song=${TOLLEX_SONG_FONT:-/usr/share/fonts/truetype/arphic/uming.ttc}
if [ -f "$song" ]; then
  cp "$song" "$WINEPREFIX/drive_c/windows/Fonts/"
  for face in 宋体 SimSun; do
    timeout 30 wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" \
      /d 'AR PL UMing CN' /f </dev/null >/dev/null 2>&1
  done
  echo "宋体 drawn with $(basename "$song")"
else
  echo "no $song: 宋体 drawn with Wine's substitute (taller lines)" >&2
fi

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
