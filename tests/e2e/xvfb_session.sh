# Sourced by end-to-end tests: starts a private Xvfb server, exports DISPLAY, and stops the server
# (and the program under test, if started with start_program) when the script exits.

# Every GL error of the program under test is a failure: the graphics layer's debug mode aborts
# inside the failing call and names it on standard error.
export GLOWMERE_GL_DEBUG="${GLOWMERE_GL_DEBUG:-abort}"

xvfb_pid=""
program_pid=""
work_dir=$(mktemp -d)

stop_session() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work_dir"
}
trap stop_session EXIT

# describe_program: where the threads of a program still running are (for a failure that may be a
# hang): name, state and wait channel of each, and their stacks when gdb is at hand.
describe_program() {
  [ -n "$program_pid" ] && kill -0 "$program_pid" 2>/dev/null || return 0
  echo "--- program threads (name, state, wait channel):" >&2
  local task
  for task in /proc/"$program_pid"/task/*; do
    echo "$(cat "$task/comm" 2>/dev/null) $(awk '{print $3}' "$task/stat" 2>/dev/null) $(cat "$task/wchan" 2>/dev/null)" >&2
  done
  if command -v gdb >/dev/null; then
    echo "--- program stacks:" >&2
    timeout 60 gdb -batch -p "$program_pid" -ex "thread apply all bt 15" </dev/null 2>&1 | grep -E '^(Thread|#)' >&2
  fi
}

fail() {
  echo "FAIL: $*" >&2
  [ -f "$work_dir/program.err" ] && { echo "--- program stderr:" >&2; tail -n 40 "$work_dir/program.err" >&2; }
  describe_program
  exit 1
}

start_xvfb() {
  exec {display_fd}<> <(:)
  Xvfb -displayfd "$display_fd" -screen 0 1280x1024x24 -nolisten tcp >"$work_dir/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local number=""
  read -r -t 20 number <&"$display_fd" || fail "Xvfb did not start: $(cat "$work_dir/xvfb.log")"
  export DISPLAY=":$number"
}

# prepare_working_folder <fixture folder>: the scene working folder "run" in $work_dir.
source "$(dirname "${BASH_SOURCE[0]}")/../support/scene_folder.sh"

# start_program <binary> <working directory>: runs the program in the background.
start_program() {
  (cd "$2" && exec "$1") >"$work_dir/program.out" 2>"$work_dir/program.err" &
  program_pid=$!
}

# wait_for_window <title regex> <seconds>: prints the id of the first window whose name matches.
wait_for_window() {
  local deadline=$((SECONDS + $2)) id=""
  while [ $SECONDS -lt $deadline ]; do
    id=$(xdotool search --name "$1" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    kill -0 "$program_pid" 2>/dev/null || return 1
    sleep 0.2
  done
  return 1
}

# wait_for_exit <seconds>: waits for the program to end and sets exit_code to its exit code.
# Runs in the shell that started the program (not in a subshell), which alone can collect it.
wait_for_exit() {
  local deadline=$((SECONDS + $1))
  while kill -0 "$program_pid" 2>/dev/null; do
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.1
  done
  exit_code=0
  wait "$program_pid" || exit_code=$?
  program_pid=""
}

# play_for <window> <title changes> <seconds>: waits until the window's title (which shows the frame
# statistics) has changed that many times and that many seconds have passed, failing when the
# program ends or the title stops changing for five minutes. Leaves the last title in `last_title`.
play_for() {
  local window=$1 wanted=$2 seconds=$3 changes=0 now
  local deadline=$((SECONDS + 300)) until=$((SECONDS + seconds))
  last_title=$(xprop -id "$window" WM_NAME)
  while [ $changes -lt "$wanted" ] || [ $SECONDS -lt $until ]; do
    [ $SECONDS -lt $deadline ] || fail "the title stopped changing: $last_title"
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended while playing"
    now=$(xprop -id "$window" WM_NAME)
    [ "$now" != "$last_title" ] && { changes=$((changes + 1)); last_title=$now; }
    sleep 0.2
  done
}

# fail_on_faults: fails when the program's standard error reports a fault. (A machine without a
# sound card has ALSA complain and the music mixed into a silent output: the loudness still follows
# the music, so that is no fault of the scene.)
fail_on_faults() {
  local faults
  faults=$(grep -v -E '^ALSA lib |sound is mixed into a silent output' "$work_dir/program.err" |
    grep -E -i 'error|cannot|no such file|not played|failed')
  [ -z "$faults" ] || fail "the program reported a fault: $(printf '%s' "$faults" | head -n 5)"
}

# end_with_escape <window>: presses Escape in the window and expects the program to end with 0.
end_with_escape() {
  xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
  xdotool key --clearmodifiers Escape
  wait_for_exit 60 || fail "the program did not end after Escape"
  [ "$exit_code" = "0" ] || fail "exit code $exit_code after Escape"
}
