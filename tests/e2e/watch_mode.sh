#!/usr/bin/env bash
# End-to-end: the player's authoring mode (--watch) under Xvfb, on a copy of a fixture scene.
#   watch_mode.sh <program> reload|shader|pause|keys
# reload: a changed light colour is reloaded once and lights the picture red, and a mistake in a
#         scene file goes to standard error and the title (no box), with the place it stands.
# shader: a shader file that does not compile keeps the picture and puts the compiler's message on
#         standard error; fixing it brings the effects back.
# pause:  Space holds picture, scene time and music; Space again plays on.
# keys:   Right jumps 5 s forward, Left 5 s back, Home restarts, the music with them.
# Every step waits for the program's own report on standard error, or for the title or the
# picture to show the change, with a generous deadline: on a loaded machine a frame may take a
# second and more, so nothing is expected within a set time.
set -u
here=$(cd "$(dirname "$0")" && pwd)
binary=$(realpath "$1")
case_name=$2
. "$here/xvfb_session.sh"

size=320x240
folder=$(prepare_working_folder "$here/../fixtures/lit_scene")
printf '%s\n' "child scene/eye.txt" "child scene/ground.txt" "child scene/box.txt" "child scene/spot.txt" \
  >"$folder/scene/root.txt"
# The box slides along x for 60 s, so that the picture changes with the scene time.
printf '%s\n' "SPEC NODE scene/box_spec.txt" "t J 0 -6 1 0" "t I 60 6 1 0" "t J 1000 6 1 0" "scale J 0 2" \
  >"$folder/scene/box.txt"
# A quiet tone, so that there is music to hold and play on.
mkdir -p "$folder/sound"
python3 - "$folder/sound/tone.wav" <<'PY'
import math, struct, sys, wave
with wave.open(sys.argv[1], "wb") as out:
    out.setnchannels(2); out.setsampwidth(2); out.setframerate(44100)
    frames = bytearray()
    for i in range(44100 * 90):
        value = int(3000 * math.sin(2 * math.pi * 220 * i / 44100))
        frames += struct.pack("<hh", value, value)
    out.writeframes(bytes(frames))
PY
echo "mp3 sound/tone.wav" >"$folder/general/soundcolor.txt"

start_xvfb
(cd "$folder" && exec "$binary" --watch --size "$size") >"$work_dir/program.out" 2>"$work_dir/program.err" &
program_pid=$!
window=$(wait_for_window '^Glowmere \[' 180) || fail "no window"

# How long any one step may take: far more than it takes on a quiet machine.
patience=120

title() { xdotool getwindowname "$window"; }
# The scene time the title shows, in seconds.
scene_time() { title | sed -n 's/.*polys\] \([0-9.]*\) s.*/\1/p'; }
shot() { import -window "$window" "$work_dir/$1.png" || fail "cannot take a screenshot"; }
difference() { compare -metric RMSE "$1" "$2" null: 2>&1 | sed -n 's/.*(\([0-9.e-]*\)).*/\1/p'; }
differs() { awk -v d="$(difference "$1" "$2")" 'BEGIN { exit !(d > 0.01) }'; }
# eventually <seconds> <what failed> <command...>: runs the command until it succeeds, for at most
# the time.
eventually() {
  local deadline=$((SECONDS + $1)) failure=$2
  shift 2
  until "$@"; do
    [ $SECONDS -lt $deadline ] || fail "$failure (title: $(title))"
    sleep 0.2
  done
}
title_shows() { title | grep -qF -- "$1"; }
title_lacks() { ! title_shows "$1"; }
reloads() { grep -c "The scene was reloaded at" "$work_dir/program.err"; }
reloads_at_least() { [ "$(reloads)" -ge "$1" ]; }
time_is() { [ "$(scene_time)" = "$1" ]; }
time_at_least() { awk -v t="$(scene_time)" -v limit="$1" 'BEGIN { exit !(t != "" && t >= limit) }'; }
time_below() { awk -v t="$(scene_time)" -v limit="$1" 'BEGIN { exit !(t != "" && t < limit) }'; }
# wait_for_error <text> [<count>]: standard error holds the text (on that many lines) within the
# patience.
wait_for_error() {
  local deadline=$((SECONDS + patience))
  until [ "$(grep -cF -- "$1" "$work_dir/program.err")" -ge "${2:-1}" ]; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}
