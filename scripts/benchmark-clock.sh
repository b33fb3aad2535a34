#!/usr/bin/env bash
# Measures the clock check (retime::CheckClock) inside retimer.exe under Wine, timed by the
# program itself (TOLLEX_RETIMER_TEST_CLOCK_TIMES: the microseconds spent in the check and in the
# whole command, from QueryPerformanceCounter): 10,000 recordings of 4 to 24 KiB in one folder whose
# clock was reset three times (to the default date, set again, set back a fortnight), in a dry
# run of a correction with its report, a dry run of an import with its report, and --check-clock.
# Goal: the check at most 2 % of each dry run. Prints a Markdown table of the medians.
# Usage: TOLLEX_BENCH_PART=clock scripts/benchmark-retimer.sh [runs, default 5], which runs this.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
files=${TOLLEX_BENCH_FILES:-10000}
scripts/setup.sh
scripts/build.sh win32 --target retimer >/dev/null
retimer=$PWD/build/win32/retimer/retimer.exe

. scripts/wine-env.sh
tollex_wine_start
work=$(mktemp -d /tmp/tollex-clock-bench.XXXXXX)
trap 'tollex_wine_stop; rm -rf "$work"' EXIT

# REC00001.WAV ... from a quarter second up, each of its own size (a plan hashes the recordings
# of a size that three or more share), one every two minutes; the clock reset to the default
# date after the first 30 %, set right again after 50 %, set back a fortnight after 80 % (a run
# back between two plausible stretches).
mkdir -p "$work/recordings" "$work/into" "$work/reports"
python3 - "$work/recordings" "$files" <<'PY'
import calendar, os, struct, sys
folder, count = sys.argv[1], int(sys.argv[2])
def wav(i):  # 4 KiB and 2 bytes more for each one: a size of its own, as recordings have
    data = bytes(4096 - 44 + 2 * i)
    return b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVEfmt " + struct.pack(
        "<IHHIIHH", 16, 1, 1, 8000, 16000, 2, 16) + b"data" + struct.pack("<I", len(data)) + data
def utc(*t): return calendar.timegm(t + (0, 0, 0))
stretches = [(0.0, utc(2026, 1, 5, 0, 0, 0)), (0.3, utc(2000, 1, 1, 0, 0, 0)),
             (0.5, utc(2026, 2, 1, 0, 0, 0)), (0.8, utc(2026, 1, 18, 0, 0, 0))]
for i in range(1, count + 1):
    start, base = [s for s in stretches if (i - 1) >= s[0] * count][-1]
    end = base + 120 * (i - int(start * count))
    path = os.path.join(folder, "REC%05d.WAV" % i)
    with open(path, "wb") as f:
        f.write(wav(i))
    os.utime(path, (end, end))
PY

folder="Z:${work//\//\\}\\recordings"
win() { printf 'Z:%s' "${1//\//\\}"; }
samples=$work/samples
mkdir -p "$samples"
# One run: its line of times appended to the sample's file.
sample() { # name, then the arguments
  local name=$1 line
  shift
  line=$(TOLLEX_RETIMER_TEST_CLOCK_TIMES=1 timeout 600 wine "$retimer" "$@" 2>&1 >/dev/null </dev/null |
    tr -d '\r' | grep '^clock-check-us=' || true)
  if [ -z "$line" ]; then echo "benchmark-clock: $name said no times" >&2; exit 1; fi
  echo "$line" >>"$samples/$name"
}
report() { echo "--report=$(win "$work/reports/$1.tsv")"; }
sample warm-up --check-clock "$folder" # Wine's DLLs and the folder's directory
for i in $(seq 1 "$runs"); do
  sample correction --start-from-length --dry-run "$(report correction)" "$folder"
  sample import "--import-to=$(win "$work/into")" --dry-run "$(report import)" "$folder"
  sample check --check-clock "$(report check)" "$folder"
done

# "check_ms run_ms share%" of each run, then the medians and the range of the share.
field() { sed -n "s/.*$1=\\([0-9]*\\).*/\\1/p"; }
row() { # name, label
  local check run shares
  check=$(field clock-check-us <"$samples/$1" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
  run=$(field run-us <"$samples/$1" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
  shares=$(paste -d' ' <(field clock-check-us <"$samples/$1") <(field run-us <"$samples/$1") |
    awk '{ printf "%.2f\n", 100 * $1 / $2 }' | sort -n)
  echo "| $2 | $(awk -v c="$check" 'BEGIN { printf "%.1f", c / 1000 }') | $(awk -v r="$run" 'BEGIN { printf "%.0f", r / 1000 }') | $(echo "$shares" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }') | $(echo "$shares" | head -1)–$(echo "$shares" | tail -1) |"
}
echo "| on $files recordings of 4–24 KiB, 3 resets | clock check (ms) | whole run (ms) | share (%) | share, each run (%) |"
echo "|---|---|---|---|---|"
row correction "\`--start-from-length --dry-run --report\`"
row import "\`--import-to=FOLDER --dry-run --report\`"
row check "\`--check-clock --report\`"
echo
echo "Medians of $runs runs of each, interleaved; times from QueryPerformanceCounter inside retimer.exe (TOLLEX_RETIMER_TEST_CLOCK_TIMES), the whole run from WinMain to its last output; Wine $(wine --version 2>/dev/null)."
