#!/usr/bin/env bash
# Configures and builds build/native (platform-free code, with sanitizers) and build/win32
# (the programs and their tests). "scripts/build.sh win32 --target suite" builds one tree,
# passing the rest to cmake --build.
set -euo pipefail
cd "$(dirname "$0")/.."
trees=(native win32)
case "${1:-}" in
  native | win32) trees=("$1"); shift ;;
esac
for tree in "${trees[@]}"; do
  cmake --preset "$tree" >/dev/null
  cmake --build "build/$tree" -j "$(nproc)" "$@"
done
