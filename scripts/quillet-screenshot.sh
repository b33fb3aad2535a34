#!/usr/bin/env bash
# Makes docs/quillet.png: the editor's window after a select, under Xvfb and Wine in zh_CN.
# Usage: scripts/quillet-screenshot.sh [path of quillet.exe]   (default: build/ed-win32)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exe=${1:-$root/build/ed-win32/editor/quillet.exe}
out=$root/docs/quillet.png
[ -f "$exe" ] || { echo "no $exe: build the quillet target first" >&2; exit 1; }

. "$root/scripts/wine-env.sh"
export TZ=CST-8
tollex_wine_start
trap tollex_wine_stop EXIT
# tollex_wine_start gives the prefix Marlett and a Song face with 宋体's metrics.

# A recording on the "recorder's disk", with the times a wrong clock gave it.
folder="$WINEPREFIX/drive_c/录音"
mkdir -p "$folder"
head -c 1536000 /dev/zero >"$folder/REC0001.WAV"
touch -m -d '2009-06-19 08:05:04 +0800' "$folder/REC0001.WAV"
touch -a -d '2009-06-20 21:17:36 +0800' "$folder/REC0001.WAV"

timeout 60 wine "$exe" 'C:\录音\REC0001.WAV' </dev/null >/dev/null 2>&1 &
pid=$!
# Wait (bounded) for the window, then for the select to fill the fields.
id=
for _ in $(seq 1 100); do
  id=$(xdotool search --name '^Datrelle$' 2>/dev/null | head -1 || true)
  [ -n "$id" ] && break
  sleep 0.1
done
[ -n "$id" ] || { echo "the window did not appear" >&2; kill $pid; exit 1; }
sleep 1 # the posted select runs once the window is shown; give the paint a moment
eval "$(xdotool getwindowgeometry --shell "$id")"
# Wine draws its own frame around the client area when it manages no window manager.
import -window root -crop "$((WIDTH + 2))x$((HEIGHT + 2))+$((X - 1))+$((Y - 1))" +repage "$out" 2>/dev/null ||
  import -window "$id" "$out"
kill $pid 2>/dev/null || true
echo "wrote $out"
