#!/usr/bin/env bash
# Measures the import (retimer.exe --import-to) under Wine: 1,000 recordings of 1 MiB from a
# FUSE FAT32 volume into a local folder, against a floor built by the same toolchain that copies
# the same files with CopyFileW and reads each copy back once (bench/floor_import.cpp); and the
# peak memory of the import of one recording of 200 MiB against that of one of 1 MiB. Goals:
# time within 1.5 x the floor; peak memory flat in the file size. Prints a Markdown table.
# Usage: TOLLEX_BENCH_PART=import scripts/benchmark-retimer.sh [runs, default 5], which runs
# this; it runs itself again on the FAT volume it makes (tests/fat/fat_volume.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
files=1000
if [ -z "${TOLLEX_FAT_DIR:-}" ]; then
  scripts/setup.sh
  scripts/build.sh win32 --target retimer floor_import >/dev/null
  exec bash tests/fat/fat_volume.sh --fat 32 --size-mib 1400 -- bash "$0" "$runs"
fi
build=$PWD/build/win32
retimer=$build/retimer/retimer.exe
floor=$build/bench/floor_import.exe

. scripts/wine-env.sh
tollex_wine_start
work=$(mktemp -d /tmp/tollex-import-bench.XXXXXX)
trap 'tollex_wine_stop; rm -rf "$work"' EXIT

# The recorder: RECORD\FOLDER_x\RECnnnn.WAV, PCM WAVs each of its own bytes; and one of 200 MiB
# and one of 1 MiB in folders of their own.
recorder=$TOLLEX_FAT_DIR
for folder in A B C D; do mkdir -p "$recorder/RECORD/FOLDER_$folder"; done
mkdir -p "$recorder/BIG" "$recorder/ONE"
python3 - "$recorder" "$files" <<'PY'
import os, struct, sys
recorder, count = sys.argv[1], int(sys.argv[2])
def wav(path, size):  # a PCM WAV header, then noise: no two recordings alike
    data = os.urandom(size - 44)
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVEfmt " + struct.pack(
        "<IHHIIHH", 16, 1, 1, 8000, 16000, 2, 16) + b"data" + struct.pack("<I", len(data))
    with open(path, "wb") as f:
        f.write(header + data)
for i in range(1, count + 1):
    wav(os.path.join(recorder, "RECORD", "FOLDER_" + "ABCD"[(i - 1) % 4], "REC%04d.WAV" % i), 1 << 20)
wav(os.path.join(recorder, "BIG", "REC0001.WAV"), 200 << 20)
wav(os.path.join(recorder, "ONE", "REC0001.WAV"), 1 << 20)
PY

. scripts/bench-measure.sh
MEASURE_TIMEOUT=900
samples=$work/samples
mkdir -p "$samples"
sample() { # name, then the command; the destination and the journals are emptied first
  local name=$1 ms kib code
  shift
  rm -rf "$work/into" "$work/journal"
  mkdir -p "$work/journal"
  # Every run starts with the last one's files gone, on the disk too.
  sync
  read -r ms kib code <<<"$(measure "$@")"
  if [ "$code" -ne 0 ]; then echo "benchmark-import: $name exited with $code" >&2; fi
  echo "$ms" >>"$samples/$name.ms"
  echo "$kib" >>"$samples/$name.kib"
}
of() { median <"$samples/$1.$2"; }
into=$(winpath "$work/into")
journal="--journal-dir=$(winpath "$work/journal")"
source=$(winpath "$recorder/RECORD")
# A folder a day, the default: each recording's length is read for its start.
import() { echo "$retimer" "--import-to=$into" "$journal" "$1"; }

measure "$floor" "$source" "$into" >/dev/null # warm-up: Wine's own DLLs, the volume's directories
rm -rf "$work/into"
for i in $(seq 1 "$runs"); do
  sample floor "$floor" "$source" "$into"
  sample import $(import "$source")
  sample big $(import "$(winpath "$recorder/BIG")")
  sample one $(import "$(winpath "$recorder/ONE")")
done
fms=$(of floor ms) ims=$(of import ms)
range() { sort -n "$samples/$1.ms" | sed -n '1p;$p' | tr '\n' ' '; }
echo "| import of $files recordings of 1 MiB from FUSE FAT32 | time (ms) | floor (ms) | ratio |"
echo "|---|---|---|---|"
echo "| \`--import-to=FOLDER\` | $ims | $fms | $(ratio "$ims" "$fms") |"
echo
echo "| import of one recording | peak memory (KiB) |"
echo "|---|---|"
echo "| of 1 MiB | $(of one kib) |"
echo "| of 200 MiB | $(of big kib) |"
echo
echo "runs (ms), fastest and slowest: floor $(range floor), import $(range import)"
echo
echo "floor_import.exe (CopyFileW each file, then read each copy back once) $(( $(stat -c %s "$floor") / 1024 )) KiB; medians of $runs interleaved runs of the whole process (wall time, peak resident memory), Wine $(wine --version 2>/dev/null)."
