#!/usr/bin/env bash
# Runs a command with two drive letters of the Wine prefix made for it, as a subst or a
# recorder's own drive letter reaches a folder: TOLLEX_LINK_LOCAL (e.g. "S:") reaches a fresh
# local folder, whose own Windows path is TOLLEX_LINK_LOCAL_WINDIR; TOLLEX_LINK_FAT reaches
# TOLLEX_FAT_DIR (fat_volume.sh) where that is set. The links are removed at the end. Made
# while the server runs, such a drive reports volume serial 0 and fails GetVolumeInformationW.
#   with_drive_links.sh -- COMMAND [ARGS...]
set -uo pipefail
[ "${1:-}" = "--" ] && shift
[ -n "${WINEPREFIX:-}" ] || { echo "with_drive_links.sh: no WINEPREFIX" >&2; exit 2; }
devices=$WINEPREFIX/dosdevices
mkdir -p "$devices"
work=$(mktemp -d "${TMPDIR:-/tmp}/tollex-link.XXXXXX")
made=()
cleanup() {
  local link
  for link in "${made[@]}"; do rm -f "$link"; done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

# A letter nobody holds: ln -s fails where the link is there already, so that runs side by
# side never take the same one.
link_to() { # variable, target
  local letter
  for letter in r s t u v w x y; do
    if ln -sT "$2" "$devices/$letter:" 2>/dev/null; then
      made+=("$devices/$letter:")
      export "$1=${letter^^}:"
      return 0
    fi
  done
  echo "with_drive_links.sh: no free drive letter" >&2
  exit 2
}

mkdir -p "$work/local"
link_to TOLLEX_LINK_LOCAL "$work/local"
local_dir=$work/local
export TOLLEX_LINK_LOCAL_WINDIR="Z:${local_dir//\//\\}"
if [ -n "${TOLLEX_FAT_DIR:-}" ]; then
  link_to TOLLEX_LINK_FAT "$TOLLEX_FAT_DIR"
fi

"$@"
