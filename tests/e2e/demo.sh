#!/usr/bin/env bash
# End-to-end: the demo, in the working directory scripts/run plays it in, under Xvfb. It plays for
# several seconds without reporting a fault, its title counts polygons, and Escape ends it with 0.
#   demo.sh <program> <demo folder>
set -u
here=$(cd "$(dirname "$0")" && pwd)
binary=$(realpath "$1")
demo=$(realpath "$2")
. "$here/xvfb_session.sh"

start_xvfb
start_program "$binary" "$demo"
window=$(wait_for_window '^Glowmere \[' 180) || fail "no window"

title() { xprop -id "$window" WM_NAME; }
# Several seconds of play, counted in frames drawn (the software renderer is slow).
deadline=$((SECONDS + 300))
changes=0
last=$(title)
while [ $changes -lt 4 ] || [ $SECONDS -lt 8 ]; do
  [ $SECONDS -lt $deadline ] || fail "the title stopped changing: $last"
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended while playing"
  now=$(title)
  [ "$now" != "$last" ] && { changes=$((changes + 1)); last=$now; }
  sleep 0.2
done
polys=$(title | sed -n 's/.* \([0-9][0-9]*\) polys\].*/\1/p')
[ -n "$polys" ] && [ "$polys" -gt 1000 ] || fail "the title counts too few polygons: $(title)"

# The scene, its meshes, textures, shader files and music all load: no fault is reported. (A
# machine without a sound card has ALSA complain and the music mixed into a silent output: the
# loudness still follows the music, so that is no fault of the demo.)
faults=$(grep -v -E '^ALSA lib |sound is mixed into a silent output' "$work_dir/program.err" |
  grep -E -i 'error|cannot|no such file|not played|failed')
[ -z "$faults" ] || fail "the program reported a fault: $(printf '%s' "$faults" | head -n 5)"

xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
xdotool key --clearmodifiers Escape
wait_for_exit 60 || fail "the program did not end after Escape"
[ "$exit_code" = "0" ] || fail "exit code $exit_code after Escape"
echo "PASS: demo ($polys polys)"
