#!/usr/bin/env bash
# Measures the suite against floor programs built by the same toolchain, in one run, and prints
# a Markdown table: stripped size and imported DLLs of each program; the time from process start
# to its first visible window (or box) under Wine, and the peak working set at that moment, each
# beside the floor's figure and as a ratio. Goals: size <= 320 KiB, start <= 1.10 x floor,
# peak memory <= 1.25 x floor. Usage: scripts/benchmark.sh [runs per program, default 21]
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
probe_once() { # program -> "ms ms peak_kib" for one start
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
    read -r ms _ kib <<<"$(probe_once "$p")"
    echo "$ms" >>"$samples/$p.ms"
    echo "$kib" >>"$samples/$p.kib"
  done
done
ms_of() { median <"$samples/$1.ms"; }
kib_of() { median <"$samples/$1.kib"; }

echo "| program | size (KiB) | imports | start to visible (ms) | floor (ms) | ratio | peak memory (KiB) | floor (KiB) | ratio |"
echo "|---|---|---|---|---|---|---|---|---|"
for program in "${programs[@]}"; do
  size=$(( $(stat -c %s "$suite/$program") / 1024 ))
  floor=floor_window.exe
  [ "$program" = tickora.exe ] && floor=floor_box.exe
  ms=$(ms_of "$program") fms=$(ms_of "$floor") kib=$(kib_of "$program") fkib=$(kib_of "$floor")
  echo "| $program | $size | $(imports "$suite/$program")| $ms | $fms | $(ratio "$ms" "$fms") | $kib | $fkib | $(ratio "$kib" "$fkib") |"
done
# The editor against a floor with as many controls as its window: the share of its own code.
if [ -f "$suite/quillet.exe" ]; then
  ms=$(ms_of quillet.exe) fms=$(ms_of floor_controls.exe) kib=$(kib_of quillet.exe) fkib=$(kib_of floor_controls.exe)
  echo "| quillet.exe against floor_controls.exe | | | $ms | $fms | $(ratio "$ms" "$fms") | $kib | $fkib | $(ratio "$kib" "$fkib") |"
fi
rm -rf "$samples"
echo
echo "Floors: floor_window.exe (a window with one label in 宋体) $(( $(stat -c %s "$suite/floor_window.exe") / 1024 )) KiB (the launcher and the editor), floor_box.exe $(( $(stat -c %s "$suite/floor_box.exe") / 1024 )) KiB (the clock setter); medians of $runs interleaved starts each; memory read once the window is drawn, Wine $(wine --version 2>/dev/null)."

# The batch corrector on many files, against a floor of its own (its own prefix and table).
echo
scripts/benchmark-retimer.sh
