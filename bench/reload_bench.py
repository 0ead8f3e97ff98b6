#!/usr/bin/python3
"""Reload time of the authoring mode: plays a copy of a scene with --watch from a given time under a
private Xvfb server, rewrites one of its files several times and measures, for each rewrite, the
time from the write to the moment the program says the first frame of the reloaded scene is on
screen (it says so on standard error right after presenting it). Prints each time and the median,
and the median time the World's rebuild took where the program says it ("the World was built in
N ms").

    bench/reload_bench.py <program> <scene folder> [--from 60] [--file scene/root.txt]
                          [--times 5] [--size 1024x768] [--scale 1]

The scene folder is copied; the copy is the program's working directory.
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

from xvfb_server import start_xvfb

RELOADED = "The scene was reloaded at"


class LineWatcher:
    """Reads the program's standard error on a thread and keeps each line with the time it came."""

    def __init__(self, stream):
        self.lines = []
        self.condition = threading.Condition()
        threading.Thread(target=self._read, args=(stream,), daemon=True).start()

    def _read(self, stream):
        for line in stream:
            with self.condition:
                self.lines.append((time.monotonic(), line.rstrip("\n")))
                self.condition.notify_all()

    def wait_for(self, text, after, timeout):
        """The time of the first line holding text that came after `after`; None on timeout."""
        deadline = time.monotonic() + timeout
        with self.condition:
            while True:
                for when, line in self.lines:
                    if when >= after and text in line:
                        return when, line
                left = deadline - time.monotonic()
                if left <= 0:
                    return None
                self.condition.wait(left)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("scene")
    parser.add_argument("--from", dest="start", type=float, default=60.0)
    parser.add_argument("--file", default="scene/root.txt")
    parser.add_argument("--times", type=int, default=5)
    parser.add_argument("--size", default="1024x768")
    parser.add_argument("--scale", default="1")
    options = parser.parse_args()

    with tempfile.TemporaryDirectory() as work:
        folder = os.path.join(work, "scene")
        shutil.copytree(options.scene, folder, symlinks=False)
        log = open(os.path.join(work, "xvfb.log"), "w")
        server, display = start_xvfb(log)
        environment = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
        program = subprocess.Popen([os.path.abspath(options.program), "--watch", "--from", str(options.start),
                                    "--size", options.size, "--scale", options.scale], cwd=folder, env=environment,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        lines = LineWatcher(program.stderr)
        try:
            # Ready once the checker has read the scene after start-up and a few frames are drawn.
            time.sleep(5)
            path = os.path.join(folder, options.file)
            with open(path) as original:
                text = original.read()
            took = []
            built = []
            for turn in range(options.times):
                # The same text again, with one blank line more or less: a change every time.
                written = text + ("\n" if turn % 2 == 0 else "")
                before = time.monotonic()
                with open(path, "w") as out:
                    out.write(written)
                seen = lines.wait_for(RELOADED, before, 120)
                if seen is None:
                    raise SystemExit("no reload within 120 s")
                took.append(seen[0] - before)
                match = re.search(r"the World was built in ([0-9.]+) ms", seen[1])
                if match:
                    built.append(float(match.group(1)))
                print(f"reload {turn + 1}: {1000 * took[-1]:.0f} ms ({seen[1]})")
                time.sleep(2)
            median = 1000 * statistics.median(took)
            print(f"median reload at {options.start:g} s, {options.size} at scale {options.scale}: {median:.0f} ms "
                  f"over {len(took)} reloads")
            if built:
                print(f"median World rebuild: {statistics.median(built):.1f} ms over {len(built)} reloads")
        finally:
            program.terminate()
            program.wait(30)
            server.terminate()
            server.wait(30)


if __name__ == "__main__":
    sys.exit(main())
