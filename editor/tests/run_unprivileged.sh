#!/usr/bin/env bash
# Runs a cross-built test executable (and the programs beside it) as the ordinary user
# tollex-tester, in a Wine prefix and on a display of its own, with TOLLEX_EXPECT_UNPRIVILEGED
# set. Usage: run_unprivileged.sh <test.exe> [gtest arguments...]. Exit 77 (skipped) when it
# cannot switch users.
set -uo pipefail
test_exe=$1
shift
root=$(cd "$(dirname "$0")/../.." && pwd)
user=tollex-tester
if [ "$(id -u)" -ne 0 ]; then
  runner=()   # already unprivileged
elif id "$user" >/dev/null 2>&1; then
  runner=(runuser -u "$user" --)
else
  echo "no user $user (scripts/setup.sh creates it): skipped" >&2
  exit 77
fi

# A private copy the user can read, with the programs the test starts.
work=$(mktemp -d /tmp/quillet-unprivileged.XXXXXX)
trap 'rm -rf "$work"' EXIT
cp "$(dirname "$test_exe")"/*.exe "$work"/
cp "$root/scripts/wine-env.sh" "$work"/
home=$work/home
mkdir -p "$home"
[ "$(id -u)" -eq 0 ] && chown -R "$user" "$work"

"${runner[@]}" env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$home" USER="$user" \
  TZ="${TZ:-CST-8}" TOLLEX_EXPECT_UNPRIVILEGED=1 bash -c '
    . "$1/wine-env.sh"
    tollex_wine_start || exit 1
    timeout 240 wine "$1/$2" "${@:3}"
    rc=$?
    tollex_wine_stop
    exit $rc' _ "$work" "$(basename "$test_exe")" "$@"