# wait_for_time <seconds>: the scene has reached that time.
wait_for_time() { eventually $patience "the scene did not reach $1 s" time_at_least "$1"; }
# shot_differs <name> <earlier shot>: takes the shot and tells whether it differs from the earlier one.
shot_differs() { shot "$1" && differs "$work_dir/$2.png" "$work_dir/$1.png"; }
# lit_red <name>: takes the shot and tells whether the lit ground is red rather than white.
lit_red() {
  shot "$1"
  read -r red green < <(convert "$work_dir/$1.png" -resize 1x1\! -format '%[fx:int(255*r)] %[fx:int(255*g)]' info:)
  echo "picture: red $red, green $green"
  [ "$red" -gt $((green + 10)) ]
}
# near <a> <b> <tolerance>: the two numbers lie within the tolerance of each other.
near() { awk -v a="$1" -v b="$2" -v d="$3" 'BEGIN { exit !(a - b <= d && b - a <= d) }'; }
# last_jump: "from to music" of the last "Jumped from F s to T s (music at M s)." report.
last_jump() {
  sed -n 's/^Jumped from \([0-9.]*\) s to \([0-9.]*\) s (music at \([0-9.-]*\) s)\.$/\1 \2 \3/p' \
    "$work_dir/program.err" | tail -n 1
}
# press_and_jump <key> <jumps before>: presses the key, waits for its jump to be reported and sets
# from, to and music from the report. The music is set to the time the scene jumped to (a block or
# two may have played since).
press_and_jump() {
  xdotool key --window "$window" "$1"
  wait_for_error "Jumped from" $(($2 + 1)) || fail "$1 did not jump"
  read -r from to music < <(last_jump)
  echo "$1: from $from s to $to s, music at $music s"
  near "$music" "$to" 0.25 || fail "$1 jumped to $to s but the music to $music s"
}
quit() {
  xdotool key --window "$window" Escape
  wait_for_exit $patience || fail "the program did not end after Escape"
  [ "$exit_code" = "0" ] || fail "exit code $exit_code after Escape"
}

wait_for_time 1
[ -n "$(scene_time)" ] || fail "the title shows no scene time: $(title)"

case "$case_name" in
reload)
  # The spot light turns red. Written beside the file under a hidden name and renamed over it, as
  # many editors save: hidden files are not followed, so the save is one change and one reload.
  sed 's/^s J 0 1 1 1 1$/s J 0 1 0 0 1/' "$folder/scene/spot_spec.txt" >"$folder/scene/.spot_spec.txt.new"
  mv "$folder/scene/.spot_spec.txt.new" "$folder/scene/spot_spec.txt"
  wait_for_error "The scene was reloaded at" || fail "the changed light was not reloaded"
  grep "The scene was reloaded at" "$work_dir/program.err"
  # Red light: the lit ground is red, not white.
  eventually $patience "the picture is not lit red" lit_red after
  # Longer than the longest wait for a save to settle: a second reload would have come by now.
  sleep 3
  [ "$(reloads)" = 1 ] || fail "one save gave $(reloads) reloads"
  before_time=$(scene_time)
  # A misspelt keyword: reported with its place on standard error and in the title, no box.
  printf '%s\n' "child scene/eye.txt" "chidl scene/ground.txt" "child scene/box.txt" "child scene/spot.txt" \
    >"$folder/scene/root.txt"
  wait_for_error "scene/root.txt:2: error:" || fail "the mistake was not reported on standard error"
  eventually $patience "the title does not show the mistake" title_shows "scene/root.txt:2"
  # The reload kept the author's place in the scene.
  awk -v a="$before_time" -v b="$(scene_time)" 'BEGIN { exit !(b >= a) }' ||
    fail "the scene went back from $before_time s to $(scene_time) s"
  # Mended, the note leaves the title.
  sed -i 's/^chidl/child/' "$folder/scene/root.txt"
  eventually $patience "the title still shows the mended mistake" title_lacks "scene/root.txt"
  ;;
