#!/usr/bin/env bash
# Makes docs/retimer.png: the batch window with a real preview, under Xvfb and Wine in zh_CN.
# Usage: scripts/retimer-screenshot.sh [build tree]   (default: build/win32)
# TOLLEX_SHOT_LANGUAGE=en (or zh-Hant) makes docs/retimer-en.png (retimer-zh-Hant.png) in
# that language instead.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tree=${1:-$root/build/win32}
exe=$tree/retimer/retimer.exe
poke=$tree/retimer/batch_window/tests/retimer_batch_window_poke.exe
# TOLLEX_SHOT_SCENE=reset makes docs/retimer-reset.png: recordings of a clock reset in the
# middle, as the clock check's line shows them.
language=${TOLLEX_SHOT_LANGUAGE:-}
scene=${TOLLEX_SHOT_SCENE:-}
out=$root/docs/retimer${scene:+-$scene}${language:+-$language}.png
case $language in
  en) title='Correct Recording Times' ;;
  zh-Hant) title='錄音檔案時間批次修正' ;;
  *) title='录音文件时间批量修正' ;;
esac
[ -f "$exe" ] && [ -f "$poke" ] || { echo "build retimer and retimer_batch_window_poke first" >&2; exit 1; }

. "$root/scripts/wine-env.sh"
export TZ=CST-8
tollex_wine_start
trap tollex_wine_stop EXIT

# Recordings on the "recorder's disk", saved under a clock that fell back to 2000-01-01.
folder="$WINEPREFIX/drive_c/录音"
mkdir -p "$folder"
n=0
# Each recording: the time its clock gave its end, and its length in seconds.
recordings=("2000-01-01T00:03:12 95" "2000-01-01T00:41:57 1260" "2000-01-01T02:15:08 342"
  "2000-01-01T03:02:44 2718" "2000-01-01T05:30:19 64" "2000-01-01T07:12:00 1805")
# The reset: right up to REC004, then back to the factory date.
[ "$scene" = reset ] && recordings=("2026-12-18T09:12:40 148" "2026-12-18T10:30:05 1395"
  "2026-12-19T14:02:11 3480" "2026-12-20T08:45:52 64" "2000-01-01T00:04:31 912"
  "2000-01-01T00:51:17 2127" "2000-01-01T02:10:44 305" "2000-01-01T03:30:02 1180")
for recording in "${recordings[@]}"; do
  set -- $recording
  n=$((n + 1))
  name=$(printf 'REC%03d.WAV' "$n")
  sox -q -n -r 8000 -c 1 -b 8 "$folder/$name" trim 0 "$2"
  touch -m -d "${1/T/ } +0800" "$folder/$name"
done
head -c 4096 /dev/urandom >"$folder/说明.txt"
touch -m -d '2000-01-01 08:00:00 +0800' "$folder/说明.txt"

timeout 120 wine "$exe" ${language:+--language=$language} 'C:\录音' </dev/null >/dev/null 2>&1 &
pid=$!
# The clock was off by 9848 days 9 h 12 min; the creation time from each recording's length.
# Control IDs of control_ids.h: 113 days, 116 hours, 119 minutes, 134 start from length.
if [ "$scene" = reset ]; then
  # As it opens: the line and the way it proposes once the lengths are read, nothing typed.
  for _ in $(seq 100); do
    id=$(xdotool search --name "^$title\$" 2>/dev/null | head -1 || true)
    [ -n "$id" ] && break
    sleep 0.2
  done
  sleep 3
else
  timeout 60 wine "$poke" 113 9848 116 9 119 12 134 '!' </dev/null ||
    { echo "the window did not appear ($?)" >&2; kill $pid; exit 1; }
fi
id=$(xdotool search --name "^$title\$" 2>/dev/null | head -1 || true)
[ -n "$id" ] || { echo "no window" >&2; kill $pid; exit 1; }
sleep 1 # the lengths come from the worker; give the list a moment to repaint
eval "$(xdotool getwindowgeometry --shell "$id")"
import -window root -crop "$((WIDTH + 2))x$((HEIGHT + 2))+$((X - 1))+$((Y - 1))" +repage "$out" 2>/dev/null ||
  import -window "$id" "$out"
kill $pid 2>/dev/null || true
echo "wrote $out"
