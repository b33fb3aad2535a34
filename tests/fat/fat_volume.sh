#!/usr/bin/env bash
# Runs a command with a fresh FAT volume mounted through FUSE (the recorder's disk as Wine sees
# it), then unmounts and removes it whatever happened.
#
#   fat_volume.sh [--fat 12|16|32] [--size-mib N] [--as NAME] -- COMMAND [ARGS...]
#
# The command gets TOLLEX_FAT_DIR (the Unix path of the mount folder) and TOLLEX_FAT_WINDIR
# (its Windows path as Wine sees it: Z: and the Unix path with backslashes); with --as NAME,
# TOLLEX_FAT_NAME_DIR and TOLLEX_FAT_NAME_WINDIR instead, so that two volumes can be nested.
# TOLLEX_FAT[_NAME]_UNPLUG is the Windows path of a file outside the volume: once it is made,
# the volume is pulled out as a recorder is (fusefat killed, the mount detached), and every
# further access to it fails. The exit status is the command's; 77 (skipped) when FUSE, fusefat
# or mkfs.vfat cannot be used here.
set -uo pipefail

fat=16
size_mib=
name=
while [ $# -gt 0 ]; do
  case $1 in
    --fat) fat=$2; shift 2 ;;
    --size-mib) size_mib=$2; shift 2 ;;
    --as) name=$2; shift 2 ;;
    --) shift; break ;;
    *) echo "fat_volume.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
if [ $# -eq 0 ]; then
  echo "usage: fat_volume.sh [--fat 12|16|32] [--size-mib N] [--as NAME] -- COMMAND [ARGS...]" >&2
  exit 2
fi
case $fat in
  12) size_mib=${size_mib:-2} ;;   # small enough to fill up
  16) size_mib=${size_mib:-32} ;;
  32) size_mib=${size_mib:-64} ;;  # mkfs.vfat wants some 33 MiB at least for FAT32 clusters
  *) echo "fat_volume.sh: --fat takes 12, 16 or 32, not $fat" >&2; exit 2 ;;
esac

skip() {
  echo "fat_volume.sh: $*: skipped" >&2
  exit 77
}

command -v mkfs.vfat >/dev/null 2>&1 || skip "mkfs.vfat not found (Debian package dosfstools)"
command -v fusefat >/dev/null 2>&1 || skip "fusefat not found (Debian package fusefat)"
# fusefat comes with fuse or fuse3: either one's fusermount unmounts it (root can also umount).
if command -v fusermount >/dev/null 2>&1; then
  unmount=(fusermount -u) lazy=-z
elif command -v fusermount3 >/dev/null 2>&1; then
  unmount=(fusermount3 -u) lazy=-z
elif [ "$(id -u)" -eq 0 ]; then
  unmount=(umount) lazy=-l
else
  skip "no fusermount to unmount with (Debian package fuse)"
fi
[ -c /dev/fuse ] || skip "no /dev/fuse"
[ -r /dev/fuse ] && [ -w /dev/fuse ] || skip "/dev/fuse is not usable by $(id -un)"

work=$(mktemp -d "${TMPDIR:-/tmp}/tollex-fat.XXXXXX") || skip "cannot make a temporary folder"
image=$work/volume.img
mnt=$work/mnt
fusefat_pid=
unplugger_pid=

cleanup() {
  if [ -n "$unplugger_pid" ]; then
    kill "$unplugger_pid" 2>/dev/null
    wait "$unplugger_pid" 2>/dev/null
  fi
  if [ -e "$work/unplugged" ]; then
    "${unmount[@]}" "$lazy" "$mnt" 2>/dev/null
  elif mountpoint -q "$mnt" 2>/dev/null; then
    # A Wine process may still hold a file there for a moment after the command ends.
    local i
    for i in $(seq 1 50); do
      "${unmount[@]}" "$mnt" 2>/dev/null && break
      sleep 0.1
    done
    mountpoint -q "$mnt" 2>/dev/null && "${unmount[@]}" "$lazy" "$mnt" 2>/dev/null
  fi
  if [ -n "$fusefat_pid" ]; then
    # fusefat ends by itself once unmounted; give it a moment, then end it.
    local j
    for j in $(seq 1 50); do
      kill -0 "$fusefat_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill "$fusefat_pid" 2>/dev/null
    wait "$fusefat_pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

mkdir -p "$mnt"
truncate -s "${size_mib}M" "$image" || skip "cannot make a ${size_mib} MiB image"
mkfs.vfat -F "$fat" "$image" >"$work/mkfs.log" 2>&1 ||
  skip "mkfs.vfat -F $fat failed: $(tail -n 1 "$work/mkfs.log")"

# TZ=UTC: fusefat converts times one way with the zone and the other way without, so under any
# other zone every write would move the time by the zone's offset. Without the *_timeout=0
# options Wine reads times cached by FUSE for about a second after a write. -f keeps it in the
# foreground so that its process is ours to end.
TZ=UTC fusefat -f -o rw+,attr_timeout=0,entry_timeout=0,negative_timeout=0 "$image" "$mnt" \
  </dev/null >"$work/fusefat.log" 2>&1 &
fusefat_pid=$!
mounted=
for i in $(seq 1 100); do
  if mountpoint -q "$mnt" 2>/dev/null; then mounted=1; break; fi
  kill -0 "$fusefat_pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$mounted" ]; then
  kill "$fusefat_pid" 2>/dev/null
  wait "$fusefat_pid" 2>/dev/null
  fusefat_pid=
  skip "fusefat could not mount the image: $(tail -n 3 "$work/fusefat.log" | tr '\n' ' ')"
fi

# Pulled out: the file system's process gone at once (what is read or written through it fails
# from then on), the mount folder detached.
unplug=$work/unplug
(
  while [ ! -e "$unplug" ]; do
    kill -0 "$fusefat_pid" 2>/dev/null || exit 0
    sleep 0.05
  done
  touch "$work/unplugged"
  kill -KILL "$fusefat_pid" 2>/dev/null
  "${unmount[@]}" "$lazy" "$mnt" 2>/dev/null
) </dev/null >/dev/null 2>&1 &
unplugger_pid=$!

windows() { printf 'Z:%s' "${1//\//\\}"; }
variable=TOLLEX_FAT${name:+_$name}
export "${variable}_DIR=$mnt"
export "${variable}_WINDIR=$(windows "$mnt")"
export "${variable}_UNPLUG=$(windows "$unplug")"

"$@"
status=$?
exit "$status"
