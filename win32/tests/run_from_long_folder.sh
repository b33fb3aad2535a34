#!/usr/bin/env bash
# Runs a cross-built test executable from a copy in a folder whose Windows path is longer than
# MAX_PATH, with TOLLEX_EXPECT_PROGRAM_PATH naming the path the program must read of itself.
# (Under Wine a Win32 process cannot start a program at such a path; the wine loader can.)
# Usage: run_from_long_folder.sh <test.exe> <one test's full name>
set -uo pipefail
test_exe=$1
test_name=$2
work=$(mktemp -d /tmp/tollex-long-path.XXXXXX)
trap 'rm -rf "$work"' EXIT
folder=$work
for c in a b c d e f g h; do
  folder=$folder/$(printf '%040d' 0 | tr 0 "$c")
done
folder="$folder/录音笔的录音文件 2026年12月"
mkdir -p "$folder"
program=$folder/$(basename "$test_exe")
cp "$test_exe" "$program"

# Drive Z: is the root of the Unix file system (winepath would cut the path at 260).
expected="Z:${program//\//\\}"
if [ "${#expected}" -le 300 ]; then
  echo "the path is not long enough: $expected" >&2
  exit 1
fi
output=$(TOLLEX_EXPECT_PROGRAM_PATH=$expected timeout 120 wine "$program" \
  --gtest_filter="$test_name" 2>&1)
rc=$?
printf '%s\n' "$output"
# A filter that selects nothing would pass without checking anything.
if ! grep -qF "[       OK ] $test_name" <<<"$output"; then
  echo "$test_name did not pass from $expected" >&2
  exit 1
fi
exit "$rc"
