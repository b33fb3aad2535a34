#!/usr/bin/env bash
# Measures the suite against floor programs built by the same toolchain, in one run, and prints
# a Markdown table: stripped size and imported DLLs of each program; under Wine, the time from
# CreateProcess until start-up is over (its first window on screen, and that window's thread
# answers a sent message), the time until it has also drawn the window and waits for input with
# nothing pending, and the peak working set then, each beside the floor's figure and as a
# ratio. Goals: size <= 320 KiB, start to ready <= 1.10 x floor, peak memory <= 1.25 x floor.
# Usage: scripts/benchmark.sh [runs per program, default 21]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-21}
scripts/setup.sh
scripts/build.sh win32 --target suite floor_window floor_controls floor_box startup_probe >/dev/null
build=$PWD/build/win32
suite=$build/suite
cp "$build/bench/floor_window.exe" "$build/bench/floor_controls.exe" "$build/bench/floor_box.exe" \
  "$suite/"
probe=$build/bench/startup_probe.exe

. scripts/wine-env.sh
tollex_wine_start
trap tollex_wine_stop EXIT

imports() {
  i686-w64-mingw32-objdump -p "$1" | awk '/DLL Name:/ {print $3}' | sort | tr '\n' ' '
}
probe_once() { # program -> "ready_ms visible_ms idle_ms peak_kib" for one start
  (cd "$suite" && timeout 60 wine "$probe" "$suite/$1" 1 </dev/null 2>/dev/null | tr -d '\r')
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

programs=()
for p in tollex.exe quillet.exe tickora.exe; do [ -f "$suite/$p" ] && programs+=("$p"); done
all=(floor_window.exe floor_controls.exe floor_box.exe "${programs[@]}")
samples=$(mktemp -d)
# Warm-up: the first start in a fresh prefix pays for loading Wine's own DLLs.
probe_once floor_window.exe >/dev/null
# Rounds interleave the programs and the floors, so that drift of the machine hits all alike.
for _ in $(seq 1 "$runs"); do
  for p in "${all[@]}"; do
    read -r ms _ idle kib <<<"$(probe_once "$p")"
    echo "$ms" >>"$samples/$p.ms"
    echo "$idle" >>"$samples/$p.idle"
    echo "$kib" >>"$samples/$p.kib"
  done
done
ms_of() { median <"$samples/$1.ms"; }
idle_of() { median <"$samples/$1.idle"; }
kib_of() { median <"$samples/$1.kib"; }

echo "| program | size (KiB) | imports | start to ready (ms) | floor (ms) | ratio | to drawn and idle (ms) | floor (ms) | ratio | peak memory (KiB) | floor (KiB) | ratio |"
echo "|---|---|---|---|---|---|---|---|---|---|---|---|"
row() { # program floor -> the timing and memory cells of one row
  local ms fms idle fidle kib fkib
  ms=$(ms_of "$1") fms=$(ms_of "$2") idle=$(idle_of "$1") fidle=$(idle_of "$2")
  kib=$(kib_of "$1") fkib=$(kib_of "$2")
  echo "$ms | $fms | $(ratio "$ms" "$fms") | $idle | $fidle | $(ratio "$idle" "$fidle") | $kib | $fkib | $(ratio "$kib" "$fkib") |"
}
for program in "${programs[@]}"; do
  size=$(( $(stat -c %s "$suite/$program") / 1024 ))
  floor=floor_window.exe
  [ "$program" = tickora.exe ] && floor=floor_box.exe
  echo "| $program | $size | $(imports "$suite/$program")| $(row "$program" "$floor")"
done
# The editor against a floor with as many controls as its window: the share of its own code.
if [ -f "$suite/quillet.exe" ]; then
  echo "| quillet.exe against floor_controls.exe | | | $(row quillet.exe floor_controls.exe)"
fi
rm -rf "$samples"
echo
echo "Floors: floor_window.exe (a window with one label in 宋体) $(( $(stat -c %s "$suite/floor_window.exe") / 1024 )) KiB (the launcher and the editor), floor_box.exe $(( $(stat -c %s "$suite/floor_box.exe") / 1024 )) KiB (the clock setter); medians of $runs interleaved starts each; ready: the window is on screen and its thread answers a sent message; drawn and idle: WaitForInputIdle has returned, and memory is read then; Wine $(wine --version 2>/dev/null)."

# The batch corrector on many files, against a floor of its own (its own prefix and table).
echo
scripts/benchmark-retimer.sh
