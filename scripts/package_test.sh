#!/usr/bin/env bash
# The Debian package as a user gets it: made by cpack in the build folder, installed with the
# package manager, the installed glowmere-check run on the installed demo and a one-frame headless
# glowmere-capture of it into an empty folder, then purged: nothing the package installed may be
# left. Installing a package needs root: without root or sudo the step is skipped, and says so.
#   package_test.sh <build folder>
set -euo pipefail
build=$(realpath "$1")

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
  sudo=(sudo -n)
else
  echo "SKIPPED: the package test installs a Debian package; run scripts/test as root or with sudo"
  exit 0
fi

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

if dpkg-query -W -f='${Status}' glowmere 2>/dev/null | grep -q "installed"; then
  fail "a glowmere package is installed already; remove it first (apt-get purge glowmere)"
fi

rm -f "$build"/glowmere_*.deb
(cd "$build" && cpack -G DEB >"$build/cpack-deb.log" 2>&1) || fail "cpack -G DEB failed: $(tail -n 20 "$build/cpack-deb.log")"
package=$(ls "$build"/glowmere_*.deb)
depends=$(dpkg-deb -f "$package" Depends)
# dpkg-shlibdeps wrote the libraries the programs link; the programs they start are added by hand.
for needed in libsdl2 libassimp ffmpeg; do
  [[ "$depends" == *"$needed"* ]] || fail "the package's Depends lacks $needed: $depends"
done

work=$(mktemp -d)
installed=""
cleanup() {
  [ -n "$installed" ] && "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq glowmere >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT

# The folders the package shares with the system (/usr/bin, /usr/share/man/man1, ...) stay after a
# purge: those that exist before the install are noted, so that only the package's own count.
dpkg-deb --fsys-tarfile "$package" | tar -t | sed -e 's|^\./|/|' -e 's|/$||' | while read -r path; do
  [ -d "$path" ] && echo "$path"
done >"$work/folders_before" || true

"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$package" >"$work/apt.log" 2>&1 ||
  fail "apt-get install failed: $(tail -n 20 "$work/apt.log")"
installed=yes
dpkg -L glowmere >"$work/files"
demo=/usr/share/glowmere/demo

glowmere-check "$demo" >"$work/check.out" 2>&1 || fail "the installed glowmere-check fails on the demo: $(cat "$work/check.out")"
[ "$(tail -n 1 "$work/check.out")" = "shader files and frame textures: 24 from the program's data (/usr/share/glowmere)" ] ||
  fail "the checker does not take the shader files from the package: $(tail -n 1 "$work/check.out")"
mkdir "$work/frames" "$work/empty"
(cd "$work/empty" && glowmere-capture "$demo" --from 1 --to 1 --size 160x120 --out "$work/frames") \
  >"$work/capture.out" 2>&1 ||
  fail "the installed glowmere-capture fails on the demo: $(tail -n 20 "$work/capture.out")"
frames=$(ls "$work/frames")
[[ "$frames" =~ ^frame_[0-9]{6}\.png$ ]] || fail "one frame expected, found: $frames"

"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq glowmere >"$work/apt.log" 2>&1 ||
  fail "apt-get purge failed: $(tail -n 20 "$work/apt.log")"
installed=""
# Every file goes, and every folder the install made; the folders that were there before stay.
left=()
while read -r path; do
  [ "$path" = "/." ] && continue
  grep -qxF -- "$path" "$work/folders_before" && continue
  if [ -e "$path" ] || [ -L "$path" ]; then left+=("$path"); fi
done <"$work/files"
[ ${#left[@]} -eq 0 ] || fail "left after purge: ${left[*]:0:5}"
echo "PASS: package $(basename "$package") installed, used and purged"
