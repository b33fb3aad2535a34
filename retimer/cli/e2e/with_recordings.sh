#!/usr/bin/env bash
# Makes real recordings with outside encoders (sox, ffmpeg, lame) in a folder of its own, writes
# their lengths as ffprobe reads them to lengths.tsv there (file name, seconds), exports the
# folder as TOLLEX_RECORDINGS_WINDIR (its Windows path under Wine), runs the command and removes
# the folder. Exits 1 without running the command when a recording cannot be made.
# Usage: with_recordings.sh -- COMMAND [ARGS...]
set -uo pipefail
[ "${1:-}" = "--" ] && shift
dir=$(mktemp -d /tmp/tollex-recordings.XXXXXX)
trap 'rm -rf "$dir"' EXIT

failed=0
make() { # name, command...
  local name=$1
  shift
  if ! "$@" >/dev/null 2>&1 || [ ! -s "$dir/$name" ]; then
    echo "with_recordings: could not make $name (scripts/setup.sh installs sox, ffmpeg, lame)" >&2
    failed=1
    return
  fi
  local seconds
  seconds=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$dir/$name")
  printf '%s\t%s\n' "$name" "$seconds" >>"$dir/lengths.tsv"
}
tone="sine=frequency=440:sample_rate"
: >"$dir/lengths.tsv"
make pcm.wav sox -n -r 8000 -c 1 -b 16 "$dir/pcm.wav" synth 7.3 sine 440
make adpcm.wav sox -n -r 16000 -c 2 -e ima-adpcm "$dir/adpcm.wav" synth 65.5 sine 440
make ulaw.wav ffmpeg -nostdin -y -f lavfi -i "$tone=8000" -t 12.25 -c:a pcm_mulaw "$dir/ulaw.wav"
make cbr.mp3 ffmpeg -nostdin -y -f lavfi -i "$tone=22050" -t 95.2 -c:a libmp3lame -b:a 32k "$dir/cbr.mp3"
make vbr.mp3 sh -c "sox -n -r 44100 -c 2 -t wav - synth 31.7 sine 300 | lame --quiet -V 6 - '$dir/vbr.mp3'"
make long.mp3 ffmpeg -nostdin -y -f lavfi -i "anullsrc=r=8000:cl=mono" -t 3725 -c:a libmp3lame -b:a 8k "$dir/long.mp3"
make speech.wma ffmpeg -nostdin -y -f lavfi -i "$tone=22050" -t 44.4 -c:a wmav2 -b:a 32k "$dir/speech.wma"
make memo.amr sox -n -r 8000 -c 1 -t amr-nb "$dir/memo.amr" synth 20.6 sine 440

[ "$failed" -eq 0 ] || exit 1
export TOLLEX_RECORDINGS_WINDIR="Z:${dir//\//\\}"
"$@"
