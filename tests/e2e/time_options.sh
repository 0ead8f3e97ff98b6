#!/usr/bin/env bash
# End-to-end: the player's --from and --loop under Xvfb, against glowmere-capture's pictures of the
# same scene. A box slides along x from 10 s to 20 s (from: x -5 to 5) or from 0 s to 10 s (loop),
# so the picture tells the scene time.
#   time_options.sh <program> <glowmere-capture> from|loop
set -u
here=$(cd "$(dirname "$0")" && pwd)
binary=$(realpath "$1")
capture=$(realpath "$2")
case_name=$3
. "$here/xvfb_session.sh"

size=320x240
folder=$(prepare_working_folder "$here/../fixtures/lit_scene")
printf '%s\n' "child scene/eye.txt" "child scene/ground.txt" "child scene/box.txt" "child scene/spot.txt" \
  >"$folder/scene/root.txt"
if [ "$case_name" = from ]; then
  printf '%s\n' "SPEC NODE scene/box_spec.txt" "t J 0 -5 1 0" "t J 10 -5 1 0" "t I 10 5 1 0" "t J 1000 5 1 0" \
    "scale J 0 2" >"$folder/scene/box.txt"
else
  printf '%s\n' "SPEC NODE scene/box_spec.txt" "t J 0 -5 1 0" "t I 10 5 1 0" "t J 1000 5 1 0" \
    "scale J 0 2" >"$folder/scene/box.txt"
fi

# reference <time>: glowmere-capture's picture of the scene at that time, as <time>.png.
reference() {
  (cd "$folder" && "$capture" --from "$1" --to "$1" --size "$size" --out "$work_dir/capture_$1" --silent) \
    >/dev/null 2>&1 || fail "glowmere-capture failed at $1 s"
  mv "$work_dir/capture_$1"/frame_*.png "$work_dir/$1.png"
}

# difference <a> <b>: the root-mean-square difference of two pictures, from 0 to 1.
difference() {
  compare -metric RMSE "$1" "$2" null: 2>&1 | sed -n 's/.*(\([0-9.e-]*\)).*/\1/p'
}

# play <seconds> <arguments...>: runs the player with the arguments, lets it draw, and keeps a
# screenshot as shot.png after <seconds> of drawing.
play() {
  local seconds=$1
  shift
  start_xvfb
  (cd "$folder" && exec "$binary" --size "$size" "$@") >"$work_dir/program.out" 2>"$work_dir/program.err" &
  program_pid=$!
  window=$(wait_for_window '^Glowmere \[' 180) || fail "no window"
  sleep "$seconds"
  import -window "$window" "$work_dir/shot.png" || fail "cannot take a screenshot"
  xdotool key --window "$window" Escape
  wait_for_exit 60 || fail "the program did not end after Escape"
  [ "$exit_code" = "0" ] || fail "exit code $exit_code after Escape"
}

# closer <shot> <far> <near...>: the shot is much closer to one of the near pictures than to the
# far one.
closer() {
  local shot=$1 far near=1 candidate
  far=$(difference "$shot" "$2")
  shift 2
  for candidate in "$@"; do
    near=$(awk -v a="$near" -v b="$(difference "$shot" "$candidate")" 'BEGIN { print (b < a ? b : a) }')
  done
  echo "closest difference: $near, to the far picture: $far"
  awk -v n="$near" -v f="$far" 'BEGIN { exit !(n < 0.04 && 3 * n < f) }' ||
    fail "the picture is not one of $*"
}

if [ "$case_name" = from ]; then
  reference 30
  reference 0
  # The box rests at x = 5 from 20 s on: the picture at 30 s is the one a capture shows, whatever
  # the seconds the player has run on since.
  play 3 --from 30
  closer "$work_dir/shot.png" "$work_dir/0.png" "$work_dir/30.png"
else
  for time in 1 1.33 1.67 2 8; do reference $time; done
  # Without the loop the box would have slid to x = 3 by now; with it, it stays between -4 and -3.
  play 8 --loop 1 2
  closer "$work_dir/shot.png" "$work_dir/8.png" "$work_dir"/1.png "$work_dir"/1.33.png "$work_dir"/1.67.png \
    "$work_dir"/2.png
fi
echo "PASS: $case_name"
