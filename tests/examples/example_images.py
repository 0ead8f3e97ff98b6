#!/usr/bin/env python3
"""Pictures of the examples: one frame of each scene in examples/, captured headlessly, against its
picture in docs/gallery/ (the gallery shows the same pictures), with the demo's comparison.

usage:
  example_images.py capture --capture <glowmere-capture> --examples <folder> --frames <folder>
  example_images.py check <example> --frames <folder> [--references <folder>]
  example_images.py update --capture <glowmere-capture> --examples <folder> [--references <folder>]

capture  renders the chosen frame of every example into --frames as <example>.png (two runs at a
         time; each run starts in the example's folder, which holds only the scene's own files).
check    compares one example's captured frame with its reference.
update   captures every example afresh and writes the pictures into --references (default: the
         repository's docs/gallery/). Use it after adding an example or after an intended change
         of the picture (the scene, the shaders or the renderer); look at every new picture before
         committing it with the change. Example, from the repository's root:
           python3 tests/examples/example_images.py update \\
             --capture build/test/tools/capture/glowmere-capture --examples examples
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "demo"))
import demo_images  # noqa: E402  (the demo's picture comparison)

DEFAULT_REFERENCES = os.path.normpath(os.path.join(HERE, "..", "..", "docs", "gallery"))

# Every frame is captured at this rate (also the step of the update frames) and size.
FPS = 20
SIZE = "320x240"

# The example folders and the scene time, in seconds, of the frame that shows each one's feature
# (a whole number of frames at FPS).
EXAMPLES = {
    "mesh": 0,
    "eye": 3,
    "spot_light": 0,
    "point_light": 0,
    "water": 1,
    "probe": 0,
    "key_j": 3.75,
    "key_i": 3.75,
    "key_p": 3.75,
    "key_s": 3.75,
    "key_so": 1,
    "sound_color": 2,
    "activity": 2.5,
    "flares": 0.5,
}


def run_capture(binary, examples, name, out_file):
    frame = round(EXAMPLES[name] * FPS)
    with tempfile.TemporaryDirectory(prefix="example_images_") as work:
        time = "%.6f" % (frame / FPS)
        command = [binary, "--from", time, "--to", time, "--fps", str(FPS), "--size", SIZE, "--out", work]
        environment = dict(os.environ, DISPLAY="")
        result = subprocess.run(command, cwd=os.path.join(examples, name), env=environment,
                                capture_output=True, text=True)
        written = os.path.join(work, "frame_%06d.png" % frame)
        if result.returncode != 0 or not os.path.isfile(written):
            return "%s: glowmere-capture ended with %d and wrote %s\n%s%s" % (
                name, result.returncode, sorted(os.listdir(work)), result.stdout, result.stderr)
        shutil.move(written, out_file)
        return None


def capture_all(binary, examples, frames):
    os.makedirs(frames, exist_ok=True)
    for name in EXAMPLES:
        old = os.path.join(frames, name + ".png")
        if os.path.exists(old):
            os.remove(old)
    with ThreadPoolExecutor(max_workers=2) as pool:
        errors = list(pool.map(lambda name: run_capture(binary, examples, name, os.path.join(frames, name + ".png")),
                               EXAMPLES))
    errors = [error for error in errors if error]
    if errors:
        demo_images.fail("\n".join(errors))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("step", choices=["capture", "check", "update"])
    parser.add_argument("example", nargs="?", choices=sorted(EXAMPLES))
    parser.add_argument("--capture", help="the glowmere-capture program")
    parser.add_argument("--examples", help="the examples' folder")
    parser.add_argument("--frames", help="folder of the captured frames")
    parser.add_argument("--references", default=DEFAULT_REFERENCES, help="folder of the reference pictures")
    options = parser.parse_args()

    if options.step in ("capture", "update") and not (options.capture and options.examples):
        parser.error("%s needs --capture and --examples" % options.step)
    if options.step == "capture":
        if not options.frames:
            parser.error("capture needs --frames")
        capture_all(os.path.abspath(options.capture), os.path.abspath(options.examples), options.frames)
        print("captured %s into %s" % (", ".join(EXAMPLES), options.frames))
    elif options.step == "check":
        if not (options.example and options.frames):
            parser.error("check needs the name of an example and --frames")
        name = options.example
        captured = demo_images.frame(options.frames, name)
        failure = demo_images.compare_with_reference(name, captured, os.path.join(options.references, name + ".png"),
                                                     options.frames)
        if failure:
            demo_images.fail(failure + "\nIf the picture changed on purpose, look at the captured frame and regenerate "
                             "the pictures from the repository's root with: python3 tests/examples/example_images.py "
                             "update --capture <build>/tools/capture/glowmere-capture --examples examples")
        print("passed")
    else:
        with tempfile.TemporaryDirectory(prefix="example_references_") as frames:
            capture_all(os.path.abspath(options.capture), os.path.abspath(options.examples), frames)
            os.makedirs(options.references, exist_ok=True)
            for name in EXAMPLES:
                target = os.path.join(options.references, name + ".png")
                # Stored without the capture's constant alpha and without metadata, to keep them small.
                demo_images.magick(os.path.join(frames, name + ".png"), "-alpha", "off", "-strip", target)
                print("wrote %s (%g s at %d frames per second, %s)" % (target, EXAMPLES[name], FPS, SIZE))


if __name__ == "__main__":
    main()
