#!/usr/bin/env bash
# Makes docs/import.png: the import window with a real preview of a recorder's recordings,
# under Xvfb and Wine in zh_CN.
# Usage: scripts/import-screenshot.sh [build tree]   (default: build/win32)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tree=${1:-$root/build/win32}
exe=$tree/retimer/retimer.exe
poke=$tree/retimer/batch_window/tests/retimer_batch_window_poke.exe
# TOLLEX_SHOT_LANGUAGE=en (or zh-Hant) makes docs/import-en.png (import-zh-Hant.png) instead.
# TOLLEX_SHOT_SCENE=reset makes docs/import-reset.png: a recorder whose clock was reset in the
# middle, as the clock check's line shows it.
language=${TOLLEX_SHOT_LANGUAGE:-}
scene=${TOLLEX_SHOT_SCENE:-}
out=$root/docs/import${scene:+-$scene}${language:+-$language}.png
# The title, and the word the window gives a new folder to import to (import_texts.h).
case $language in
  en) title='Import Recordings from the Recorder' leaf='Recordings' ;;
  zh-Hant) title='從錄音筆匯入錄音' leaf='錄音' ;;
  *) title='从录音笔导入录音' leaf='录音' ;;
esac
[ -f "$exe" ] && [ -f "$poke" ] || { echo "build retimer and retimer_batch_window_poke first" >&2; exit 1; }

. "$root/scripts/wine-env.sh"
export TZ=CST-8
tollex_wine_start
trap tollex_wine_stop EXIT

# The recorder: a folder of ours as drive E:, laid out as a recorder's disk, with recordings
# saved under a clock that fell back to 2000-01-01.
recorder=$TOLLEX_WINE_ROOT/recorder
mkdir -p "$recorder/RECORD/FOLDER_A" "$recorder/RECORD/FOLDER_B"
n=0
# Each recording: its folder, the time its clock gave its end, and its length in seconds.
recordings=("A 2000-01-01T00:04:31 148" "A 2000-01-01T00:38:10 1395" "A 2000-01-01T01:52:47 3480"
  "A 2000-01-01T02:20:05 64" "B 2000-01-01T04:11:39 912" "B 2000-01-01T05:03:22 2127")
# The reset: right up to REC004, then back to the factory date.
[ "$scene" = reset ] && recordings=("A 2026-12-18T09:12:40 148" "A 2026-12-18T10:30:05 1395"
  "A 2026-12-19T14:02:11 3480" "A 2026-12-20T08:45:52 64" "A 2000-01-01T00:04:31 912"
  "A 2000-01-01T00:51:17 2127" "A 2000-01-01T02:10:44 305" "A 2000-01-01T03:30:02 1180")
for recording in "${recordings[@]}"; do
  set -- $recording
  n=$((n + 1))
  file=$recorder/RECORD/FOLDER_$1/$(printf 'REC%03d.WAV' "$n")
  sox -q -n -r 8000 -c 1 -b 8 "$file" trim 0 "$3"
  touch -m -d "${2/T/ } +0800" "$file"
done

# The drive, with the label Wine reads from its root. Wine's services take in a drive made
# while they run only when they start again (before that GetVolumeInformationW fails on it, 433).
printf 'VOICE' >"$recorder/.windows-label"
ln -s "$recorder" "$WINEPREFIX/dosdevices/e:"
# The folder imported to: one of the prefix (the Documents folder is a link to $HOME), with the
# leaf a new setting has in the window's language.
timeout 60 wine reg add 'HKCU\Software\Tollex' /v ImportFolder /d "C:\\users\\Public\\Documents\\$leaf" /f \
  </dev/null >>"$TOLLEX_WINE_ROOT/wine.log" 2>&1
timeout 30 wineserver -k
timeout 30 wineserver -w
wineserver -p </dev/null >>"$TOLLEX_WINE_ROOT/wine.log" 2>&1 || true

# The system's removable drives, as the window asks for them (a test can plug no disk into Wine).
printf 'E:\\\n' >"$TOLLEX_WINE_ROOT/removable.txt"
TOLLEX_RETIMER_TEST_REMOVABLE=$(timeout 60 winepath -w "$TOLLEX_WINE_ROOT/removable.txt" </dev/null)
export TOLLEX_RETIMER_TEST_REMOVABLE

timeout 120 wine "$exe" ${language:+--language=$language} --import </dev/null >/dev/null 2>&1 &
pid=$!
# The clock was off by 9848 days 9 h 12 min: the recordings are of 2026-12-18. Control IDs of
# import_control_ids.h: 115 统一平移, 118 days, 121 hours, 124 minutes, 109 日期 时间 原来的文件名
# (按日期分文件夹 is on as the window opens).
if [ "$scene" = reset ]; then
  # As it opens: the line and the way it proposes, nothing typed.
  for _ in $(seq 100); do
    id=$(xdotool search --name "^$title\$" 2>/dev/null | head -1 || true)
    [ -n "$id" ] && break
    sleep 0.2
  done
  sleep 3 # the plan and the check on the plan's worker
else
  timeout 60 wine "$poke" --import 115 '!' 118 9848 121 9 124 12 109 '!' </dev/null ||
    { echo "the window did not appear ($?)" >&2; kill $pid; exit 1; }
fi
id=$(xdotool search --name "^$title\$" 2>/dev/null | head -1 || true)
[ -n "$id" ] || { echo "no window" >&2; kill $pid; exit 1; }
sleep 1 # give the list a moment to repaint
eval "$(xdotool getwindowgeometry --shell "$id")"
import -window root -crop "$((WIDTH + 2))x$((HEIGHT + 2))+$((X - 1))+$((Y - 1))" +repage "$out" 2>/dev/null ||
  import -window "$id" "$out"
kill $pid 2>/dev/null || true
echo "wrote $out"
