# Sourced by the scripts: a throwaway 32-bit Wine prefix on a private Xvfb display, in the
# zh_CN.UTF-8 locale (ANSI code page 936). tollex_wine_start exports the environment that
# every wine call needs; tollex_wine_stop ends the server and the display and removes the prefix.

tollex_wine_start() {
  TOLLEX_WINE_ROOT=$(mktemp -d /tmp/tollex-wine.XXXXXX)
  export WINEPREFIX=$TOLLEX_WINE_ROOT/prefix
  export WINEARCH=win32
  export WINEDEBUG=${WINEDEBUG:--all}
  export WINEDLLOVERRIDES="mscoree,mshtml="
  export LANG=zh_CN.UTF-8
  unset LC_ALL
  export TZ=${TZ:-CST-8}

  if [ -z "${TOLLEX_USE_DISPLAY:-}" ]; then
    # Xvfb takes a display number nobody holds and writes it once it is ready, so that runs
    # started at the same moment cannot take the same one.
    local displayfile=$TOLLEX_WINE_ROOT/display
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$displayfile" \
      >"$TOLLEX_WINE_ROOT/xvfb.log" 2>&1 &
    TOLLEX_XVFB_PID=$!
    local i
    for i in $(seq 1 100); do
      [ -s "$displayfile" ] && break
      sleep 0.1
    done
    if ! [ -s "$displayfile" ]; then
      echo "wine-env: Xvfb did not start" >&2
      cat "$TOLLEX_WINE_ROOT/xvfb.log" >&2
      return 1
    fi
    export DISPLAY=:$(tr -dc 0-9 <"$displayfile")
  fi

  # The server and the services it starts (services.exe, winedevice, explorer's desktop) must
  # not hold a test's output pipe open, so they are started here with their output in a log.
  local log=$TOLLEX_WINE_ROOT/wine.log
  # A server persistent from its start, so that its services run all the time as a system's do:
  # one that is not stops them whenever no program runs, and the next program waits for all of
  # them to start again (over a second). It needs its prefix's folder to start in; asked of a
  # running server, -p changes nothing.
  mkdir -p "$WINEPREFIX"
  wineserver -p </dev/null >>"$log" 2>&1 || true
  # The first program of a server runs wineboot --init itself (on a new prefix, it makes the
  # prefix first). No wineboot of ours: a second one starts a second service manager, which
  # the persistent server keeps. Measured with two: a program's desktop (explorer) waited 10 s
  # at its start for the RpcSs service, which failed to start, so the first window of a program
  # started after half a minute without programs came over 10 s late.
  timeout 120 wine cmd.exe /c exit 0 </dev/null >>"$log" 2>&1 || {
    echo "wine-env: the prefix could not be made" >&2
    cat "$log" >&2
    return 1
  }
  # Without a window manager Wine manages its own windows; no crash dialog may block a test.
  timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >>"$log" 2>&1
  timeout 60 wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
    </dev/null >>"$log" 2>&1
  tollex_wine_fonts >>"$log" 2>&1
}

# Fonts as a Chinese Windows has them. Wine draws the caption buttons with Marlett, which under
# zh_CN it finds only in the prefix's Fonts folder (else the buttons read "0 1 r"). The windows
# are laid out for 宋体 (SimSun) at 12 pixels on 13-pixel lines; Wine has no 宋体 and would draw
# it with WenQuanYi Zen Hei, whose lines are 16 pixels apart, so that wrapped instructions run
# out of their labels. AR PL UMing is a Song face with 宋体's metrics.
tollex_wine_fonts() {
  local fonts=$WINEPREFIX/drive_c/windows/Fonts
  local song=${TOLLEX_SONG_FONT:-/usr/share/fonts/truetype/arphic/uming.ttc}
  cp /usr/share/wine/fonts/marlett.ttf "$fonts/" 2>/dev/null || true
  local regfile=$TOLLEX_WINE_ROOT/fonts.reg
  {
    printf 'REGEDIT4\r\n\r\n'
    printf '[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts]\r\n'
    printf '"Marlett (TrueType)"="marlett.ttf"\r\n\r\n'
    if [ -f "$song" ]; then
      cp "$song" "$fonts/"
      printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
      printf '"\xcb\xce\xcc\xe5"="AR PL UMing CN"\r\n' # 宋体, in GBK as regedit reads it
      printf '"SimSun"="AR PL UMing CN"\r\n'
    fi
  } >"$regfile"
  timeout 60 wine regedit /S "$(winepath -w "$regfile")" </dev/null
}

tollex_wine_stop() {
  # Tolerant of every failure: it runs from traps and after tests, under set -e.
  if [ -n "${WINEPREFIX:-}" ]; then timeout 30 wineserver -k >/dev/null 2>&1 || true; fi
  if [ -n "${TOLLEX_XVFB_PID:-}" ]; then
    kill "$TOLLEX_XVFB_PID" 2>/dev/null || true
    wait "$TOLLEX_XVFB_PID" 2>/dev/null || true
  fi
  if [ -n "${TOLLEX_WINE_ROOT:-}" ]; then rm -rf "$TOLLEX_WINE_ROOT" || true; fi
  TOLLEX_WINE_ROOT= TOLLEX_XVFB_PID=
  return 0
}
