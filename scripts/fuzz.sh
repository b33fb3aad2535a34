#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs them all at once for a bounded time (seconds
# per target, default 60). Fails when one does not build, finds something, or ends without its
# final count of runs. Findings (crash-*, timeout-*) land in build/fuzz/findings/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
scripts/setup.sh
cmake -S fuzz -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/fuzz -j "$(nproc)"
targets=(build/fuzz/*_fuzzer)
declare -A pids
for target in "${targets[@]}"; do
  name=$(basename "$target")
  corpus=build/fuzz/corpus/$name findings=build/fuzz/findings/$name
  mkdir -p "$corpus" "$findings"
  # Hand-made starting inputs, where a fuzzer has some: lines with their check sums, a pattern.
  seeds=()
  [ -d "fuzz/seeds/$name" ] && seeds=("fuzz/seeds/$name")
  "$target" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
    -artifact_prefix="$findings/" -print_final_stats=1 "$corpus" "${seeds[@]}" 2>"build/fuzz/$name.log" &
  pids[$name]=$!
done
status=0
for target in "${targets[@]}"; do
  name=$(basename "$target")
  ran=0
  wait "${pids[$name]}" || ran=$?
  runs=$(grep -a -o -E 'Done [0-9]+ runs' "build/fuzz/$name.log" | tail -1 || true)
  if [ "$ran" -ne 0 ]; then
    status=1
    echo "$name: FINDING, see build/fuzz/findings/$name and build/fuzz/$name.log"
  elif [ -z "$runs" ]; then
    status=1
    echo "$name: ended without running, see build/fuzz/$name.log"
  else
    echo "$name: $seconds s, $runs"
  fi
done
exit $status
