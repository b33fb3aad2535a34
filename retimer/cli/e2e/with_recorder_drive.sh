#!/usr/bin/env bash
# Runs a command in a Wine prefix of its own in which the FAT volume of fat_volume.sh
# (TOLLEX_FAT_DIR) is a recorder plugged in: a removable drive with a volume serial and label.
# Wine reads both from .windows-serial and .windows-label in the drive's root, and a drive's
# type only when its server starts: hence a prefix of its own, whose server this script
# restarts, so that the server of the other tests is left alone. The command gets
#   TOLLEX_RECORDER_DRIVE   the recorder's drive ("M:"), serial TOLLEX_RECORDER_SERIAL (8 hex
#                           digits), label TOLLEX_RECORDER_LABEL
#   TOLLEX_PLAIN_DRIVE      a removable drive of a local folder with no serial file, whose
#                           serial Wine makes up from its letter; TOLLEX_PLAIN_DRIVE_WINDIR is
#                           that folder by its Z: path
#   with_recorder_drive.sh -- COMMAND [ARGS...]
set -uo pipefail
[ "${1:-}" = "--" ] && shift
[ -n "${TOLLEX_FAT_DIR:-}" ] || { echo "with_recorder_drive.sh: no TOLLEX_FAT_DIR (fat_volume.sh)" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../../scripts/wine-env.sh"

export TOLLEX_RECORDER_DRIVE=M: TOLLEX_RECORDER_SERIAL=5E1A2B3C TOLLEX_RECORDER_LABEL=VOICE
export TOLLEX_PLAIN_DRIVE=N:
printf '%s\n' "${TOLLEX_RECORDER_SERIAL,,}" >"$TOLLEX_FAT_DIR/.windows-serial" || exit 2
printf '%s\n' "$TOLLEX_RECORDER_LABEL" >"$TOLLEX_FAT_DIR/.windows-label" || exit 2

stop() {
  tollex_wine_stop
  rm -f "$TOLLEX_FAT_DIR/.windows-serial" "$TOLLEX_FAT_DIR/.windows-label"
}
trap stop EXIT
trap 'exit 130' INT TERM HUP
unset TOLLEX_USE_DISPLAY
tollex_wine_start || exit 2
plain=$TOLLEX_WINE_ROOT/plain
mkdir -p "$plain"
export TOLLEX_PLAIN_DRIVE_WINDIR="Z:${plain//\//\\}"
ln -sT "$TOLLEX_FAT_DIR" "$WINEPREFIX/dosdevices/m:" || exit 2
ln -sT "$plain" "$WINEPREFIX/dosdevices/n:" || exit 2
for letter in m: n:; do
  timeout 60 wine reg add 'HKLM\Software\Wine\Drives' /v "$letter" /d floppy /f \
    </dev/null >>"$TOLLEX_WINE_ROOT/wine.log" 2>&1 || exit 2
done
# The drives' types are read again by a new server, persistent as tollex_wine_start makes it.
timeout 30 wineserver -k >/dev/null 2>&1
wineserver -p </dev/null >>"$TOLLEX_WINE_ROOT/wine.log" 2>&1
timeout 120 wine cmd.exe /c exit 0 </dev/null >>"$TOLLEX_WINE_ROOT/wine.log" 2>&1 || exit 2

"$@"
