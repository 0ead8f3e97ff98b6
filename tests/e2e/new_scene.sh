#!/usr/bin/env bash
# End-to-end: glowmere-new writes a scene that holds only its own files (no shader files, no frame
# textures), and that scene is clean, plays and exports a video.
#   new_scene.sh <glowmere-new> folder
#   new_scene.sh <glowmere-new> check <glowmere-check>
#   new_scene.sh <glowmere-new> play <glowmere>
#   new_scene.sh <glowmere-new> video <glowmere-capture>
# folder: --help and --version answer with 0; a folder that is not empty, or a file, is refused with
#   2 and the reason, and nothing is written into it; a missing folder is made (parents included)
#   and every file written opens with a comment saying what it is.
# check: glowmere-check finds nothing (no error, no warning).
# play: the player plays it under Xvfb for several seconds without a fault, and Escape ends it with 0.
# video: glowmere-capture exports a few frames of it with its music into an MP4 file.
set -u
here=$(cd "$(dirname "$0")" && pwd)
new=$(realpath "$1")
case_name=$2
. "$here/xvfb_session.sh"

scene="$work_dir/parent/my scene"
make_scene() {
  "$new" "$scene" >"$work_dir/new.out" 2>"$work_dir/new.err" || fail "glowmere-new ended with $?: $(cat "$work_dir/new.err")"
}

case "$case_name" in
folder)
  "$new" --help | grep -q "glowmere-new" || fail "--help does not describe glowmere-new"
  "$new" --version | grep -q "^glowmere-new [0-9]" || fail "--version: $("$new" --version)"
  mkdir -p "$work_dir/full" && echo keep >"$work_dir/full/notes.txt"
  "$new" "$work_dir/full" 2>"$work_dir/err"; code=$?
  [ $code = 2 ] || fail "a folder that is not empty: exit code $code"
  grep -q "is not empty" "$work_dir/err" || fail "no reason for refusing a full folder: $(cat "$work_dir/err")"
  [ "$(ls "$work_dir/full")" = "notes.txt" ] || fail "glowmere-new wrote into a full folder: $(ls "$work_dir/full")"
  echo x >"$work_dir/file"
  "$new" "$work_dir/file" 2>"$work_dir/err"; code=$?
  [ $code = 2 ] && grep -q "is no folder" "$work_dir/err" || fail "a file as DIR: exit code $code, $(cat "$work_dir/err")"
  "$new" 2>/dev/null; code=$?
  [ $code = 2 ] || fail "no DIR: exit code $code"
  mkdir "$work_dir/empty" && "$new" "$work_dir/empty" >/dev/null || fail "an empty folder is refused"
  make_scene
  [ -f "$scene/scene/root.txt" ] || fail "no scene/root.txt in the made folder"
  ls "$scene"/*.fx "$scene/textures" >/dev/null 2>&1 && fail "the new scene holds shader files or frame textures"
  while IFS= read -r file; do
    case "$file" in
    *.wav) grep -q "ICMT" "$file" || fail "$file has no comment chunk" ;;
    *) head -c 2 "$file" | grep -q "^# " || fail "$file does not open with a comment line: $(head -n 1 "$file")" ;;
    esac
  done < <(find "$scene" -type f)
  cmp -s <(cd "$scene" && find . -type f -exec md5sum {} + | sort) \
    <(cd "$work_dir/empty" && find . -type f -exec md5sum {} + | sort) || fail "two new scenes differ"
  ;;
check)
  make_scene
  "$3" --json "$scene" >"$work_dir/check.json"; code=$?
  [ $code = 0 ] || fail "glowmere-check ended with $code: $(cat "$work_dir/check.json")"
  python3 -c 'import json,sys; sys.exit(json.load(open(sys.argv[1]))["findings"] != [])' "$work_dir/check.json" ||
    fail "glowmere-check finds something: $(cat "$work_dir/check.json")"
  ;;
play)
  make_scene
  binary=$(realpath "$3")
  start_xvfb
  (cd "$work_dir" && exec "$binary" "$scene" --size 320x240) >"$work_dir/program.out" 2>"$work_dir/program.err" &
  program_pid=$!
  window=$(wait_for_window '^Glowmere \[' 180) || fail "no window"
  play_for "$window" 4 6
  fail_on_faults
  end_with_escape "$window"
  ;;
video)
  make_scene
  (cd "$scene" && DISPLAY= "$3" --from 0 --to 0.5 --fps 10 --size 320x240 --video "$work_dir/new.mp4") \
    >"$work_dir/capture.out" 2>&1 || fail "glowmere-capture ended with $?: $(tail -n 5 "$work_dir/capture.out")"
  frames=$(ffprobe -v error -select_streams v:0 -count_frames -show_entries stream=nb_read_frames -of csv=p=0 "$work_dir/new.mp4")
  [ "$frames" = "6" ] || fail "the video holds $frames frames, not 6"
  audio=$(ffprobe -v error -select_streams a -show_entries stream=codec_type -of csv=p=0 "$work_dir/new.mp4")
  [ "$audio" = "audio" ] || fail "the video has no sound track"
  ;;
*) fail "unknown case $case_name" ;;
esac
echo "PASS: new scene $case_name"
