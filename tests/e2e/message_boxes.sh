#!/usr/bin/env bash
# The program's message boxes under Xvfb: each is a real window of its own (not text on standard
# error), has no owner window, and is answered with Return.
#   missing_file:  a scene naming a child file that does not exist shows the "ERROR" box; standard
#                  error names the file; after Return the program goes on drawing; Escape ends it.
#   broken_shader: a shader file that cannot be compiled shows the "Error" box; after Return the
#                  program ends with exit code 1 and says on standard error where start-up failed.
#   signal_in_box: SIGTERM while the "ERROR" box waits for its answer ends the program at once, by
#                  that signal (143), and takes the box with it.
# usage: message_boxes.sh <glowmere binary> <case>
set -u
here=$(cd "$(dirname "$0")" && pwd)
binary=$(realpath "$1")
case_name=$2
. "$here/xvfb_session.sh"

title_regex='^Glowmere \[ [0-9.inf]+ fps - [0-9.]+ ms - [0-9]+ polys\]'

# box_id <caption>: prints the id of a window named exactly <caption> (SDL's X11 message box sets
# its name as a UTF8_STRING, which xdotool's name search does not see, but xwininfo does).
box_id() {
  xwininfo -root -tree 2>/dev/null | awk -v name="\"$1\":" '$2 == name { print $1; exit }'
}

# wait_for_box <caption> <seconds>: prints the id of the box once it is mapped on the screen; fails
# at once when the program wrote the box to standard error instead ("<caption>: <text>").
wait_for_box() {
  local deadline=$((SECONDS + $2)) id
  while [ $SECONDS -lt $deadline ]; do
    grep -q "^$1: " "$work_dir/program.err" 2>/dev/null && return 1
    id=$(box_id "$1")
    if [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
      echo "$id"
      return 0
    fi
    kill -0 "$program_pid" 2>/dev/null || return 1
    sleep 0.2
  done
  return 1
}

# check_box <caption>: waits for the box, checks that it has no owner window and answers it with
# Return; the box is gone afterwards.
check_box() {
  local box
  box=$(wait_for_box "$1" 240) ||
    fail "no \"$1\" box was shown (a box that cannot be shown goes to standard error)"
  xprop -id "$box" WM_TRANSIENT_FOR | grep -q 'not found' ||
    fail "the \"$1\" box has an owner window: $(xprop -id "$box" WM_TRANSIENT_FOR)"
  xdotool key --window "$box" Return
  local deadline=$((SECONDS + 15))
  while [ -n "$(box_id "$1")" ]; do
    [ $SECONDS -lt $deadline ] || fail "the \"$1\" box is still there after Return"
    sleep 0.2
  done
}

start_xvfb
case "$case_name" in
  missing_file)
    start_program "$binary" "$(prepare_working_folder "$here/fixtures/missing_child")"
    check_box ERROR
    window=$(wait_for_window "$title_regex" 240) || fail "no window titled with the frame statistics after the box"
    # The title keeps changing: frames are being drawn.
    first=$(xprop -id "$window" WM_NAME)
    deadline=$((SECONDS + 60))
    while [ "$(xprop -id "$window" WM_NAME)" = "$first" ]; do
      [ $SECONDS -lt $deadline ] || fail "title did not change between frames: $first"
      sleep 0.2
    done
    [ -z "$(box_id ERROR)" ] || fail "a second \"ERROR\" box for the one missing file"
    xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    xdotool key --clearmodifiers Escape
    wait_for_exit 30 || fail "the program did not end after Escape"
    [ "$exit_code" = "0" ] || fail "exit code $exit_code after Escape (expected 0)"
    grep -q 'scene/missing\.txt' "$work_dir/program.err" || fail "standard error does not name the missing file"
    ;;
  broken_shader)
    folder=$(prepare_working_folder "$here/fixtures/minimal")
    # A private copy of one shader file with a line that is no HLSL in front.
    rm "$folder/PostTone.fx"
    { echo 'this line is no shader code'; cat "$here/../../shaders/PostTone.fx"; } >"$folder/PostTone.fx"
    start_program "$binary" "$folder"
    check_box Error
    wait_for_exit 60 || fail "the program did not end after the \"Error\" box was answered"
    [ "$exit_code" = "1" ] || fail "exit code $exit_code after the \"Error\" box (expected 1: start-up failed)"
    grep -q '^glowmere: start-up failed in createFrameResources' "$work_dir/program.err" ||
      fail "standard error does not say where start-up failed"
    ;;
  signal_in_box)
    start_program "$binary" "$(prepare_working_folder "$here/fixtures/missing_child")"
    wait_for_box ERROR 240 >/dev/null || fail "no \"ERROR\" box was shown"
    kill -TERM "$program_pid"
    wait_for_exit 15 || fail "the program still runs 15 s after SIGTERM, with its box up"
    [ "$exit_code" = "143" ] || fail "exit code $exit_code after SIGTERM (expected 143: ended by the signal)"
    deadline=$((SECONDS + 15))
    while [ -n "$(box_id ERROR)" ]; do
      [ $SECONDS -lt $deadline ] || fail "the \"ERROR\" box stayed on the screen after the program ended"
      sleep 0.2
    done
    ;;
  *)
    fail "unknown case $case_name"
    ;;
esac
echo "PASS: $case_name"
