#!/usr/bin/env bash
# Runs COMMAND, which starts a program that crashes under Wine and still ends with exit code 0,
# passes its output on and exits 0: only the crash report in that output can then fail the
# test. The test is registered WILL_FAIL, so it passes only when CTest failed it for the report.
# When COMMAND does not end with 0 or its output has no report, this says so, leaves the report
# out and exits 0, so that the test fails. A skip (77) of a wrapper in COMMAND is passed on.
#
#   crash_probe.sh REPORT_REGEX -- COMMAND [ARGS...]
set -uo pipefail
report=$1
shift
[ "${1:-}" = "--" ] && shift
output=$("$@" 2>&1)
status=$?
if [ "$status" -eq 77 ]; then
  printf '%s\n' "$output"
  exit 77
fi
if grep -qE "$report" <<<"$output"; then
  if [ "$status" -eq 0 ]; then
    printf '%s\n' "$output"
    exit 0
  fi
  echo "crash probe: the crash ended with exit code $status, not 0; its output, the report left out:"
else
  echo "crash probe: no crash report in the output (exit code $status):"
fi
grep -vE "$report" <<<"$output"
exit 0
