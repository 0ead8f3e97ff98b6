#!/usr/bin/env bash
# End-to-end: the sound device fails while the music plays (SDL's disk output writing into
# /dev/full fails at its first block, as an unplugged device would). The program says so once and
# goes on drawing on the wall clock; Escape ends it with 0.
#   sound_device_loss.sh <program> <demo folder>
set -u
here=$(cd "$(dirname "$0")" && pwd)
binary=$(realpath "$1")
demo=$(realpath "$2")
. "$here/xvfb_session.sh"

folder=$(prepare_working_folder "$here/fixtures/minimal")
mkdir -p "$folder/sound"
ln -s "$demo/sound/Default_Track.mp3" "$folder/sound/Default_Track.mp3"

start_xvfb
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/full
start_program "$binary" "$folder"
window=$(wait_for_window '^Glowmere \[' 120) || fail "no window"

deadline=$((SECONDS + 30))
until grep -q "The sound device was lost" "$work_dir/program.err"; do
  [ $SECONDS -lt $deadline ] || fail "the loss of the sound device was not noticed"
  sleep 0.2
done
# The picture goes on: the title (frame rate and time) keeps changing for several seconds.
title() { xprop -id "$window" WM_NAME; }
lost=$SECONDS
changes=0
last=$(title)
until [ $changes -ge 4 ] && [ $SECONDS -ge $((lost + 6)) ]; do
  [ $SECONDS -lt $((lost + 120)) ] || fail "the title stopped changing: $last"
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended while playing"
  now=$(title)
  [ "$now" != "$last" ] && { changes=$((changes + 1)); last=$now; }
  sleep 0.2
done
[ "$(grep -c "sound device was lost" "$work_dir/program.err")" = "1" ] || fail "the loss was not said once"

xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
xdotool key --clearmodifiers Escape
wait_for_exit 60 || fail "the program did not end after Escape"
[ "$exit_code" = "0" ] || fail "exit code $exit_code after Escape"
echo "PASS: the picture went on without the sound device ($changes title changes)"
