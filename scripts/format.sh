#!/usr/bin/env bash
# Formats every .cpp and .h of ours with Debian's clang-format and the .clang-format files of the
# tree. "scripts/format.sh --check" changes nothing: it lists the files that are not formatted and
# fails when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format-14 >/dev/null || scripts/setup.sh
format=clang-format-14
mapfile -t files < <(git ls-files '*.cpp' '*.h')
case "${1:-}" in
  --check)
    unformatted=0
    for f in "${files[@]}"; do
      if ! "$format" --style=file "$f" | cmp -s - "$f"; then
        echo "$f"
        unformatted=1
      fi
    done
    if ((unformatted)); then
      echo "format: the files above are not formatted; scripts/format.sh formats them" >&2
    fi
    exit "$unformatted"
    ;;
  "")
    printf '%s\0' "${files[@]}" | xargs -0 -n 50 "$format" --style=file -i
    ;;
  *)
    echo "usage: scripts/format.sh [--check]" >&2
    exit 2
    ;;
esac
