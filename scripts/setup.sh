#!/usr/bin/env bash
# Installs what building and testing the suite needs on Debian 12, as root. Idempotent: a
# machine that has everything is left as it is (and this takes a second).
set -euo pipefail

packages=(
  cmake make g++ googletest
  g++-mingw-w64-i686-posix
  wine wine32:i386 wine64
  xvfb xauth x11-utils xdotool imagemagick
  fonts-wqy-zenhei fonts-arphic-uming locales
  clang libclang-rt-14-dev zip
  clang-format            # scripts/format.sh
  python3                 # the About icon is generated and compared at test time
  dosfstools fusefat      # FAT volume images, mounted through FUSE, for the recorder's disk
  ffmpeg sox lame         # real recordings made by outside encoders, with ffprobe as oracle
)
locales=(zh_CN zh_TW zh_HK zh_SG en_US)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  if [ "$(id -u)" -ne 0 ]; then
    echo "setup: missing packages (${missing[*]}); run scripts/setup.sh as root" >&2
    exit 1
  fi
  start=$(date +%s)
  echo "setup: installing ${missing[*]}"
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}" >/dev/null
  echo "setup: packages installed in $(($(date +%s) - start)) s"
fi

# Wine reports the ANSI code page of a locale only when the Unix locale exists.
for l in "${locales[@]}"; do
  if ! locale -a 2>/dev/null | grep -qix "$l.utf8"; then
    if [ "$(id -u)" -ne 0 ]; then
      echo "setup: locale $l.UTF-8 missing; run scripts/setup.sh as root" >&2
      exit 1
    fi
    localedef -i "$l" -f UTF-8 "$l.UTF-8"
  fi
done

# An ordinary user for the tests that mean something only without root's rights (as root a
# read-only file opens for writing under Wine).
if ! id tollex-tester >/dev/null 2>&1; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "setup: user tollex-tester missing; run scripts/setup.sh as root" >&2
    exit 1
  fi
  useradd --create-home --shell /bin/bash tollex-tester
fi
