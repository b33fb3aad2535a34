#!/usr/bin/env bash
# The programs as shipped: each at most 320 KiB (retimer.exe, with its two windows, command line
# and the words of three languages, at most 448 KiB), importing only Windows' own DLLs (no
# run-time DLL of the compiler's beside it); retimer.exe, built without exceptions, without the
# run time's exception machinery (whose type names it would hold).
# Usage: check_programs.sh OBJDUMP PROGRAM...
set -uo pipefail
objdump=$1
shift
system="ADVAPI32.DLL COMCTL32.DLL COMDLG32.DLL GDI32.DLL KERNEL32.DLL MSVCRT.DLL OLE32.DLL SHELL32.DLL USER32.DLL"
failed=0
for program in "$@"; do
  name=$(basename "$program")
  size=$(stat -c %s "$program")
  limit=$((320 * 1024))
  [ "$name" = retimer.exe ] && limit=$((448 * 1024))
  if [ "$size" -gt "$limit" ]; then
    echo "$name: $size bytes, over $limit"
    failed=1
  fi
  if [ "$name" = retimer.exe ] && grep -q -a __forced_unwind "$program"; then
    echo "$name: holds the exception run time (a function's static, a throw or a catch brought it in)"
    failed=1
  fi
  dlls=$("$objdump" -p "$program" | awk '/DLL Name:/ {print toupper($3)}')
  [ -n "$dlls" ] || { echo "$name: no imports read"; failed=1; }
  for dll in $dlls; do
    case " $system " in
      *" $dll "*) ;;
      *) echo "$name: imports $dll"; failed=1 ;;
    esac
  done
  echo "$name: $size bytes; imports $(echo $dlls)"
done
exit $failed
