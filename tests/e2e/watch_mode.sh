#!/usr/bin/env bash
# End-to-end: the player's authoring mode (--watch) under Xvfb, on a copy of a fixture scene.
#   watch_mode.sh <program> reload|shader|pause|keys
# reload: a changed light colour shows within 2 s, and a mistake in a scene file goes to standard
#         error and the title (no box), with the place it stands.
# shader: a shader file that does not compile keeps the picture and puts the compiler's message on
#         standard error; fixing it brings the effects back.
# pause:  Space holds picture, scene time and music; Space again plays on.
# keys:   Right jumps 5 s forward, Left 5 s back, Home restarts (read from the title's scene time).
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
reloads_at_least() { [ "$(grep -c "The scene was reloaded at" "$work_dir/program.err")" -ge "$1" ]; }
time_at_least() { awk -v t="$(scene_time)" -v limit="$1" 'BEGIN { exit !(t != "" && t >= limit) }'; }
time_below() { awk -v t="$(scene_time)" -v limit="$1" 'BEGIN { exit !(t != "" && t < limit) }'; }
# wait_for_error <text> <seconds>: standard error holds the text within the time.
wait_for_error() {
  local deadline=$((SECONDS + $2))
  until grep -qF -- "$1" "$work_dir/program.err"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}
# wait_for_time <seconds>: the scene has reached that time.
wait_for_time() {
  local deadline=$((SECONDS + 120))
  until awk -v t="$(scene_time)" -v want="$1" 'BEGIN { exit !(t != "" && t + 0 >= want) }'; do
    [ $SECONDS -lt $deadline ] || fail "the scene did not reach $1 s (title: $(title))"
    sleep 0.2
  done
}
quit() {
  xdotool key --window "$window" Escape
  wait_for_exit 60 || fail "the program did not end after Escape"
  [ "$exit_code" = "0" ] || fail "exit code $exit_code after Escape"
}

wait_for_time 1
[ -n "$(scene_time)" ] || fail "the title shows no scene time: $(title)"

case "$case_name" in
reload)
  shot before
  # The spot light turns red: written in place, as an editor that saves by rewriting does.
  sed -i 's/^s J 0 1 1 1 1$/s J 0 1 0 0 1/' "$folder/scene/spot_spec.txt"
  changed_at=$(date +%s.%N)
  while :; do
    shot after
    differs "$work_dir/before.png" "$work_dir/after.png" && break
    awk -v a="$changed_at" -v b="$(date +%s.%N)" 'BEGIN { exit !(b - a > 2) }' &&
      fail "the new colour did not show within 2 s"
  done
  # sed -i writes a new file and renames it over the old one: one save, one reload.
  sleep 1
  reloads=$(grep -c "The scene was reloaded at" "$work_dir/program.err")
  [ "$reloads" = 1 ] || fail "one save gave $reloads reloads"
  # Red light: the lit ground is red, not white.
  read -r red green < <(convert "$work_dir/after.png" -resize 1x1\! -format '%[fx:int(255*r)] %[fx:int(255*g)]' info:)
  [ "$red" -gt $((green + 10)) ] || fail "the picture is not lit red (r $red, g $green)"
  before_time=$(scene_time)
  # A misspelt keyword: reported with its place on standard error and in the title, no box.
  printf '%s\n' "child scene/eye.txt" "chidl scene/ground.txt" "child scene/box.txt" "child scene/spot.txt" \
    >"$folder/scene/root.txt"
  wait_for_error "scene/root.txt:2: error:" 5 || fail "the mistake was not reported on standard error"
  eventually 5 "the title does not show the mistake" title_shows "scene/root.txt:2"
  grep -q "The scene was reloaded at" "$work_dir/program.err" || fail "no reload was reported"
  # The reload kept the author's place in the scene.
  awk -v a="$before_time" -v b="$(scene_time)" 'BEGIN { exit !(b >= a) }' ||
    fail "the scene went back from $before_time s to $(scene_time) s"
  # Mended, the note leaves the title.
  sed -i 's/^chidl/child/' "$folder/scene/root.txt"
  eventually 5 "the title still shows the mended mistake" title_lacks "scene/root.txt"
  ;;
shader)
  shot before
  # The tone mapping's shader file, replaced by a copy with a syntax error.
  cp --remove-destination "$(readlink -f "$folder/PostTone.fx")" "$folder/PostTone.fx"
  echo "this is not HLSL" >>"$folder/PostTone.fx"
  wait_for_error "do not compile; the previous effects go on" 30 || fail "the broken shader was not reported"
  grep -q "PostTone.fx" "$work_dir/program.err" || fail "the compiler's message does not name the file"
  eventually 5 "the title does not say so" title_shows "do not compile"
  sleep 1
  shot broken
  # Still drawing the scene with the previous effects: the box has moved on, the picture is lit.
  differs "$work_dir/before.png" "$work_dir/broken.png" || fail "the picture stopped"
  mean=$(convert "$work_dir/broken.png" -colorspace Gray -format '%[fx:int(255*mean)]' info:)
  [ "$mean" -gt 10 ] || fail "the picture went dark ($mean)"
  sed -i '$d' "$folder/PostTone.fx"
  eventually 30 "the mended shader was not taken" reloads_at_least 1
  eventually 5 "the title still says the shaders do not compile" title_lacks "do not compile"
  ;;
pause)
  xdotool key --window "$window" space
  wait_for_error "Paused at" 10 || fail "Space did not pause"
  sleep 0.5
  shot held1
  held_time=$(scene_time)
  sleep 1
  shot held2
  [ "$(scene_time)" = "$held_time" ] || fail "the scene time ran on while paused ($held_time, then $(scene_time))"
  differs "$work_dir/held1.png" "$work_dir/held2.png" && fail "the picture changed while paused"
  xdotool key --window "$window" space
  wait_for_error "Playing on from" 10 || fail "Space did not play on"
  paused_music=$(sed -n 's/^Paused at .* (music at \([0-9.-]*\) s)\.$/\1/p' "$work_dir/program.err")
  resumed_music=$(sed -n 's/^Playing on from .* (music at \([0-9.-]*\) s)\.$/\1/p' "$work_dir/program.err")
  echo "music at $paused_music s when paused, $resumed_music s when played on"
  awk -v a="$paused_music" -v b="$resumed_music" 'BEGIN { exit !(a > 0 && b - a < 0.1 && a - b < 0.1) }' ||
    fail "the music did not stand still ($paused_music s, then $resumed_music s)"
  sleep 1.5
  shot playing
  differs "$work_dir/held2.png" "$work_dir/playing.png" || fail "the picture stands still after playing on"
  ;;
keys)
  wait_for_time 2
  at=$(scene_time)
  xdotool key --window "$window" Right
  # Sooner than the 5 s the scene would take to play there.
  eventually 4 "Right did not jump forward from $at s" time_at_least "$(awk -v t="$at" 'BEGIN { print t + 5 }')"
  at=$(scene_time)
  xdotool key --window "$window" Left
  # Back 5 s (and on by however long the jump and the next frames took).
  eventually 30 "Left did not jump back from $at s" time_below "$(awk -v t="$at" 'BEGIN { print t - 3 }')"
  wait_for_time 4
  xdotool key --window "$window" Home
  eventually 30 "Home did not restart" time_below 2
  ;;
*)
  fail "unknown case $case_name"
  ;;
esac
quit
echo "--- program stderr:"; tail -n 30 "$work_dir/program.err"