shader)
  shot before
  # The tone mapping's shader file, replaced by a copy with a syntax error.
  cp --remove-destination "$(readlink -f "$folder/PostTone.fx")" "$folder/PostTone.fx"
  echo "this is not HLSL" >>"$folder/PostTone.fx"
  wait_for_error "do not compile; the previous effects go on" || fail "the broken shader was not reported"
  grep -q "PostTone.fx" "$work_dir/program.err" || fail "the compiler's message does not name the file"
  eventually $patience "the title does not say so" title_shows "do not compile"
  # Still drawing the scene with the previous effects: the box moves on, the picture is lit.
  eventually $patience "the picture stopped" shot_differs broken before
  mean=$(convert "$work_dir/broken.png" -colorspace Gray -format '%[fx:int(255*mean)]' info:)
  [ "$mean" -gt 10 ] || fail "the picture went dark ($mean)"
  sed -i '$d' "$folder/PostTone.fx"
  eventually $patience "the mended shader was not taken" reloads_at_least 1
  eventually $patience "the title still says the shaders do not compile" title_lacks "do not compile"
  ;;
pause)
  xdotool key --window "$window" space
  wait_for_error "Paused at" || fail "Space did not pause"
  paused_at=$(sed -n 's/^Paused at \([0-9.]*\) s .*/\1/p' "$work_dir/program.err")
  # Held, every frame is drawn at the paused time: once the title shows it, so does the picture.
  eventually $patience "the title does not come to the paused time $paused_at s" time_is "$paused_at"
  shot held1
  sleep 2
  shot held2
  time_is "$paused_at" || fail "the scene time ran on while paused ($paused_at, then $(scene_time))"
  differs "$work_dir/held1.png" "$work_dir/held2.png" && fail "the picture changed while paused"
  xdotool key --window "$window" space
  wait_for_error "Playing on from" || fail "Space did not play on"
  paused_music=$(sed -n 's/^Paused at .* (music at \([0-9.-]*\) s)\.$/\1/p' "$work_dir/program.err")
  resumed_music=$(sed -n 's/^Playing on from .* (music at \([0-9.-]*\) s)\.$/\1/p' "$work_dir/program.err")
  echo "music at $paused_music s when paused, $resumed_music s when played on"
  awk -v a="$paused_music" 'BEGIN { exit !(a > 0) }' || fail "no music played before the pause ($paused_music s)"
  near "$paused_music" "$resumed_music" 0.1 || fail "the music did not stand still ($paused_music s, then $resumed_music s)"
  eventually $patience "the picture stands still after playing on" shot_differs playing held2
  ;;
keys)
  wait_for_time 2
  at=$(scene_time)
  press_and_jump Right 0
  # From the frame the key found (no earlier than the one the title showed before) 5 s on.
  awk -v at="$at" -v f="$from" 'BEGIN { exit !(f >= at) }' || fail "Right jumped from $from s, before $at s"
  near "$to" "$(awk -v f="$from" 'BEGIN { print f + 5 }')" 0.011 || fail "Right jumped from $from s to $to s"
  eventually $patience "the title does not show the jump to $to s" time_at_least "$(awk -v t="$to" 'BEGIN { print t - 0.1 }')"
  press_and_jump Left 1
  near "$to" "$(awk -v f="$from" 'BEGIN { print f - 5 }')" 0.011 || fail "Left jumped from $from s to $to s"
  # The scene plays on from 5 s before: the title shows a time before the jump's for 5 s.
  eventually $patience "Left did not jump back from $from s" time_below "$from"
  wait_for_time 5
  press_and_jump Home 2
  [ "$to" = "0.00" ] || fail "Home jumped to $to s"
  eventually $patience "Home did not restart from $from s" time_below "$from"
  ;;
*)
  fail "unknown case $case_name"
  ;;
esac
quit
echo "--- program stderr:"; tail -n 30 "$work_dir/program.err"
