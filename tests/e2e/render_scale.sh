#!/usr/bin/env bash
# End-to-end: the player's --scale under Xvfb. At each scale the window shows the picture a capture
# makes at the scaled size, scaled up to the window, before and after the window is resized.
#   render_scale.sh <program> <glowmere-capture>
set -u
here=$(cd "$(dirname "$0")" && pwd)
binary=$(realpath "$1")
capture=$(realpath "$2")
. "$here/xvfb_session.sh"

folder=$(prepare_working_folder "$here/../fixtures/lit_scene")
start_xvfb

# reference <width> <height> <window width> <window height> <name>: glowmere-capture's picture at
# the render size, scaled up to the window's size as the player presents it, as <name>.png.
reference() {
  (cd "$folder" && "$capture" --from 4 --to 4 --size "$1x$2" --out "$work_dir/capture_$5" --silent) \
    >/dev/null 2>&1 || fail "glowmere-capture failed at $1x$2"
  convert "$work_dir/capture_$5"/frame_*.png -filter Triangle -resize "$3x$4!" "$work_dir/$5.png"
}
difference() { compare -metric RMSE "$1" "$2" null: 2>&1 | sed -n 's/.*(\([0-9.e-]*\)).*/\1/p'; }
side() { awk -v s="$1" -v f="$2" 'BEGIN { v = int(s * f + 0.5); print (v < 1 ? 1 : v) }'; }

# The scene stands still: after a few seconds the picture is the one a capture makes at 4 s.
for scale in 0.25 0.5 1; do
  (cd "$folder" && exec "$binary" --size 320x240 --scale "$scale") >"$work_dir/program.out" 2>"$work_dir/program.err" &
  program_pid=$!
  window=$(wait_for_window '^Glowmere \[' 180) || fail "no window at scale $scale"
  sleep 4
  import -window "$window" "$work_dir/shot.png" || fail "cannot take a screenshot"
  reference "$(side 320 $scale)" "$(side 240 $scale)" 320 240 "small_$scale"
  reference 320 240 320 240 "full"
  near=$(difference "$work_dir/shot.png" "$work_dir/small_$scale.png")
  far=$(difference "$work_dir/shot.png" "$work_dir/full.png")
  echo "scale $scale at 320x240: $near from the scaled capture, $far from the full-size one"
  awk -v n="$near" 'BEGIN { exit !(n < 0.03) }' || fail "scale $scale: the picture is not the scaled capture ($near)"
  if [ "$scale" != 1 ]; then
    awk -v n="$near" -v f="$far" 'BEGIN { exit !(n < f) }' || fail "scale $scale: the picture is drawn at full size"
  fi
  # Resized, the render size follows the window at the same scale.
  xdotool windowsize "$window" 480 360
  sleep 4
  import -window "$window" "$work_dir/resized.png" || fail "cannot take a screenshot"
  [ "$(identify -format '%wx%h' "$work_dir/resized.png")" = 480x360 ] || fail "the window was not resized"
  reference "$(side 480 $scale)" "$(side 360 $scale)" 480 360 "resized_$scale"
  near=$(difference "$work_dir/resized.png" "$work_dir/resized_$scale.png")
  echo "scale $scale at 480x360: $near from the scaled capture"
  awk -v n="$near" 'BEGIN { exit !(n < 0.03) }' || fail "scale $scale: the resized picture is not the scaled capture ($near)"
  xdotool key --window "$window" Escape
  wait_for_exit 60 || fail "the program did not end after Escape"
  [ "$exit_code" = "0" ] || fail "exit code $exit_code after Escape"
done
