#!/usr/bin/env bash
# Measures the batch corrector on 10,000 files of a few KiB in one folder against a floor built
# by the same toolchain that does only the bare work (bench/floor_retime.cpp: list; open,
# SetFileTime, close per file), under Wine, and prints a Markdown table: the whole run's time and
# peak memory for a dry run with lengths and for a shift with its journal. Goals: time within
# 1.5 x the floor, peak memory under the floor + 1 KiB per file. Then the window started on that
# folder, ready once its list holds every file and its thread answers (bench/startup_probe.cpp),
# against two floors in the same interleaved rounds (bench/floor_list.cpp): floor_batch.exe, a
# window with the batch window's controls that lists the same folder on its thread before it
# fills its list (goal: within 1.10 x), and floor_list.exe, a window with only a virtual list
# view of as many rows and the same columns (goal: within 1.5 x).
# Usage: scripts/benchmark-retimer.sh [runs, default 7]   (scripts/benchmark.sh calls it)
# TOLLEX_BENCH_PART=cli measures only the command-line runs, TOLLEX_BENCH_PART=window only the
# window; unset, both. TOLLEX_BENCH_PART=import, clock and importwindow run the import's, the clock
# check's and the import window's benchmarks instead (scripts/benchmark-import.sh,
# benchmark-clock.sh, benchmark-import-window.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-7}
part=${TOLLEX_BENCH_PART:-all}
case "$part" in
  all | cli | window) ;;
  import) exec bash scripts/benchmark-import.sh "$@" ;; # the import, on its own (benchmark-import.sh)
  clock) exec bash scripts/benchmark-clock.sh "$@" ;; # the clock check inside the dry runs (benchmark-clock.sh)
  importwindow) exec bash scripts/benchmark-import-window.sh "$@" ;; # the import window's start
  *) echo "benchmark-retimer: TOLLEX_BENCH_PART is cli, window, import, clock, importwindow or unset, not \"$part\"" >&2; exit 2 ;;
esac
files=10000
scripts/setup.sh
scripts/build.sh win32 --target retimer floor_retime floor_list floor_batch startup_probe >/dev/null
build=$PWD/build/win32
# The program as built, not a copy beside some test that may be older.
retimer=$build/retimer/retimer.exe
floor=$build/bench/floor_retime.exe
floor_list=$build/bench/floor_list.exe
floor_batch=$build/bench/floor_batch.exe
probe=$build/bench/startup_probe.exe

. scripts/wine-env.sh
tollex_wine_start
work=$(mktemp -d /tmp/tollex-retimer-bench.XXXXXX)
trap 'tollex_wine_stop; rm -rf "$work"' EXIT

# Recordings of 4 KiB: a PCM WAV header and a quarter second of 8 kHz 16-bit mono.
mkdir -p "$work/recordings"
python3 - "$work/recordings" "$files" <<'PY'
import os, struct, sys
folder, count = sys.argv[1], int(sys.argv[2])
data = bytes(4096 - 44)
header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVEfmt " + struct.pack(
    "<IHHIIHH", 16, 1, 1, 8000, 16000, 2, 16) + b"data" + struct.pack("<I", len(data))
for i in range(1, count + 1):
    path = os.path.join(folder, "REC%05d.WAV" % i)
    with open(path, "wb") as f:
        f.write(header + data)
    os.utime(path, (946688400 + i, 946688400 + i))
PY

. scripts/bench-measure.sh

