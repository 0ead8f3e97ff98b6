#!/usr/bin/env bash
# End-to-end: the build installed into a temporary prefix, which is then moved elsewhere (an
# installation is relocatable). Nothing installed names a path of the build or of the prefix; the
# installed glowmere-check, started in an empty folder, checks the installed demo clean with the
# installed shader files and frame textures; the installed player plays the installed demo under
# Xvfb for several seconds without a fault and ends with 0 on Escape.
#   installed.sh <cmake> <build folder>
set -u
here=$(cd "$(dirname "$0")" && pwd)
cmake=$1
build=$(realpath "$2")
. "$here/xvfb_session.sh"

"$cmake" --install "$build" --prefix "$work_dir/prefix" >"$work_dir/install.log" 2>&1 ||
  fail "cmake --install failed: $(tail -n 20 "$work_dir/install.log")"
mv "$work_dir/prefix" "$work_dir/moved"
prefix="$work_dir/moved"
data="$prefix/share/glowmere"

for program in glowmere glowmere-check glowmere-inspect glowmere-capture; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is not installed"
  # Only system libraries, found where the system keeps them: no run path into the build.
  ! readelf -d "$prefix/bin/$program" | grep -q -E 'RPATH|RUNPATH' || fail "bin/$program has a run path"
done
for file in "$here"/../../shaders/*.fx; do
  cmp -s "$file" "$data/$(basename "$file")" || fail "share/glowmere lacks $(basename "$file")"
done
[ -f "$data/textures/halo.png" ] && [ -f "$data/demo/scene/root.txt" ] || fail "the data or the demo is missing"
! ls "$data"/demo/*.fx "$data"/demo/textures/halo.png >/dev/null 2>&1 || fail "the demo carries program data"
! grep -r -I -l -F -e "$build" -e "$work_dir/prefix" "$prefix" >"$work_dir/named" ||
  fail "installed files name the build or the prefix: $(head -n 3 "$work_dir/named")"

mkdir "$work_dir/empty"
(cd "$work_dir/empty" && "$prefix/bin/glowmere-check" "$data/demo") >"$work_dir/check.out" 2>&1 ||
  fail "the installed glowmere-check fails on the installed demo: $(cat "$work_dir/check.out")"
summary=$(tail -n 1 "$work_dir/check.out")
[ "$summary" = "shader files and frame textures: 24 from the program's data ($data)" ] ||
  fail "the demo does not take its shader files and frame textures from the moved data: $summary"
! grep -q ': error: ' "$work_dir/check.out" || fail "the demo has errors: $(cat "$work_dir/check.out")"

start_xvfb
(cd "$work_dir/empty" && exec "$prefix/bin/glowmere" "$data/demo") >"$work_dir/program.out" 2>"$work_dir/program.err" &
program_pid=$!
window=$(wait_for_window '^Glowmere \[' 180) || fail "no window"
play_for "$window" 3 5
fail_on_faults
end_with_escape "$window"
echo "PASS: installed and moved ($summary)"
