#!/usr/bin/env bash
# usage: check_generated_assets.sh <generator> <demo folder> <subfolder> [whole]
# Runs the generator afresh twice and compares what it writes into <subfolder> with each other
# and with the demo's files. With "whole", the demo's <subfolder> must hold nothing else either.
set -eu
generator=$1 demo=$2 subfolder=$3 whole=${4:-}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$generator" "$out/a"
"$generator" "$out/b"
status=0
count=0
for file in "$out"/a/"$subfolder"/*; do
  name=$(basename "$file")
  count=$((count + 1))
  cmp -s "$file" "$out/b/$subfolder/$name" || { echo "$name differs between two runs"; status=1; }
  cmp -s "$file" "$demo/$subfolder/$name" || { echo "$name differs from $demo/$subfolder/$name (run $(basename "$generator") demo)"; status=1; }
done
[ "$count" -gt 0 ] || { echo "$(basename "$generator") wrote nothing into $subfolder"; status=1; }
if [ "$whole" = whole ]; then
  for file in "$demo/$subfolder"/*; do
    [ -e "$out/a/$subfolder/$(basename "$file")" ] || { echo "$file is not written by $(basename "$generator")"; status=1; }
  done
fi
exit $status
