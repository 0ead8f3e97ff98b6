#!/usr/bin/env bash
# The bash completion written from the option tables, sourced into bash as bash-completion would:
# options, folders for SCENE_DIR and --out, files for --video and after "--", nothing for a number.
#   check_completion.sh <folder of the completion files>
set -u
export LC_ALL=C
completions=$1
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/alpha" "$work/another"
touch "$work/beta.mp4"
cd "$work" || exit 1

# completes <program> <word>...: the replies for the last word of the command line, one a line.
completes() {
  local program=$1
  shift
  COMP_WORDS=("$program" "$@")
  COMP_CWORD=$#
  COMPREPLY=()
  "_${program//-/_}"
  printf '%s\n' "${COMPREPLY[@]}" | sort
}

# expect <what> <expected replies, one a line> <program> <word>...
expect() {
  local what=$1 expected=$2
  shift 2
  local got
  got=$(completes "$@")
  if [ "$got" != "$expected" ]; then
    echo "FAIL: $what: '$*' completes to [$(echo "$got" | tr '\n' ' ')], expected [$(echo "$expected" | tr '\n' ' ')]"
    failures=$((failures + 1))
  fi
}

for program in glowmere glowmere-check glowmere-inspect glowmere-capture glowmere-new; do
  # shellcheck source=/dev/null
  . "$completions/$program" || { echo "FAIL: $completions/$program does not source"; failures=$((failures + 1)); }
  complete -p "$program" >/dev/null 2>&1 || { echo "FAIL: no completion for $program"; failures=$((failures + 1)); }
done

expect "options by their start" $'--from\n--fullscreen' glowmere --f
expect "a plain --end leaves room for the scene folder" $'alpha\nanother' glowmere --end a
expect "a number is typed, not completed" "" glowmere --size ""
expect "the scene folder is a folder" $'alpha\nanother' glowmere-check ""
expect "check's own options" "--json" glowmere-check --j
expect "the new scene's folder is a folder" $'alpha\nanother' glowmere-new a
expect "inspect takes a scene folder too" "alpha" glowmere-inspect --music al
expect "--out is a folder" $'alpha\nanother' glowmere-capture --to 3 --out a
expect "--video is a file" "beta.mp4" glowmere-capture --video b
expect "a short option" "-y" glowmere-capture -y
expect "after -- the words are ffmpeg's: files" "beta.mp4" glowmere-capture --to 1 --video x.mp4 -- -i b

echo "$failures failures"
[ "$failures" -eq 0 ]
