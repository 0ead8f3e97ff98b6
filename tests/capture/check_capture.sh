#!/usr/bin/env bash
# glowmere-capture's command line and its failures: wrong options exit 2 with a message and the
# usage, a folder that is no scene's exits 1 naming the failed start-up step, and a short capture
# of a fixture scene writes exactly the frames between the two times, named by frame number.
#   check_capture.sh <glowmere-capture> <fixture scene folder>
set -u
source "$(dirname "$0")/../support/scene_folder.sh"
capture=$(realpath "$1")
fixture=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# expect <exit code> <text the error output must hold> <arguments...>
expect() {
  local code=$1 text=$2; shift 2
  (cd "$work" && "$capture" "$@") >"$work/out" 2>"$work/err"
  local got=$?
  [ "$got" = "$code" ] || fail "glowmere-capture $*: exit $got, expected $code"
  grep -q -- "$text" "$work/err" || fail "glowmere-capture $*: no '$text' in: $(head -n 3 "$work/err")"
}

expect 2 "--to is needed" --from 1
expect 2 "--from comes after --to" --from 2 --to 1
expect 2 "--fps needs" --to 1 --fps 0
expect 2 "--size needs" --to 1 --size 640
expect 2 "--size needs" --to 1 --size 0x480
expect 2 "--to needs a time" --to soon
expect 2 "unknown option" --to 1 --loud
expect 2 "missing value" --to
expect 1 "start-up failed in" --to 0.1 --out "$work/none"
expect 2 "SCENE_DIR: Directory does not exist: $work/nowhere" "$work/nowhere" --to 1
expect 2 "unknown option or argument: extra" . --to 1 extra

# A fixture scene: frames 3 to 5 at 10 frames per second.
scene=$(prepare_working_folder "$fixture" "$work/scene_folder")
(cd "$scene" && "$capture" --from 0.3 --to 0.5 --fps 10 --size 64x48 --out "$work/frames") >"$work/out" 2>"$work/err" ||
  fail "the fixture capture failed: $(tail -n 3 "$work/err")"
listing=$(cd "$work/frames" 2>/dev/null && ls)
[ "$listing" = "$(printf 'frame_000003.png\nframe_000004.png\nframe_000005.png')" ] ||
  fail "frames written: $listing"
for frame in "$work"/frames/*.png; do
  [ "$(identify -format '%wx%h' "$frame")" = "64x48" ] || fail "$frame is not 64x48"
done

# The scene folder as an argument, from another folder: relative --out and --video paths are the
# start folder's, and the scene's own folder gets no output.
mkdir -p "$work/elsewhere"
(cd "$work/elsewhere" && "$capture" ../scene_folder --from 0.3 --to 0.3 --fps 10 --size 64x48 --out shots) \
  >"$work/out" 2>"$work/err" || fail "the capture of SCENE_DIR failed: $(tail -n 3 "$work/err")"
[ -f "$work/elsewhere/shots/frame_000003.png" ] || fail "SCENE_DIR with --out shots wrote: $(cd "$work" && find . -name 'frame_*' -newer "$work/frames")"
[ ! -e "$scene/shots" ] || fail "--out shots went into the scene's folder"
(cd "$work/elsewhere" && "$capture" ../scene_folder --to 0.1 --size 64x48 --silent --video clip.mkv --codec ffv1) \
  >"$work/out" 2>"$work/err" || fail "the video capture of SCENE_DIR failed: $(tail -n 3 "$work/err")"
[ -s "$work/elsewhere/clip.mkv" ] || fail "SCENE_DIR with --video clip.mkv wrote no $work/elsewhere/clip.mkv"
[ ! -e "$scene/clip.mkv" ] || fail "--video clip.mkv went into the scene's folder"

[ $failures -eq 0 ] && echo "PASS" || exit 1
