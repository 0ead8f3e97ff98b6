#!/usr/bin/env bash
# usage: check_demo_track.sh <make_music> <make_track.sh> <demo folder>
# Generates and encodes the music track afresh and compares it with the demo's, byte for byte.
set -eu
if ! command -v lame >/dev/null; then
  echo "SKIPPED: lame is not installed (Debian package lame), so the track cannot be encoded afresh"
  exit 77
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$2" "$out" "$1"
if ! cmp "$out/sound/Default_Track.mp3" "$3/sound/Default_Track.mp3"; then
  echo "The demo's sound/Default_Track.mp3 is not what the generator makes;"
  echo "regenerate it with: tools/make_music/make_track.sh demo <build dir>/tools/make_music/make_music"
  exit 1
fi
