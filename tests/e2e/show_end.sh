#!/usr/bin/env bash
# End-to-end: the player's show mode (--end) under Xvfb ends the player by itself, as Escape does.
#   show_end.sh <program> time|music|watch|no_music|from_past_music
# time:            --end 1 on a scene without music: the window shows, then the player ends with 0.
# watch:           --end 2 in the authoring mode ends it too.
# music:           a plain --end with a 2.5-second music file: the player plays it out, then ends with 0.
# no_music:        a plain --end on a scene whose music cannot be decoded: exit 2 and the reason.
# from_past_music: a plain --end with --from past the music's end: exit 2 and the reason.
set -u
here=$(cd "$(dirname "$0")" && pwd)
binary=$(realpath "$1")
case_name=$2
. "$here/xvfb_session.sh"

folder=$(prepare_working_folder "$here/fixtures/minimal")
# music_file <seconds>: a quiet tone of that length as the scene's music.
music_file() {
  mkdir -p "$folder/sound"
  python3 - "$folder/sound/short.wav" "$1" <<'PY'
import math, struct, sys, wave
with wave.open(sys.argv[1], "wb") as out:
    out.setnchannels(2); out.setsampwidth(2); out.setframerate(44100)
    frames = bytearray()
    for i in range(int(44100 * float(sys.argv[2]))):
        value = int(2000 * math.sin(2 * math.pi * 330 * i / 44100))
        frames += struct.pack("<hh", value, value)
    out.writeframes(bytes(frames))
PY
  printf '%s\n' "mp3 sound/short.wav" "s J 0 0 0 0 0" >"$folder/general/soundcolor.txt"
}

start_xvfb
# play <arguments...>: starts the player in the scene's folder.
play() {
  (cd "$folder" && exec "$binary" --size 320x240 "$@") >"$work_dir/program.out" 2>"$work_dir/program.err" &
  program_pid=$!
}

# ends_by_itself <seconds at least> <arguments...>: the window shows, and the player ends with 0
# without a key or a signal, no sooner than the given seconds after its window showed.
ends_by_itself() {
  local least=$1
  shift
  play "$@"
  wait_for_window '^Glowmere \[' 180 >/dev/null || fail "no window (exit code $(wait "$program_pid"; echo $?))"
  local shown=$SECONDS
  wait_for_exit 120 || fail "the player did not end by itself"
  [ "$exit_code" = "0" ] || fail "exit code $exit_code, expected 0"
  [ $((SECONDS - shown)) -ge "$least" ] || fail "ended $((SECONDS - shown)) s after its window showed"
}

# refused <text> <arguments...>: the player ends with 2 and says the text on standard error.
refused() {
  local text=$1
  shift
  play "$@"
  wait_for_exit 180 || fail "the player still runs"
  [ "$exit_code" = "2" ] || fail "exit code $exit_code, expected 2"
  grep -qF -- "$text" "$work_dir/program.err" || fail "standard error lacks: $text"
}

case $case_name in
  time) ends_by_itself 0 --end 1 ;;
  watch) ends_by_itself 0 --watch --end 2 ;;
  music)
    music_file 2.5
    # The music starts with the scene, at the end of start-up: 2.5 s of it are not over at once.
    ends_by_itself 2 --end ;;
  no_music) refused "give the end's time, --end S" --end ;;
  from_past_music)
    music_file 1
    refused "--end: the music ends at 1 s, not after --from 5 s" --end --from 5 ;;
  *) fail "no case $case_name" ;;
esac
echo "PASS: $case_name"
