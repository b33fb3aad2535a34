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
scripts/build.sh win32 --target suite floor_window floor_box startup_probe >/dev/null
build=$PWD/build/win32
suite=$build/suite
cp "$build/bench/floor_window.exe" "$build/bench/floor_box.exe" "$suite/"
probe=$build/bench/startup_probe.exe

. scripts/wine-env.sh
tollex_wine_start
trap tollex_wine_stop EXIT

imports() {
  i686-w64-mingw32-objdump -p "$1" | awk '/DLL Name:/ {print $3}' | sort | tr '\n' ' '
}
measure() { # program -> "median_ms min_ms peak_kib"
  (cd "$suite" && timeout 300 wine "$probe" "$suite/$1" "$runs" </dev/null 2>/dev/null | tr -d '\r')
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# Warm-up: the first start of any program in a fresh prefix pays for loading Wine's own DLLs.
measure floor_window.exe >/dev/null
read -r fw_ms _ fw_kib <<<"$(measure floor_window.exe)"
read -r fb_ms _ fb_kib <<<"$(measure floor_box.exe)"

echo "| program | size (KiB) | imports | start to visible (ms) | floor (ms) | ratio | peak memory (KiB) | floor (KiB) | ratio |"
echo "|---|---|---|---|---|---|---|---|---|"
for program in tollex.exe quillet.exe tickora.exe; do
  [ -f "$suite/$program" ] || continue
  size=$(( $(stat -c %s "$suite/$program") / 1024 ))
  if [ "$program" = tickora.exe ]; then floor_ms=$fb_ms floor_kib=$fb_kib; else floor_ms=$fw_ms floor_kib=$fw_kib; fi
  read -r ms _ kib <<<"$(measure "$program")"
  echo "| $program | $size | $(imports "$suite/$program")| $ms | $floor_ms | $(ratio "$ms" "$floor_ms") | $kib | $floor_kib | $(ratio "$kib" "$floor_kib") |"
done
echo
echo "Floors: floor_window.exe $(( $(stat -c %s "$suite/floor_window.exe") / 1024 )) KiB (the launcher and the editor), floor_box.exe $(( $(stat -c %s "$suite/floor_box.exe") / 1024 )) KiB (the clock setter); medians of $runs starts each, Wine $(wine --version 2>/dev/null)."
