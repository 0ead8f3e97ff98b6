#!/usr/bin/env bash
# The program's window under Xvfb: title and class, the ways the program ends (Escape, closing the
# window, SIGTERM and SIGINT, a folder that is no scene's), and a resize that the picture follows.
# usage: window_lifecycle.sh <glowmere binary> <case>
set -u
here=$(cd "$(dirname "$0")" && pwd)
binary=$(realpath "$1")
case_name=$2
. "$here/xvfb_session.sh"

title_regex='^Glowmere \[ [0-9.inf]+ fps - [0-9.]+ ms - [0-9]+ polys\]'

# The resize case plays a still, lit scene (ground, box, spot light, a fixed eye), whose picture
# shows whether it follows the window's new size; the others an empty scene.
fixture="$here/fixtures/minimal"
[ "$case_name" = resize ] && fixture="$here/../fixtures/lit_scene"

start_xvfb

# A folder that holds no scene: start-up fails, the program ends with code 1 and says what the
# folder lacks and how to name a scene's folder.
if [ "$case_name" = not_a_scene ]; then
  mkdir -p "$work_dir/empty"
  start_program "$binary" "$work_dir/empty"
  wait_for_exit 120 || fail "the program still runs in a folder without a scene"
  [ "$exit_code" = "1" ] || fail "exit code $exit_code in a folder without a scene (expected 1)"
  grep -q "^glowmere: start-up failed in " "$work_dir/program.err" || fail "standard error does not say start-up failed"
  grep -q "$work_dir/empty is not a scene's folder: it has no scene/root.txt" "$work_dir/program.err" ||
    fail "standard error does not say what the folder lacks"
  grep -q "glowmere SCENE_DIR" "$work_dir/program.err" || fail "standard error does not name the SCENE_DIR argument"
  echo "PASS: $case_name"
  exit 0
fi

# SIGINT reaches a program in the background only when it starts with the signal's own action (a
# shell without job control starts background jobs with SIGINT ignored, which the program keeps).
if [ "$case_name" = interrupt ]; then
  printf '#!/bin/sh\nexec env --default-signal=INT "%s" "$@"\n' "$binary" >"$work_dir/player"
  chmod +x "$work_dir/player"
  binary="$work_dir/player"
fi

start_program "$binary" "$(prepare_working_folder "$fixture")"
window=$(wait_for_window "$title_regex" 120) || fail "no window titled with the frame statistics"

expect_exit_code() {
  wait_for_exit 15 || fail "the program did not end after $1"
  [ "$exit_code" = "${2:-0}" ] || fail "exit code $exit_code after $1 (expected ${2:-0})"
}

# wait_for_new_frames <count> <seconds>: waits until the title (the frame statistics) has changed
# <count> times.
wait_for_new_frames() {
  local deadline=$((SECONDS + $2)) last changes=0 now
  last=$(xprop -id "$window" WM_NAME)
  while [ $changes -lt "$1" ]; do
    [ $SECONDS -lt $deadline ] || fail "the title stopped changing: $last"
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended"
    now=$(xprop -id "$window" WM_NAME)
    [ "$now" != "$last" ] && { changes=$((changes + 1)); last=$now; }
    sleep 0.2
  done
}

# rmse <picture> <picture>: the root mean square difference of two pictures of one size, 0 to 1.
rmse() {
  compare -metric RMSE "$1" "$2" null: 2>&1 | sed -n 's/.*(\([0-9.e+-]*\)).*/\1/p'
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
    # The program restarted itself once with huge pages for its large blocks.
    tr '\0' '\n' <"/proc/$program_pid/environ" | grep -q '^GLIBC_TUNABLES=.*glibc.malloc.hugetlb=1' ||
      fail "the program runs without the allocator's huge-page setting"
    [ "$(cat "/proc/$program_pid/comm")" = glowmere ] || fail "the process is named $(cat "/proc/$program_pid/comm")"
    # What the program writes for a debugger stays off a plain run's terminal.
    ! grep -qx 'here' "$work_dir/program.err" || fail "the debugger output \"here\" went to standard error"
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
  terminate | interrupt)
    # A stop signal while playing: the program cleans up and ends by that signal.
    signal=TERM code=143
    [ "$case_name" = interrupt ] && { signal=INT code=130; }
    wait_for_new_frames 2 120
    kill -"$signal" "$program_pid"
    expect_exit_code "SIG$signal" "$code"
    ! grep -qE 'GL error|Sanitizer|glowmere: ' "$work_dir/program.err" || fail "messages after SIG$signal"
    ;;
  other_keys)
    press a space Return F1 Left
    sleep 1
    kill -0 "$program_pid" 2>/dev/null || fail "a key other than Escape ended the program"
    press Escape
    expect_exit_code "Escape"
    ;;
  resize)
    # The picture at the first size (4:3), then at a wide one (8:3). The view keeps its vertical
    # field of view and widens with the window: a program that resized shows the old picture,
    # scaled to the new height, in the middle of the new one, with more of the scene beside it. One
    # that drew on at the old size would show the old picture squeezed to the new shape.
    wait_for_new_frames 2 240
    import -window "$window" "$work_dir/before.png" || fail "cannot take a screenshot"
    xdotool windowsize --sync "$window" 640 240 2>/dev/null || xdotool windowsize "$window" 640 240
    wait_for_new_frames 2 240
    size=$(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
    [ "$size" = "640x240" ] || fail "window is $size after resizing to 640x240"
    import -window "$window" "$work_dir/after.png" || fail "cannot take a screenshot"
    [ "$(identify -format '%wx%h' "$work_dir/after.png")" = "640x240" ] || fail "the screenshot is not 640x240"
    convert "$work_dir/after.png" -crop 320x240+160+0 +repage "$work_dir/middle.png"
    convert "$work_dir/before.png" -resize 320x240! "$work_dir/scaled.png"
    convert "$work_dir/before.png" -resize 640x240! "$work_dir/squeezed.png"
    widened=$(rmse "$work_dir/middle.png" "$work_dir/scaled.png")
    squeezed=$(rmse "$work_dir/after.png" "$work_dir/squeezed.png")
    echo "difference of the middle from the old picture scaled $widened; of the whole from it squeezed $squeezed"
    awk -v w="$widened" -v s="$squeezed" 'BEGIN { exit !(w < 0.08 && 2 * w < s) }' ||
      fail "the picture did not follow the new size (differences: widened view $widened, squeezed picture $squeezed)"
    press Escape
    expect_exit_code "Escape after a resize"
    ;;
  *)
    fail "unknown case $case_name"
    ;;
esac
echo "PASS: $case_name"
