#!/usr/bin/env bash
# Measures the import window's start (retimer.exe --import) under Wine against a floor built by
# the same toolchain (bench/floor_import_window.cpp: a window with the import window's controls,
# size and font that lists the recorder's folder on its thread before it fills its list), in
# interleaved rounds with the start-up probe (bench/startup_probe.cpp): ready once the list holds
# every recording and the window's thread answers, drawn once nothing of it is left to paint,
# peak memory. The recorder is a local folder of 1,000 PCM WAVs of 4 KiB and up, each of its own
# size (a plan hashes the recordings of a size three or more share) (TOLLEX_BENCH_FILES=N
# for another number) in RECORD\, named the only removable drive (TOLLEX_RETIMER_TEST_REMOVABLE);
# the folder imported to is an empty one, remembered as the user's (HKCU\Software\Tollex
# ImportFolder), and the floor shows the same. Goal: ready within 1.10 x the floor. Prints a
# Markdown table.
# Usage: TOLLEX_BENCH_PART=importwindow scripts/benchmark-retimer.sh [runs, default 7], which runs this.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-7}
files=${TOLLEX_BENCH_FILES:-1000}
scripts/setup.sh
scripts/build.sh win32 --target retimer floor_import_window startup_probe >/dev/null
build=$PWD/build/win32
retimer=$build/retimer/retimer.exe
floor=$build/bench/floor_import_window.exe
probe=$build/bench/startup_probe.exe

. scripts/wine-env.sh
tollex_wine_start
work=$(mktemp -d /tmp/tollex-import-window-bench.XXXXXX)
trap 'tollex_wine_stop; rm -rf "$work"' EXIT

mkdir -p "$work/recorder/RECORD" "$work/into"
python3 - "$work/recorder/RECORD" "$files" <<'PY'
import os, struct, sys
folder, count = sys.argv[1], int(sys.argv[2])
for i in range(1, count + 1):
    data = bytes(4096 - 44 + 2 * i)  # each of its own size, as recordings are
    path = os.path.join(folder, "REC%04d.WAV" % i)
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVEfmt " + struct.pack(
            "<IHHIIHH", 16, 1, 1, 8000, 16000, 2, 16) + b"data" + struct.pack("<I", len(data)) + data)
    os.utime(path, (1767571200 + 120 * i, 1767571200 + 120 * i))
PY

. scripts/bench-measure.sh
recorder=$(winpath "$work/recorder")
into=$(winpath "$work/into")
printf '%s\r\n' "$recorder" >"$work/drives.txt"
export TOLLEX_RETIMER_TEST_REMOVABLE
TOLLEX_RETIMER_TEST_REMOVABLE=$(winpath "$work/drives.txt")
timeout 60 wine reg add 'HKCU\Software\Tollex' /v ImportFolder /d "$into" /f </dev/null >/dev/null 2>&1

samples=$work/samples
mkdir -p "$samples"
# "ready_ms visible_ms idle_ms peak_kib drawn_ms" of one start.
window_once() { # program, then its arguments
  local program=$1 out
  shift
  out=$(timeout 120 wine "$probe" "$program" 1 "$files" "$@" </dev/null 2>/dev/null | tr -d '\r')
  if [ -z "$out" ]; then echo "benchmark-import-window: the probe measured no start of $program" >&2; exit 1; fi
  echo "$out"
}
window_sample() { # name, program, arguments
  local name=$1 ms kib drawn
  shift
  read -r ms _ _ kib drawn <<<"$(window_once "$@")"
  [ -n "$drawn" ] || exit 1
  echo "$ms" >>"$samples/$name.ms"
  echo "$kib" >>"$samples/$name.kib"
  echo "$drawn" >>"$samples/$name.drawn"
}
# Warm-up: common controls 6, the list view's first start, the recorder's directory.
window_once "$floor" "$recorder" "$into" >/dev/null
window_once "$retimer" --import >/dev/null
for i in $(seq 1 "$runs"); do
  window_sample floor "$floor" "$recorder" "$into"
  window_sample window "$retimer" --import
done
of() { median <"$samples/$1"; }
ms=$(of window.ms) fms=$(of floor.ms) dms=$(of window.drawn) fdms=$(of floor.drawn) kib=$(of window.kib) fkib=$(of floor.kib)
echo "| start | ready with $files recordings listed (ms) | floor (ms) | ratio | drawn (ms) | floor (ms) | ratio | peak memory (KiB) | floor (KiB) | ratio |"
echo "|---|---|---|---|---|---|---|---|---|---|"
echo "| \`retimer.exe --import\` against \`floor_import_window.exe\` | $ms | $fms | $(ratio "$ms" "$fms") | $dms | $fdms | $(ratio "$dms" "$fdms") | $kib | $fkib | $(ratio "$kib" "$fkib") |"
echo
echo "Each start's ready (ms): window $(sort -n "$samples/window.ms" | tr '\n' ' ')/ floor $(sort -n "$samples/floor.ms" | tr '\n' ' ')"
echo
echo "floor_import_window.exe (the import window's 41 controls; lists the recorder's folder on its thread, then fills its list) $(( $(stat -c %s "$floor") / 1024 )) KiB; medians of $runs interleaved starts; ready: the list view holds $files rows and the window's thread answers a sent message; drawn: then also nothing of the window is left to paint; memory is read after WaitForInputIdle (at most 5 s); Wine $(wine --version 2>/dev/null)."
