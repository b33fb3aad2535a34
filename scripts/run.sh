#!/usr/bin/env bash
# Runs the suite: sets the machine up, builds, lays out build/win32/suite and starts tollex.exe
# under Wine. With a display (DISPLAY set) the launcher opens there and this waits until it is
# closed; without one it runs on a private Xvfb display, and a screenshot of the launcher is
# saved to a PNG whose path is printed.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

scripts/setup.sh
scripts/build.sh win32 --target suite >/dev/null
suite=$root/build/win32/suite
program=tollex.exe
title=Tollex

. scripts/wine-env.sh
if [ -n "${DISPLAY:-}" ]; then
  TOLLEX_USE_DISPLAY=1 tollex_wine_start
  trap tollex_wine_stop EXIT
  echo "Starting $suite/$program on $DISPLAY"
  cd "$suite" && wine "$program" </dev/null
  exit 0
fi

tollex_wine_start
trap tollex_wine_stop EXIT
shot=${TOLLEX_SCREENSHOT:-$root/build/tollex-screenshot.png}
(cd "$suite" && exec wine "$program" </dev/null >"$TOLLEX_WINE_ROOT/program.log" 2>&1) &
program_pid=$!
# Wait (bounded) until the program's window is on the display and drawn.
for _ in $(seq 1 150); do
  if xwininfo -root -tree 2>/dev/null | grep -q "\"$title"; then
    sleep 1
    break
  fi
  sleep 0.2
done
import -window root "$shot"
kill "$program_pid" 2>/dev/null || true
echo "Screenshot of $program: $shot"
