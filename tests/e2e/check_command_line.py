#!/usr/bin/env python3
"""The player's command line: lines that ask for help or the version, and wrong lines, each with its
exit code and what it must print. None of them opens a window; and a plain start where no display
can be reached says so and ends with its own code instead of playing on in a window nobody sees."""
import os
import subprocess
import sys
import tempfile

# (arguments, exit code, stream, text the stream must hold)
CASES = [
    (["--help"], 0, "out", "Usage: glowmere [OPTIONS] [SCENE_DIR]"),
    (["--help"], 0, "out", "--loop A B"),
    (["--help"], 0, "out", "--watch"),
    (["--version"], 0, "out", "glowmere 0.1"),
    (["--size", "640"], 2, "err", "glowmere: --size: '640' is not a size such as 1024x768"),
    (["--size", "0x480"], 2, "err", "glowmere: --size: '0x480' is not a size"),
    (["--size", "640x"], 2, "err", "is not a size"),
    (["--from", "-1"], 2, "err", "glowmere: --from: '-1' is not a time of 0 seconds or more"),
    (["--from", "soon"], 2, "err", "'soon' is not a time"),
    (["--loop", "4"], 2, "err", "--loop"),
    (["--loop", "4", "2"], 2, "err", "glowmere: --loop: the end must come after the start"),
    (["--loop", "2", "2"], 2, "err", "the end must come after the start"),
    (["--from", "3", "--loop", "1", "2"], 2, "err", "excludes"),
    (["--fast"], 2, "err", "--fast"),
    (["--help"], 0, "out", "--scale F"),
    (["--help"], 0, "out", "Exit codes:"),
    (["--help"], 0, "out", "3  no display can be reached"),
    (["--scale", "0.2"], 2, "err", "glowmere: --scale: '0.2' is not a scale from 0.25 to 1"),
    (["--scale", "1.5"], 2, "err", "'1.5' is not a scale from 0.25 to 1"),
    (["--scale", "half"], 2, "err", "'half' is not a scale"),
    (["/no/such/folder"], 2, "err", "/no/such/folder"),
    (["a", "b"], 2, "err", "glowmere: "),
    (["--help"], 0, "out", "--end [S]"),
    (["--end", "0"], 2, "err", "glowmere: --end: the end must come after --from"),
    (["--from", "3", "--end", "2"], 2, "err", "--end: the end must come after --from"),
    (["--end", "1", "--loop", "1", "2"], 2, "err", "excludes"),
    (["--loop", "1", "2", "--end"], 2, "err", "excludes"),
    (["--end", "-1"], 2, "err", "--end"),
    (["--end", "/no/such/folder"], 2, "err", "/no/such/folder"),
    # A folder after a plain --end is the scene's folder, not the end's time: the line is right,
    # and only the display is missing.
    (["--end", "."], 3, "err", "needs a display"),
    (["--end", "2.5", "."], 3, "err", "needs a display"),
    ([], 3, "err", "glowmere: cannot open the window system: no display can be reached"),
    ([], 3, "err", "needs a display"),
]


def main():
    program = os.path.abspath(sys.argv[1])
    failures = 0
    environment = {name: value for name, value in os.environ.items() if name not in ("DISPLAY", "WAYLAND_DISPLAY")}
    with tempfile.TemporaryDirectory() as folder:
        for arguments, code, stream, text in CASES:
            try:
                done = subprocess.run([program, *arguments], cwd=folder, capture_output=True, text=True,
                                      timeout=30, env=environment)
            except subprocess.TimeoutExpired:
                failures += 1
                print(f"{' '.join(arguments) or '(no arguments)'}: still running after 30 s")
                continue
            said = done.stdout if stream == "out" else done.stderr
            problems = []
            if done.returncode != code:
                problems.append(f"exit {done.returncode}, expected {code}")
            if text not in said:
                problems.append(f"std{stream} lacks {text!r}")
            if code == 2 and "Usage: glowmere" not in done.stderr:
                problems.append("no usage after the reason")
            if code == 2 and done.stderr.count("\n") < 2:
                problems.append("the reason is not on a line of its own")
            if problems:
                failures += 1
                print(f"{' '.join(arguments)}: {'; '.join(problems)}\n  stdout: {done.stdout[:300]!r}\n"
                      f"  stderr: {done.stderr[:300]!r}")
    print(f"{len(CASES)} cases, {failures} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
