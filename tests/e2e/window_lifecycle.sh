#!/usr/bin/env bash
# The program's window under Xvfb: title and class, and the ways the program ends.
# usage: window_lifecycle.sh <glowmere binary> <case>
set -u
here=$(cd "$(dirname "$0")" && pwd)
binary=$(realpath "$1")
case_name=$2
. "$here/xvfb_session.sh"

title_regex='^Glowmere \[ [0-9.inf]+ fps - [0-9.]+ ms - [0-9]+ polys\]'

start_xvfb
start_program "$binary" "$(prepare_working_folder "$here/fixtures/minimal")"
window=$(wait_for_window "$title_regex" 120) || fail "no window titled with the frame statistics"

expect_exit_code() {
  wait_for_exit 15 || fail "the program did not end after $1"
  [ "$exit_code" = "0" ] || fail "exit code $exit_code after $1 (expected 0)"
}

press() {
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  xdotool key --clearmodifiers "$@"
}

case "$case_name" in
  title_and_class)
    name=$(xprop -id "$window" WM_NAME)
    # The title ends in a line break.
    printf '%s' "$name" | grep -q 'polys\]\\012"$' || fail "title does not end in a line break: $name"
    xprop -id "$window" WM_CLASS | grep -q '"Glowmere"' || fail "window class: $(xprop -id "$window" WM_CLASS)"
    size=$(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
    [ "$size" = "1024x768" ] || fail "client area is $size, expected 1024x768"
    # The title keeps changing: frames are being drawn (the first ones wait for shader compilation).
    first=$(xprop -id "$window" WM_NAME)
    deadline=$((SECONDS + 60))
    while [ "$(xprop -id "$window" WM_NAME)" = "$first" ]; do
      [ $SECONDS -lt $deadline ] || fail "title did not change between frames: $first"
      sleep 0.2
    done
    press Escape
    expect_exit_code "Escape"
    ;;
  escape)
    press Escape
    expect_exit_code "Escape"
    ;;
  close)
    /usr/bin/python3 "$here/close_window.py" "$window" || fail "could not send the close request"
    expect_exit_code "closing the window"
    ;;
  other_keys)
    press a space Return F1 Left
    sleep 1
    kill -0 "$program_pid" 2>/dev/null || fail "a key other than Escape ended the program"
    press Escape
    expect_exit_code "Escape"
    ;;
  resize)
    xdotool windowsize --sync "$window" 640 480 2>/dev/null || xdotool windowsize "$window" 640 480
    sleep 1
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended after a resize"
    size=$(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
    [ "$size" = "640x480" ] || fail "window is $size after resizing to 640x480"
    press Escape
    expect_exit_code "Escape after a resize"
    ;;
  *)
    fail "unknown case $case_name"
    ;;
esac
echo "PASS: $case_name"
