#!/usr/bin/env bash
# Measures an import's plan (retimer.exe --import-to --dry-run) under Wine: 10,000 recordings on
# a FUSE FAT32 volume, 5,000 of them already imported (their copies, under other names, in the
# local folder imported to), against a floor built by the same toolchain that lists both folders
# and reads every byte once (bench/floor_plan.cpp). Goal: within 1.5 x the floor. Prints a
# Markdown table. Usage: scripts/benchmark-plan.sh [runs, default 3]; it runs itself again on
# the FAT volume it makes (tests/fat/fat_volume.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}
files=${TOLLEX_BENCH_FILES:-10000}
if [ -z "${TOLLEX_FAT_DIR:-}" ]; then
  scripts/setup.sh
  scripts/build.sh win32 --target retimer floor_plan >/dev/null
  exec bash tests/fat/fat_volume.sh --fat 32 --size-mib 700 -- bash "$0" "$runs"
fi
build=$PWD/build/win32
retimer=$build/retimer/retimer.exe
floor=$build/bench/floor_plan.exe

. scripts/wine-env.sh
tollex_wine_start
work=$(mktemp -d /tmp/tollex-plan-bench.XXXXXX)
trap 'tollex_wine_stop; rm -rf "$work"' EXIT

# The recorder: RECORD\Fnnn\RECnnnnn.WAV, 100 a folder (fusefat slows down with every file of a
# folder), PCM WAVs of their own bytes and sizes (16 KiB and up); the first half copied to the
# folder imported to, under other names.
recorder=$TOLLEX_FAT_DIR
mkdir -p "$work/into/2000-01-01"
python3 - "$recorder" "$files" "$work/into/2000-01-01" <<'PY'
import os, struct, sys
recorder, count, into = sys.argv[1], int(sys.argv[2]), sys.argv[3]
for i in range(1, count + 1):
    folder = os.path.join(recorder, "RECORD", "F%03d" % ((i - 1) // 100))
    os.makedirs(folder, exist_ok=True)
    data = os.urandom(16384 + 2 * i - 44)
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVEfmt " + struct.pack(
        "<IHHIIHH", 16, 1, 1, 8000, 16000, 2, 16) + b"data" + struct.pack("<I", len(data))
    with open(os.path.join(folder, "REC%05d.WAV" % i), "wb") as f:
        f.write(header + data)
    if i <= count // 2:
        with open(os.path.join(into, "copy %05d.WAV" % i), "wb") as f:
            f.write(header + data)
PY

. scripts/bench-measure.sh
MEASURE_TIMEOUT=1800
samples=$work/samples
mkdir -p "$samples"
sample() { # name, then the command
  local name=$1 ms kib code
  shift
  sync
  read -r ms kib code <<<"$(measure "$@")"
  if [ "$code" -ne 0 ] && [ "$code" -ne 1 ]; then echo "benchmark-plan: $name exited with $code" >&2; fi
  echo "$ms" >>"$samples/$name.ms"
}
of() { median <"$samples/$1.$2"; }
into=$(winpath "$work/into")
source=$(winpath "$recorder/RECORD")
measure "$floor" "$source" "$into" >/dev/null # warm-up: Wine's own DLLs, the volume's directories
for i in $(seq 1 "$runs"); do
  sample floor "$floor" "$source" "$into"
  sample plan "$retimer" "--import-to=$into" --dry-run "$source"
done
fms=$(of floor ms) pms=$(of plan ms)
range() { sort -n "$samples/$1.ms" | sed -n '1p;$p' | tr '\n' ' '; }
echo "| plan of $files recordings on FUSE FAT32, $((files / 2)) already imported | time (ms) | floor (ms) | ratio |"
echo "|---|---|---|---|"
echo "| \`--import-to=FOLDER --dry-run\` | $pms | $fms | $(ratio "$pms" "$fms") |"
echo
echo "runs (ms), fastest and slowest: floor $(range floor), plan $(range plan)"
echo
echo "floor_plan.exe (both folders listed, every file read once); medians of $runs interleaved runs of the whole process (wall time), Wine $(wine --version 2>/dev/null)."
