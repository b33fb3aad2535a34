#!/usr/bin/env bash
# Runs a GoogleTest command without the cases its CTest test leaves to others, and with
# GTEST_FILTER still choosing among the rest: a --gtest_filter of the command line wins over
# GTEST_FILTER, so the cases left out are added to GTEST_FILTER's negative patterns.
# Usage: gtest_filter.sh 'Left.*:Out.*' -- COMMAND [ARGS...]
set -euo pipefail
excluded=$1
shift
[ "${1:-}" = "--" ] && shift
filter=${GTEST_FILTER:-}
if [ -z "$filter" ]; then
  filter=-$excluded
elif [[ $filter == *-* ]]; then
  filter=$filter:$excluded
else
  filter=$filter-$excluded
fi
exec "$@" --gtest_filter="$filter"
