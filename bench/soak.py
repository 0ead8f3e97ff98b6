#!/usr/bin/python3
"""Soak and resize storm: plays a scene under a private Xvfb server for a given time, the demo's
tracks looping, and reports the program's resident memory every interval, the frames drawn and the
GL errors the graphics layer's debug mode reported. While the scene plays it resizes the window in
bursts spread over the time, each through extreme sizes (1 x 1, 1 x 2000, 3000 x 16, unmapped as
when minimised) and back to normal, where the memory is sampled.

Passes when the resident memory after the first loop stays within 1 % (or 2 MB, whichever is more;
--tolerance) of its level: the lowest sample of every two later loops, up to the end, is at most
that much above the lowest sample of the second loop (the first loop after the first that has a
steady point, on a busy machine, which may also make the run up to twice as long). No GL error may be reported, the program must
still draw at the end (its title keeps changing) and Escape must end it with exit code 0. The memory is sampled at steady
points only: between bursts, once the window has had its normal size for a few seconds, and at the
end; never while a burst remakes the targets or, when a section is played, while the scene is
built anew after a jump back. Each sample is the lowest of the readings over two seconds, as the
software renderer's frames allocate and free several megabytes each.

    bench/soak.py <program> <scene folder> [--seconds 600] [--loop 96] [--resizes 200]
                  [--interval 10] [--tolerance 1] [--section A B]

The scene folder is the program's working directory (demo/ for the demo). --section plays only the
scene's seconds A to B, again and again (the player's --loop A B, which builds the scene anew at
each jump back), so that a loop is short; the loop's length is then B - A unless --loop says
otherwise. Prints one line per sample and a summary; exits with 0 when it passes.
"""
import argparse
import collections
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from xvfb_server import start_xvfb

# One burst of the storm; the last size is the normal one, where the memory is sampled.
BURST = [(1, 1), (1, 2000), (3000, 16), "minimise", (1024, 768)]
NORMAL_SIZE = (1024, 768)
# Seconds after the first loop's end, and after each jump back of a played section, before the
# memory is at a steady level again. A jump back frees the whole scene before building it anew: it
# shows as the resident memory dropping below DROP of its recent level for a moment.
SETTLE = 8
DROP = 0.9


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True).stdout.strip()