folder=$(winpath "$work/recordings")
samples=$work/samples
mkdir -p "$samples"
sample() { # name, then the command
  local name=$1 ms kib code
  shift
  read -r ms kib code <<<"$(measure "$@")"
  if [ "$code" -ne 0 ]; then echo "benchmark-retimer: $name exited with $code" >&2; fi
  echo "$ms" >>"$samples/$name.ms"
  echo "$kib" >>"$samples/$name.kib"
}
ms_of() { median <"$samples/$1.ms"; }
kib_of() { median <"$samples/$1.kib"; }
if [ "$part" != window ]; then
  measure "$floor" "$folder" >/dev/null # warm-up: Wine's own DLLs and the folder's directory
  for i in $(seq 1 "$runs"); do
    sample floor "$floor" "$folder"
    sample dryrun "$retimer" --start-from-length --dry-run "$folder"
    rm -rf "$work/journal"
    mkdir -p "$work/journal"
    sample shift "$retimer" --shift=+00:00:02 "--journal-dir=$(winpath "$work/journal")" "$folder"
  done
  fms=$(ms_of floor) fkib=$(kib_of floor)
  echo "| run on $files files of 4 KiB | time (ms) | floor (ms) | ratio | peak memory (KiB) | floor (KiB) | over the floor per file (bytes) |"
  echo "|---|---|---|---|---|---|---|"
  for row in "dryrun|--start-from-length --dry-run" "shift|--shift (with journal)"; do
    name=${row%%|*} label=${row#*|}
    ms=$(ms_of "$name") kib=$(kib_of "$name")
    echo "| \`$label\` | $ms | $fms | $(ratio "$ms" "$fms") | $kib | $fkib | $(( (kib - fkib) * 1024 / files )) |"
  done
  echo
  echo "retimer.exe $(( $(stat -c %s "$retimer") / 1024 )) KiB; floor_retime.exe (list; open, SetFileTime, close per file) $(( $(stat -c %s "$floor") / 1024 )) KiB; medians of $runs interleaved runs of the whole process (wall time, peak resident memory), Wine $(wine --version 2>/dev/null)."
fi
[ "$part" != cli ] || exit 0

# The window on the folder: "ready_ms visible_ms idle_ms peak_kib" of one start.
window_once() { # program, then its arguments
  local program=$1 out
  shift
  out=$(timeout 120 wine "$probe" "$program" 1 "$files" "$@" </dev/null 2>/dev/null | tr -d '\r')
  if [ -z "$out" ]; then echo "benchmark-retimer: the probe measured no start of $program" >&2; exit 1; fi
  echo "$out"
}
window_sample() { # name, program, arguments
  local name=$1 ms kib drawn
  shift
  read -r ms _ _ kib drawn <<<"$(window_once "$@")"
  [ -n "$drawn" ] || exit 1 # the probe's failure, said above
  echo "$ms" >>"$samples/$name.ms"
  echo "$kib" >>"$samples/$name.kib"
  echo "$drawn" >>"$samples/$name.drawn"
}
# Warm-up: common controls 6, the list view's first start, the folder's directory.
window_once "$floor_list" >/dev/null
window_once "$floor_batch" "$folder" >/dev/null
for i in $(seq 1 "$runs"); do
  window_sample wfloor "$floor_list"
  window_sample wbatch "$floor_batch" "$folder"
  window_sample window "$retimer" "$folder"
done
echo
drawn_of() { median <"$samples/$1.drawn"; }
window_row() { # floor's sample name, its program's name
  local ms fms kib fkib dms fdms
  ms=$(ms_of window) fms=$(ms_of "$1") kib=$(kib_of window) fkib=$(kib_of "$1")
  dms=$(drawn_of window) fdms=$(drawn_of "$1")
  echo "| \`retimer.exe <folder>\` against \`$2\` | $ms | $fms | $(ratio "$ms" "$fms") | $dms | $fdms | $(ratio "$dms" "$fdms") | $kib | $fkib | $(ratio "$kib" "$fkib") |"
}
echo "| start | ready with $files files listed (ms) | floor (ms) | ratio | drawn (ms) | floor (ms) | ratio | peak memory (KiB) | floor (KiB) | ratio |"
echo "|---|---|---|---|---|---|---|---|---|---|"
window_row wbatch floor_batch.exe
window_row wfloor floor_list.exe
echo
echo "floor_batch.exe (the batch window's 42 controls; lists the folder on its thread, then fills its list) $(( $(stat -c %s "$floor_batch") / 1024 )) KiB; floor_list.exe (a window with only a $files-row virtual list view of the batch window's columns) $(( $(stat -c %s "$floor_list") / 1024 )) KiB; both Unicode with common controls 6; medians of $runs interleaved starts; ready: the list view holds $files rows and the window's thread answers a sent message; drawn: then also nothing of the window is left to paint; memory is read after WaitForInputIdle (at most 5 s)."
