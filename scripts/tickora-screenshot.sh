#!/usr/bin/env bash
# Makes docs/tickora.png: the clock setter's success box, with the simulated recorder library,
# under Xvfb and Wine in zh_CN. Usage: scripts/tickora-screenshot.sh [suite folder]
# (default build/win32/suite, which holds tickora.exe and the simulated Hardware.dll).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
suite=${1:-$root/build/win32/suite}
out=$root/docs/tickora.png
[ -f "$suite/tickora.exe" ] && [ -f "$suite/Hardware.dll" ] ||
  { echo "no tickora.exe and Hardware.dll in $suite: build the suite target first" >&2; exit 1; }

. "$root/scripts/wine-env.sh"
tollex_wine_start
work=$(mktemp -d)
trap 'tollex_wine_stop; rm -rf "$work"' EXIT
cp "$suite/tickora.exe" "$suite/Hardware.dll" "$work/"

timeout 60 wine "$work/tickora.exe" </dev/null >/dev/null 2>&1 &
id=
for _ in $(seq 1 100); do
  id=$(xdotool search --name '^成功$' 2>/dev/null | head -1 || true)
  [ -n "$id" ] && break
  sleep 0.1
done
[ -n "$id" ] || { echo "the box did not appear" >&2; exit 1; }
sleep 0.5 # let the box paint
eval "$(xdotool getwindowgeometry --shell "$id")"
import -window root -crop "$((WIDTH + 2))x$((HEIGHT + 2))+$((X - 1))+$((Y - 1))" +repage "$out"
echo "wrote $out"
