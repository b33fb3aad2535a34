#!/usr/bin/env bash
# Each program's version resource says the version of project() in the top CMakeLists.txt, in
# FileVersion and ProductVersion.
# Usage: check_version.sh VERSION PROGRAM...
set -uo pipefail
expected=$1
shift
failed=0
for program in "$@"; do
  name=$(basename "$program")
  # The resource's strings are UTF-16: each value follows its key.
  for key in FileVersion ProductVersion; do
    value=$(strings -el "$program" | grep -A1 -x "$key" | sed -n 2p)
    if [ "$value" != "$expected" ]; then
      echo "$name: $key is '${value}', not $expected"
      failed=1
    fi
  done
  echo "$name: version $(strings -el "$program" | grep -A1 -x FileVersion | sed -n 2p)"
done
exit $failed
