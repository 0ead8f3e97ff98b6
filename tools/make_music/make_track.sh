#!/usr/bin/env bash
# usage: make_track.sh <demo folder> [<make_music executable>]
#
# Synthesizes the music track with the built generator (the second argument, else $MAKE_MUSIC;
# build it with `cmake --build <build dir> --target make_music`) and encodes it with lame into
# <demo folder>/sound/Default_Track.mp3. The same generator and the same lame give the same bytes
# on every run: the options are fixed, and neither a ReplayGain analysis nor an ID3 tag is written.
set -euo pipefail
demo=${1:?usage: make_track.sh <demo folder> [<make_music executable>]}
generator=${2:-${MAKE_MUSIC:-}}
if [ -z "$generator" ] || [ ! -x "$generator" ]; then
  echo "make_track.sh: no make_music executable (pass its path or set MAKE_MUSIC)" >&2
  exit 2
fi
if ! command -v lame >/dev/null; then
  echo "make_track.sh: lame is not installed (Debian package lame)" >&2
  exit 3
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$generator" "$work/track.wav"
# Constant 160 kbit/s, joint stereo, the encoder's high-quality search. At this bit rate the encoder
# lowers the input to 95 % for headroom; 1.05 undoes that, as the track keeps its own headroom.
lame --quiet --noreplaygain --scale 1.05 -b 160 -m j -q 2 "$work/track.wav" "$work/track.mp3"
mkdir -p "$demo/sound"
mv "$work/track.mp3" "$demo/sound/Default_Track.mp3"
