#!/usr/bin/env bash
# Frames per second of glowmere-capture making a video against writing PNG files: a 10-second
# capture of the demo at 640x360 and 30 frames per second, the two kinds alternating for a number
# of rounds; prints each run and the median of each kind with their ratio. Wall time of the whole
# command, start-up included (the same for both kinds).
#   bench/capture_bench.sh <glowmere-capture> [demo folder] [rounds]
set -euo pipefail
capture=$(realpath "$1")
demo=$(realpath "${2:-$(dirname "$0")/../demo}")
rounds=${3:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
frames=301  # 0 s to 10 s inclusive at 30 frames per second

run() {  # run <kind>: prints the frames per second of one capture
  local arguments=(--from 0 --to 10 --fps 30 --size 640x360)
  if [ "$1" = video ]; then arguments+=(--video "$work/capture.mp4"); else arguments+=(--out "$work/frames"); fi
  rm -rf "$work/frames" "$work/capture.mp4"
  local start end
  start=$(date +%s.%N)
  (cd "$demo" && "$capture" "${arguments[@]}" >/dev/null 2>"$work/err") || { cat "$work/err" >&2; exit 1; }
  end=$(date +%s.%N)
  awk -v f=$frames -v a="$start" -v b="$end" 'BEGIN { print f / (b - a) }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >"$work/png" && : >"$work/video"
for round in $(seq "$rounds"); do
  for kind in png video; do
    fps=$(run $kind)
    printf 'round %d  %-5s %6.2f frames/s\n' "$round" "$kind" "$fps"
    echo "$fps" >>"$work/$kind"
  done
done
png=$(median <"$work/png")
video=$(median <"$work/video")
printf 'median  png   %6.2f frames/s (%.1f s for %d frames)\n' "$png" "$(awk -v f=$frames -v r="$png" 'BEGIN { print f / r }')" $frames
printf 'median  video %6.2f frames/s (%.1f s for %d frames)\n' "$video" "$(awk -v f=$frames -v r="$video" 'BEGIN { print f / r }')" $frames
printf 'video / png   %6.2f\n' "$(awk -v v="$video" -v p="$png" 'BEGIN { print v / p }')"
