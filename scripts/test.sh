#!/usr/bin/env bash
# Runs every test: sets the machine up, builds both trees, then runs the native tests and the
# Win32 tests (under Wine, in a fresh prefix on a private Xvfb display) in one CTest run.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

scripts/setup.sh
scripts/build.sh

# One test tree over both builds, so that one summary line ends the output.
mkdir -p build/all
cat >build/all/CTestTestfile.cmake <<TESTS
subdirs("$root/build/native" "$root/build/win32")
TESTS

. scripts/wine-env.sh
tollex_wine_start
trap tollex_wine_stop EXIT
set +e
ctest --test-dir build/all --output-on-failure --timeout 600 "$@" 2>&1 | tee build/all/ctest.log \
  | grep -a -v -E '^[0-9]+% tests passed'
status=${PIPESTATUS[0]}
set -e
tollex_wine_stop
trap - EXIT
grep -a -E '^[0-9]+% tests passed' build/all/ctest.log || true
exit "$status"