def find_window(program, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = xdotool("search", "--name", r"^Glowmere \[")
        if found:
            return found.splitlines()[0]
        if program.poll() is not None:
            return None
        time.sleep(0.2)
    return None


def title(window):
    return subprocess.run(["xprop", "-id", window, "WM_NAME"], capture_output=True, text=True).stdout


def frame_rate(text):
    match = re.search(r"Glowmere \[ ([0-9.]+) fps", text)
    return float(match.group(1)) if match else 0.0


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def loop_samples(samples, loop):
    """The samples taken after the first loop (and its settling), by loop index (1: the second)."""
    loops = {}
    for elapsed, rss in samples:
        if elapsed >= loop + SETTLE:
            loops.setdefault(int((elapsed - SETTLE) // loop), []).append(rss)
    return loops


def steady_readings(pid, seconds=2.0):
    """The resident memory read every quarter second for a few seconds. A sample is the lowest:
    the software renderer allocates and frees several megabytes within each frame, which a single
    reading may or may not catch."""
    readings = [resident_kib(pid)]
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        time.sleep(0.25)
        readings.append(resident_kib(pid))
    return readings


def resize(window, size):
    if size == "minimise":
        xdotool("windowunmap", "--sync", window)
        time.sleep(0.3)
        xdotool("windowmap", "--sync", window)
    else:
        xdotool("windowsize", window, str(size[0]), str(size[1]))


def gl_errors(stderr_path):
    with open(stderr_path, errors="replace") as err:
        return [line.rstrip() for line in err if line.startswith("GL error:")]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("program")
    parser.add_argument("folder")
    parser.add_argument("--seconds", type=float, default=600, help="time played after the window shows")
    parser.add_argument("--loop", type=float, help="length of one loop of the scene in seconds (96, or B - A)")
    parser.add_argument("--resizes", type=int, default=200, help="resizes of the storm, five to a burst")
    parser.add_argument("--interval", type=float, default=10, help="seconds between memory samples")
    parser.add_argument("--tolerance", type=float, default=1,
                        help="growth allowed over the second loop's level, in percent (at least 2 MB)")
    parser.add_argument("--section", type=float, nargs=2, metavar=("A", "B"),
                        help="play the scene's seconds A to B in a loop (the player's --loop A B)")
    options = parser.parse_args()
    if options.loop is None:
        options.loop = options.section[1] - options.section[0] if options.section else 96
    player_options = ["--loop", *(f"{value:g}" for value in options.section)] if options.section else []

    work = tempfile.mkdtemp(prefix="glowmere-soak-")
    xvfb_log = open(os.path.join(work, "xvfb.log"), "w")
    server, display = start_xvfb(xvfb_log, "3200x3200x24")
    os.environ["DISPLAY"] = display
    environment = dict(os.environ, GLOWMERE_GL_DEBUG="report")
    stderr_path = os.path.join(work, "program.err")
    program = subprocess.Popen([os.path.realpath(options.program), *player_options], cwd=options.folder,
                               env=environment,
                               stdout=subprocess.DEVNULL, stderr=open(stderr_path, "w"))
    failures = []
    try:
        window = find_window(program, 180)
        if window is None:
            raise SystemExit("no window; the program said:\n" + open(stderr_path).read()[-2000:])
        xdotool("windowsize", window, str(NORMAL_SIZE[0]), str(NORMAL_SIZE[1]))
        start = time.monotonic()
        frames = 0.0
        samples = []
        resizes_done = 0
        next_sample = start + options.interval
        last_frame_time = start
        print(f"{'seconds':>8} {'rss KiB':>9} {'frames':>8} {'fps':>6} {'resizes':>7}", flush=True)
        # The storm's bursts are spread over the whole time, so that memory kept by each resize shows
        # as growth from one sample to the next.
        bursts = max(1, -(-options.resizes // len(BURST)))
        burst_every = options.seconds / (bursts + 1)
        next_burst = start + burst_every
        recent = collections.deque()  # (time, resident KiB) of the last few seconds
        last_drop = start
        while True:
            now = time.monotonic()
            if program.poll() is not None:
                failures.append(f"the program ended while playing (exit code {program.returncode})")
                break
            reading = resident_kib(program.pid)
            recent.append((now, reading))
            while recent[0][0] < now - 5:
                recent.popleft()
            if reading < DROP * max(rss for _, rss in recent):
                last_drop = now
            if resizes_done < options.resizes and now >= next_burst:
                for size in BURST:
                    resize(window, size)
                    resizes_done += 1
                    time.sleep(0.3)
                next_burst += burst_every
                # The program draws slowly on a software renderer: its frame at the normal size
                # comes a few seconds later.
                settle = time.monotonic() + 5
                next_sample = max(next_sample, settle)
            elif now >= next_sample and now - last_drop < SETTLE:
                # The scene is being built anew after a jump back: not a steady level yet.
                next_sample = last_drop + SETTLE
            elif now >= next_sample:
                readings = steady_readings(program.pid)
                if min(readings) < DROP * max(readings + [rss for _, rss in recent]):
                    last_drop = time.monotonic()
                    continue
                rss = min(readings)
                rate = frame_rate(title(window))
                frames += rate * (now - last_frame_time)
                last_frame_time = now
                elapsed = now - start
                samples.append((elapsed, rss))
                print(f"{elapsed:8.0f} {rss:9d} {frames:8.0f} {rate:6.2f} {resizes_done:7d}", flush=True)
                next_sample += options.interval
                # A busy machine may leave a loop without a steady point: play on (up to twice the
                # time) until a reference loop and one after it are sampled.
                enough = len(loop_samples(samples, options.loop)) >= 2
                if elapsed >= options.seconds and (enough or elapsed >= 2 * options.seconds):
                    break
            else:
                time.sleep(0.05)

        if not failures:
            # Still drawing: the title (frame rate and frame time) changes within a few seconds.
            before = title(window)
            deadline = time.monotonic() + 30
            while title(window) == before and time.monotonic() < deadline:
                time.sleep(0.2)
            if title(window) == before:
                failures.append("the program stopped drawing")
            # The level is the lowest sample: at steady points the resident memory still moves up by
            # several megabytes with what the software renderer holds, for a loop or so at times, and
            # comes back, while what leaks raises every sample after it, the lowest too. The level of
            # the second loop (or, when a busy machine left it without a steady point, of the first
            # sampled loop after the first) is the reference; that of every two loops after it, up
            # to the end, must stay within the allowance above it. Falling below it is no leak.
            loops = loop_samples(samples, options.loop)
            sampled = sorted(loops)
            later = sampled[1:]
            if not later:
                failures.append("too short to sample a loop after the first and one after it")
            else:
                reference = sampled[0]
                baseline = min(loops[reference])
                allowed = max(int(baseline * options.tolerance / 100), 2048)
                for index in sorted(loops):
                    print(f"loop {index + 1}: {min(loops[index])} to {max(loops[index])} KiB")
                for first, second in zip(later, later[1:]) if len(later) > 1 else [(later[0], later[0])]:
                    level = min(loops[first] + loops[second])
                    if level > baseline + allowed:
                        failures.append(f"the resident memory grew from {baseline} KiB in loop {reference + 1} "
                                        f"to {level} KiB in loops {first + 1} and {second + 1}")
                print(f"memory after the first loop: {baseline} KiB, allowed up to {baseline + allowed} KiB; "
                      f"at the end {samples[-1][1]} KiB")
            xdotool("windowfocus", "--sync", window)
            xdotool("key", "--clearmodifiers", "Escape")
            try:
                code = program.wait(60)
                if code != 0:
                    failures.append(f"exit code {code} after Escape")
            except subprocess.TimeoutExpired:
                failures.append("the program did not end after Escape")
        errors = gl_errors(stderr_path)
        print(f"frames drawn: about {frames:.0f}; resizes: {resizes_done}; GL errors: {len(errors)}")
        for line in errors[:10]:
            print("  " + line)
        if errors:
            failures.append(f"{len(errors)} GL errors")
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()
        server.terminate()
        server.wait()
    for failure in failures:
        print("FAIL: " + failure)
    if failures:
        print("the program said:\n" + open(stderr_path, errors="replace").read()[-3000:])
    else:
        print("PASS")
    shutil.rmtree(work, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
