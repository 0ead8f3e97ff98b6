#!/usr/bin/env bash
# Frames per second of glowmere-capture making a video against writing PNG files: a capture of the
# demo from 0 s (10 s unless --seconds) at 30 frames per second (640x360 unless --size), the kinds
# alternating for a number of rounds; prints each run and the median of each kind with their ratio.
# With --baseline, another build's captures of both kinds alternate with this build's in every
# round, and the medians are compared build against build. Wall time of the whole command,
# start-up included (the same for every kind).
#   bench/capture_bench.sh [--size WxH] [--seconds S] [--baseline <glowmere-capture>]
#                          <glowmere-capture> [demo folder] [rounds]
set -euo pipefail
size=640x360
seconds=10
baseline=""
while [ $# -gt 0 ]; do
  case $1 in
    --size) size=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --baseline) baseline=$(realpath "$2"); shift 2 ;;
    *) break ;;
  esac
done
capture=$(realpath "$1")
demo=$(realpath "${2:-$(dirname "$0")/../demo}")
rounds=${3:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
frames=$((seconds * 30 + 1))  # 0 s to the end, both included, at 30 frames per second

run() {  # run <binary> <kind>: prints the frames per second of one capture
  local arguments=(--from 0 --to "$seconds" --fps 30 --size "$size")
  if [ "$2" = video ]; then arguments+=(--video "$work/capture.mp4"); else arguments+=(--out "$work/frames"); fi
  rm -rf "$work/frames" "$work/capture.mp4"
  local start end
  start=$(date +%s.%N)
  (cd "$demo" && "$1" "${arguments[@]}" >/dev/null 2>"$work/err") || { cat "$work/err" >&2; exit 1; }
  end=$(date +%s.%N)
  awk -v f=$frames -v a="$start" -v b="$end" 'BEGIN { print f / (b - a) }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

kinds=(png video)
[ -n "$baseline" ] && kinds=(baseline_png png baseline_video video)
for kind in "${kinds[@]}"; do : >"$work/$kind.runs"; done
for round in $(seq "$rounds"); do
  for kind in "${kinds[@]}"; do
    binary=$capture
    [ "${kind#baseline_}" != "$kind" ] && binary=$baseline
    fps=$(run "$binary" "${kind#baseline_}")
    printf 'round %d  %-14s %6.2f frames/s\n' "$round" "$kind" "$fps"
    echo "$fps" >>"$work/$kind.runs"
  done
done
echo "$frames frames at $size"
for kind in "${kinds[@]}"; do
  value=$(median <"$work/$kind.runs")
  echo "$value" >"$work/$kind.median"
  printf 'median  %-14s %6.2f frames/s (%.1f s for %d frames)\n' "$kind" "$value" \
    "$(awk -v f=$frames -v r="$value" 'BEGIN { print f / r }')" $frames
done
ratio() { awk -v a="$(cat "$work/$1.median")" -v b="$(cat "$work/$2.median")" 'BEGIN { printf "%.2f", a / b }'; }
printf 'video / png   %s\n' "$(ratio video png)"
if [ -n "$baseline" ]; then
  printf 'png against the baseline    %s\n' "$(ratio png baseline_png)"
  printf 'video against the baseline  %s\n' "$(ratio video baseline_video)"
fi
