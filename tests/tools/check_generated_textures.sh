#!/usr/bin/env bash
# usage: check_generated_textures.sh <make_textures> <demo textures folder>
# Generates the textures afresh twice and compares them with each other and with the demo's.
set -eu
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$1" "$out/a"
"$1" "$out/b"
status=0
for file in "$out"/a/textures/*.png; do
  name=$(basename "$file")
  cmp -s "$file" "$out/b/textures/$name" || { echo "$name differs between two runs"; status=1; }
  cmp -s "$file" "$2/$name" || { echo "$name differs from $2/$name (run make_textures demo)"; status=1; }
done
exit $status
