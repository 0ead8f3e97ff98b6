#!/usr/bin/env bash
# The swap chain under Xvfb: what the back buffer holds shows in the window the right way up, with
# its sRGB-encoded bytes unchanged.
# usage: present_upright.sh <present probe binary>
set -u
here=$(cd "$(dirname "$0")" && pwd)
binary=$(realpath "$1")
. "$here/xvfb_session.sh"

start_xvfb
start_program "$binary" "$work_dir"
# The title is set once the picture has been presented.
window=$(wait_for_window '^Glowmere present probe$' 60) || fail "the probe's window did not appear"

# pixel <x> <y>: "r,g,b" of the window's pixel, in 8-bit values.
pixel() {
  convert "$work_dir/shot.png" -crop "1x1+$1+$2" -depth 8 txt:- | tail -n 1 |
    sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1,\2,\3/'
}
expect_pixel() {  # expect_pixel <x> <y> <r,g,b> <where>
  local got
  got=$(pixel "$1" "$2")
  [ "$got" = "$3" ] || fail "$4 ($1, $2) is $got, expected $3"
}
# The X server may show the frame a moment after the title changed: a few tries.
for attempt in 1 2 3 4 5 6 7 8 9 10; do
  import -window "$window" "$work_dir/shot.png" || fail "cannot take a screenshot"
  [ "$(pixel 10 10)" = "0,0,0" ] || break
  sleep 0.5
done
size=$(identify -format '%wx%h' "$work_dir/shot.png")
[ "$size" = "256x128" ] || fail "the window is $size, expected 256x128"
expect_pixel 10 10 "255,0,0" "top left"
expect_pixel 120 60 "255,0,0" "top left, near the centre"
expect_pixel 245 10 "0,0,188" "top right"
expect_pixel 10 118 "0,0,188" "bottom left"
expect_pixel 136 68 "0,0,188" "bottom right, near the centre"

/usr/bin/python3 "$here/close_window.py" "$window" || fail "could not send the close request"
wait_for_exit 15 || fail "the probe did not end after closing its window"
[ "$exit_code" = "0" ] || fail "exit code $exit_code after closing the window"
echo "PASS: present upright"
