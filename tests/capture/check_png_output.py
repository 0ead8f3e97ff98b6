#!/usr/bin/env python3
"""glowmere-capture's PNG files on a small fixture scene:

  written  every frame between the two times is a file that decodes, of the capture's size
  failures a write that fails (a device that is full, a file larger than the process may write)
           ends the capture with status 1 and a message naming the file and the reason; the
           frames before it stay, the cut file does not, and no "frames written" is printed

usage: check_png_output.py <glowmere-capture> <fixture scene folder>
"""
import os
import resource
import signal
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # keeps the source tree free of compiled modules
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from scene_folder import prepare_scene_folder  # noqa: E402

SIZE = (64, 48)
FPS = 30
FROM, TO = 0, 1              # frames 0 to 30

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message, file=sys.stderr)


def capture(scene, out, limit=None):
    def limited():
        # A file size limit for the capture alone; past it a write fails with EFBIG instead of
        # the process being ended by SIGXFSZ, as on a file system with quotas.
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))

    return subprocess.run([CAPTURE, "--from", str(FROM), "--to", str(TO), "--fps", str(FPS), "--size",
                           "%dx%d" % SIZE, "--out", out, "--silent"], cwd=scene, capture_output=True, text=True,
                          preexec_fn=limited if limit else None)


def decoded_frames(folder, first, count):
    """The number of frames ffmpeg decodes from the files numbered first to first + count - 1."""
    run = subprocess.run(["ffmpeg", "-v", "error", "-start_number", str(first), "-i",
                          os.path.join(folder, "frame_%06d.png"), "-frames:v", str(count), "-f", "rawvideo",
                          "-pix_fmt", "rgb24", "-"], capture_output=True)
    return len(run.stdout) // (SIZE[0] * SIZE[1] * 3) if run.returncode == 0 and not run.stderr else 0


def check_written(scene, work):
    out = os.path.join(work, "frames")
    run = capture(scene, out)
    if run.returncode != 0 or "31 frames written" not in run.stdout:
        return fail("the capture: exit %d: %s%s" % (run.returncode, run.stdout, run.stderr))
    names = sorted(os.listdir(out))
    if names != ["frame_%06d.png" % n for n in range(31)]:
        fail("files written: %s" % names)
    if decoded_frames(out, 0, 31) != 31:
        fail("not every file decodes to a %dx%d picture" % SIZE)


def full_device(folder):
    # The file of frame 5 leads to /dev/full, where every write fails with ENOSPC.
    os.symlink("/dev/full", os.path.join(folder, "frame_000005.png"))
    return None, 5, "No space left on device"


def small_file_limit(folder):
    # No file may grow past 200 bytes: the first frame's file is cut.
    return 200, 0, "File too large"


def check_failures(scene, work):
    for name, setup in (("full device", full_device), ("file size limit", small_file_limit)):
        out = os.path.join(work, name.replace(" ", "_"))
        os.makedirs(out)
        limit, failing, reason = setup(out)
        run = capture(scene, out, limit)
        path = os.path.join(out, "frame_%06d.png" % failing)
        if run.returncode != 1 or path not in run.stderr or reason not in run.stderr:
            fail("%s: exit %d, expected 1 with '%s' and '%s': %s" % (name, run.returncode, path, reason,
                                                                    run.stderr.strip()))
        if "frames written" in run.stdout:
            fail("%s: the capture says %r" % (name, run.stdout.strip()))
        if os.path.lexists(path):
            fail("%s: the cut file %s stays" % (name, path))
        if failing > 0 and decoded_frames(out, 0, failing) != failing:
            fail("%s: the frames before the failing one do not decode" % name)


def main():
    global CAPTURE
    CAPTURE = os.path.realpath(sys.argv[1])
    fixture = os.path.realpath(sys.argv[2])
    with tempfile.TemporaryDirectory() as work:
        scene = prepare_scene_folder(os.path.join(work, "scene"), fixture)
        check_written(scene, work)
        check_failures(scene, work)
    if failures:
        sys.exit(1)
    print("PASS")


if __name__ == "__main__":
    main()
