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

# Several seconds of play, counted in frames drawn (the software renderer is slow).
play_for "$window" 4 8
polys=$(printf '%s' "$last_title" | sed -n 's/.* \([0-9][0-9]*\) polys\].*/\1/p')
[ -n "$polys" ] && [ "$polys" -gt 1000 ] || fail "the title counts too few polygons: $last_title"

# The scene, its meshes, textures and music all load: no fault is reported.
fail_on_faults
end_with_escape "$window"
echo "PASS: demo ($polys polys)"
