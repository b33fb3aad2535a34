#!/usr/bin/env bash
# Builds the release: dist/tollex-<version>/ with the four programs side by side, the user's
# read-me in Chinese and English, and the recorder simulator in a clearly named folder of its
# own; then dist/tollex-<version>-win32.zip, the file a Windows user downloads.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh win32 --target suite >/dev/null
version=$(sed -n 's/^project(Tollex VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
suite=build/win32/suite
name=tollex-$version
out=dist/$name
simulator="$out/simulator - not the maker's Hardware.dll"
rm -rf "$out" "dist/$name-win32.zip"
mkdir -p "$simulator"
cp "$suite/tollex.exe" "$suite/tickora.exe" "$suite/quillet.exe" "$suite/retimer.exe" "$out/"
# Read-mes as UTF-8 with a byte-order mark and CR LF, as Windows' Notepad reads them.
# Their title names the version as major.minor ("Tollex 1.2").
for f in README-zh.txt README-en.txt; do
  { printf '\xEF\xBB\xBF'; sed -e "s/@VERSION@/${version%.*}/" -e 's/$/\r/' "package/$f"; } >"$out/$f"
done
if [ -f "$suite/Hardware.dll" ]; then
  cp "$suite/Hardware.dll" "$simulator/"
  { printf '\xEF\xBB\xBF'; sed 's/$/\r/' package/simulator-README.txt; } >"$simulator/README.txt"
fi
(cd dist && zip -qr "$name-win32.zip" "$name")
echo "Release folder: $PWD/$out"
echo "Download:       $PWD/dist/$name-win32.zip"
