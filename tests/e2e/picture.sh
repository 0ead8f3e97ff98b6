#!/usr/bin/env bash
# End-to-end: the program plays a small lit scene (ground, box, spot light, point light, water,
# probe) under Xvfb. The window shows a structured, non-black picture and a title that counts
# polygons; after a resize the picture has the new size and is still drawn.
#   picture.sh <program>
set -u
here=$(cd "$(dirname "$0")" && pwd)
binary=$(realpath "$1")
. "$here/xvfb_session.sh"

start_xvfb
folder=$(prepare_working_folder "$here/../fixtures/lit_scene")
printf '%s\n' "child scene/eye.txt" "child scene/ground.txt" "child scene/box.txt" "child scene/spot.txt" \
  "child scene/point.txt" "child scene/water.txt" "child scene/probe.txt" >"$folder/scene/root.txt"
start_program "$binary" "$folder"
window=$(wait_for_window '^Glowmere \[' 180) || fail "no window"

title() { xprop -id "$window" WM_NAME; }
polys_in_title() { title | sed -n 's/.* \([0-9][0-9]*\) polys\].*/\1/p'; }

# wait_for_new_frames <count> <seconds>: waits until the title has changed <count> times.
wait_for_new_frames() {
  local deadline=$((SECONDS + $2)) last changes=0 now
  last=$(title)
  while [ $changes -lt "$1" ]; do
    [ $SECONDS -lt $deadline ] || fail "the title stopped changing: $last"
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended"
    now=$(title)
    [ "$now" != "$last" ] && { changes=$((changes + 1)); last=$now; }
    sleep 0.2
  done
}

# check_picture <name> <expected size>: a screenshot of the window has that size, is not black
# and has structure (its pixels are not all alike).
check_picture() {
  local shot="$work_dir/$1.png" stats size mean deviation
  import -window "$window" "$shot" || fail "cannot take a screenshot"
  size=$(identify -format '%wx%h' "$shot")
  [ "$size" = "$2" ] || fail "$1: the picture is $size, expected $2"
  stats=$(convert "$shot" -colorspace Gray -format '%[fx:mean] %[fx:standard_deviation]' info:)
  read -r mean deviation <<<"$stats"
  awk -v m="$mean" 'BEGIN { exit !(m > 0.08) }' || fail "$1: the picture is nearly black (mean $mean)"
  awk -v d="$deviation" 'BEGIN { exit !(d > 0.04) }' || fail "$1: the picture has no structure (deviation $deviation)"
  echo "$1: $size, mean $mean, deviation $deviation"
}

wait_for_new_frames 2 240
polys=$(polys_in_title)
[ -n "$polys" ] && [ "$polys" -gt 0 ] || fail "the title counts no polygons: $(title)"
check_picture first 1024x768

xdotool windowsize --sync "$window" 640 480 2>/dev/null || xdotool windowsize "$window" 640 480
wait_for_new_frames 2 240
check_picture resized 640x480

xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
xdotool key --clearmodifiers Escape
wait_for_exit 60 || fail "the program did not end after Escape"
[ "$exit_code" = "0" ] || fail "exit code $exit_code after Escape"
echo "PASS: picture"
