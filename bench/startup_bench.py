#!/usr/bin/python3
"""Start-up time: from launching the player to its first frame on screen (the window's title is
set right after the first frame is presented), under a private Xvfb server, with the scene folder
as working directory. Several builds can be compared side by side: the runs alternate between the
programs given, and each one's median is reported.

    bench/startup_bench.py <scene folder> <program> [<program> ...] [--runs 5] [--size 1024x768]

The first run of each program is made and not counted: it fills the driver's shader cache, so
that the figures are those of a warm cache.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from xvfb_server import start_xvfb


def describe_threads(pid):
    """Each thread's name, state and wait channel, and every stack when gdb is installed: for a
    program that may hang."""
    lines = []
    for task in sorted(os.listdir(f"/proc/{pid}/task")):
        def read(name):
            try:
                with open(f"/proc/{pid}/task/{task}/{name}") as file:
                    return file.read().strip()
            except OSError:
                return "?"
        lines.append(f"{read('comm')} {read('stat').split(') ')[-1][:1]} {read('wchan')}")
    if shutil.which("gdb"):
        stacks = subprocess.run(["gdb", "-batch", "-p", str(pid), "-ex", "thread apply all bt 15"],
                                stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=120).stdout
        lines += [line for line in stacks.splitlines() if line.startswith(("Thread", "#"))]
    return "\n".join(lines)


def first_frame(program, scene, size, environment):
    """Seconds from the launch to the first title with frame figures; the program is then ended."""
    started = time.monotonic()
    errors = tempfile.TemporaryFile()
    player = subprocess.Popen([program, "--size", size], cwd=scene, env=environment,
                              stdout=subprocess.DEVNULL, stderr=errors)
    try:
        while time.monotonic() - started < 300:
            found = subprocess.run(["xdotool", "search", "--name", r"^Glowmere \["], env=environment,
                                   capture_output=True, text=True)
            if found.stdout.strip():
                return time.monotonic() - started
            if player.poll() is not None:
                errors.seek(0)
                tail = errors.read().decode(errors="replace")[-2000:]
                raise SystemExit(f"{program} ended before its first frame (exit code {player.returncode}):\n{tail}")
            time.sleep(0.02)
        errors.seek(0)
        tail = errors.read().decode(errors="replace")[-2000:]
        raise SystemExit(f"{program} showed no frame within 300 s; its standard error ends:\n{tail}\n"
                         f"{describe_threads(player.pid)}")
    finally:
        player.terminate()
        player.wait(30)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("scene")
    parser.add_argument("programs", nargs="+")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--size", default="1024x768")
    options = parser.parse_args()
    programs = [os.path.abspath(program) for program in options.programs]
    with open(os.devnull, "w") as log:
        server, display = start_xvfb(log)
        environment = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
        try:
            times = {program: [] for program in programs}
            for program in programs:
                first_frame(program, options.scene, options.size, environment)
            for run in range(options.runs):
                for program in programs:
                    times[program].append(first_frame(program, options.scene, options.size, environment))
                    print(f"run {run + 1}: {program}: {times[program][-1]:.2f} s", flush=True)
            for program in programs:
                print(f"median start-up to the first frame: {statistics.median(times[program]):.2f} s  {program}")
        finally:
            server.terminate()
            server.wait(30)


if __name__ == "__main__":
    sys.exit(main())
