#!/usr/bin/env python3
"""Pictures of the demo: captured frames against committed references, and properties of the
picture that must hold whatever the references show.

usage:
  demo_images.py capture --capture <glowmere-capture> --demo <demo folder> --frames <folder>
  demo_images.py check <check> --frames <folder> [--references <folder>]
  demo_images.py update --capture <glowmere-capture> --demo <demo folder> [--references <folder>]

capture  renders every frame the checks need into --frames (a few runs of glowmere-capture, two
         at a time): the reference frames, the peak frame in silence, and the build-up frame with
         the warm spot light switched off in a scratch copy of the demo.
check    runs one check on the captured frames:
           references   each reference frame matches its committed picture within a tolerance
           music        the peak frame right after a beat differs clearly from the same frame in
                        silence: the music swells the sculptures and pulses the sound colour
           spot_light   with the warm spot light off, the floor it lights is darker, and the rest
                        of the picture is not all different
update   captures the reference frames afresh and writes them into --references (default: the
         references/ folder beside this script). Use it only after an intended change of the
         picture (the scene, the assets, the shaders or the renderer), look at the new pictures
         before committing them, and commit them together with the change that caused them.
         Example, from the repository's root:
           python3 tests/demo/demo_images.py update \\
             --capture build/images/tools/capture/glowmere-capture --demo demo
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_REFERENCES = os.path.join(HERE, "references")

# Every frame is captured with these options; the references must be made with the same ones,
# since the frame rate is also the step of the update frames.
FPS = 30
SIZE = "192x144"

# The reference frames, one per section of the demo, by frame number at FPS frames per second.
REFERENCES = {
    "intro": 180,       # 6 s: the temple from afar, the warm spot light on
    "build_up": 900,    # 30 s: both spot lights and the orbiting light on, cool sound colour
    "peak": 1741,       # 58.03 s: one frame after the beat at 58 s, warm sound colour
    "outro": 2640,      # 88 s: the camera pulled back, the sun flares of both point lights
}


def warm_spot_off(scene_folder):
    """Replaces the warm spot light's on/off schedule with one that is off for good."""
    path = os.path.join(scene_folder, "spot_warm_spec.txt")
    with open(path) as file:
        lines = file.read().splitlines()
    kept, in_schedule = [], False
    for line in lines:
        words = line.split()
        if words[:1] == ["var"]:
            in_schedule = words[1:2] == ["isActive"]
            if in_schedule:
                continue
        if in_schedule and words[:1] == ["s"]:
            continue
        kept.append(line)
    kept += ["var isActive", "s -1 F"]
    with open(path, "w") as file:
        file.write("\n".join(kept) + "\n")


class Capture:
    def __init__(self, name, frame, silent=False, scene_edit=None):
        self.name = name
        self.frame = frame
        self.silent = silent
        self.scene_edit = scene_edit


CAPTURES = [Capture(name, frame) for name, frame in REFERENCES.items()] + [
    Capture("peak_silent", REFERENCES["peak"], silent=True),
    Capture("build_up_warm_spot_off", REFERENCES["build_up"], scene_edit=warm_spot_off),
]


def fail(message):
    print("FAILED: " + message)
    sys.exit(1)


def scratch_copy(demo, folder):
    """A working folder that links to everything of the demo but holds its own copy of scene/."""
    for entry in sorted(os.listdir(demo)):
        source = os.path.join(demo, entry)
        if entry == "scene":
            shutil.copytree(source, os.path.join(folder, entry))
        else:
            os.symlink(source, os.path.join(folder, entry))


def run_capture(binary, demo, capture, out_file):
    with tempfile.TemporaryDirectory(prefix="demo_images_") as work:
        folder = demo
        if capture.scene_edit:
            folder = os.path.join(work, "scene_copy")
            os.mkdir(folder)
            scratch_copy(demo, folder)
            capture.scene_edit(os.path.join(folder, "scene"))
        time = "%.6f" % (capture.frame / FPS)
        out = os.path.join(work, "frames")
        command = [binary, "--from", time, "--to", time, "--fps", str(FPS), "--size", SIZE, "--out", out]
        if capture.silent:
            command.append("--silent")
        environment = dict(os.environ, DISPLAY="")
        result = subprocess.run(command, cwd=folder, env=environment, capture_output=True, text=True)
        written = os.path.join(out, "frame_%06d.png" % capture.frame)
        if result.returncode != 0 or not os.path.isfile(written):
            return "%s: glowmere-capture ended with %d and wrote %s\n%s%s" % (
                capture.name, result.returncode, sorted(os.listdir(out)) if os.path.isdir(out) else "nothing",
                result.stdout, result.stderr)
        shutil.move(written, out_file)
        return None


def capture_all(binary, demo, frames, captures):
    os.makedirs(frames, exist_ok=True)
    for capture in captures:
        old = os.path.join(frames, capture.name + ".png")
        if os.path.exists(old):
            os.remove(old)
    # Two runs at a time: most of a run is its start-up, which one core carries.
    with ThreadPoolExecutor(max_workers=2) as pool:
        errors = list(pool.map(lambda c: run_capture(binary, demo, c, os.path.join(frames, c.name + ".png")), captures))
    errors = [error for error in errors if error]
    if errors:
        fail("\n".join(errors))


# --- pixel statistics through ImageMagick --------------------------------------------------------

def magick(*arguments):
    result = subprocess.run(["convert", *arguments], capture_output=True, text=True)
    if result.returncode != 0:
        fail("convert %s: %s" % (" ".join(arguments), result.stderr))
    return [float(word) for word in result.stdout.split()]


def difference_stats(a, b, level):
    """Mean absolute difference of the colour channels (0 to 1), and the fraction of pixels whose
    largest channel difference exceeds level (0 to 1)."""
    return magick(a, b, "-alpha", "off", "-compose", "difference", "-composite",
                  "(", "+clone", "-format", "%[fx:mean] ", "-write", "info:", "+delete", ")",
                  "-separate", "-evaluate-sequence", "max", "-threshold", "%g%%" % (100.0 * level),
                  "-format", "%[fx:mean]", "info:")


def channel_means(image, region=None):
    """Mean red, green and blue (0 to 1) of the picture or of a region (x, y, w, h in fractions)."""
    crop = []
    if region:
        width, height = magick(image, "-format", "%w %h", "info:")
        x, y, w, h = region
        crop = ["-crop", "%dx%d+%d+%d" % (round(w * width), round(h * height), round(x * width), round(y * height)),
                "+repage"]
    return magick(image, "-alpha", "off", *crop, "-format", "%[fx:mean.r] %[fx:mean.g] %[fx:mean.b]", "info:")


def brightness(image, region=None):
    return sum(channel_means(image, region)) / 3.0


def frame(frames, name):
    path = os.path.join(frames, name + ".png")
    if not os.path.isfile(path):
        fail("no captured frame %s (run the capture step first)" % path)
    return path


def write_difference(a, b, out):
    """An amplified difference image, to see where two pictures differ."""
    magick(a, b, "-alpha", "off", "-compose", "difference", "-composite", "-evaluate", "multiply", "4", out)


# --- checks ---------------------------------------------------------------------------------------

# Reference tolerance. The capture is deterministic: on one machine the frames match their
# references exactly, whatever the compiler, the build type, or llvmpipe's thread count and vector
# width. What may change harmlessly elsewhere (another Mesa or LLVM, another MP3 decoder) are
# rounding differences of a few levels and single pixels along edges: every channel of every pixel
# off by up to 2 levels gives a mean of about 0.005 and no pixel past the level below; 2 % of the
# pixels taking a neighbour's value gives at most 0.2 % past it. A missing light or object, a wrong
# colour, a camera moved by 0.1 unit or a field of view 2 % wider each put 2 % to 30 % of the pixels
# past it in at least one of the frames.
REFERENCE_MEAN_LIMIT = 0.01         # mean absolute difference, about 2.5 of 255 levels
REFERENCE_PIXEL_LEVEL = 32 / 255    # a pixel "differs" when a channel is off by more than this...
REFERENCE_PIXEL_SHARE = 0.01        # ...and at most this share of the pixels may differ


def compare_with_reference(name, captured, reference, frames):
    """None when the captured frame matches its reference within the tolerance, else why not (and
    an amplified difference image beside the captured frames). Also used for the examples' pictures."""
    if not os.path.isfile(reference):
        return "%s: no reference %s" % (name, reference)
    size = magick(captured, "-format", "%w %h", "info:")
    expected = magick(reference, "-format", "%w %h", "info:")
    if size != expected:
        return "%s: captured %s, reference %s" % (name, size, expected)
    mean, share = difference_stats(captured, reference, REFERENCE_PIXEL_LEVEL)
    verdict = "ok" if mean <= REFERENCE_MEAN_LIMIT and share <= REFERENCE_PIXEL_SHARE else "DIFFERENT"
    print("%-9s mean difference %.4f (limit %.4f), pixels off by more than %d levels %.4f (limit %.4f): %s"
          % (name, mean, REFERENCE_MEAN_LIMIT, round(REFERENCE_PIXEL_LEVEL * 255), share,
             REFERENCE_PIXEL_SHARE, verdict))
    if verdict == "ok":
        return None
    difference = os.path.join(frames, name + "_difference.png")
    write_difference(captured, reference, difference)
    return "%s differs from its reference; captured %s, difference %s" % (name, captured, difference)


def check_references(frames, references):
    failures = []
    for name in REFERENCES:
        failure = compare_with_reference(name, frame(frames, name), os.path.join(references, name + ".png"), frames)
        if failure:
            failures.append(failure)
    if failures:
        fail("\n".join(failures) + "\nIf the picture changed on purpose, look at the captured frames and regenerate the "
             "references from the repository's root with: python3 tests/demo/demo_images.py update "
             "--capture <build>/tools/capture/glowmere-capture --demo demo")


# At the peak the music swells the sound-driven sculptures and adds to the alpha of the warm sound
# colour; in silence neither happens. The swelling alone changes the mean by about 0.013, both
# together by about 0.06: the limits below need both, and lie well above the reference tolerance.
MUSIC_MEAN_MIN = 0.03
MUSIC_PIXEL_SHARE_MIN = 0.10
# The peak's sound colour is orange: its pulse raises red against blue by this much at least
# (about 0.09 with the pulse, nearly nothing without it).
MUSIC_WARMER_MIN = 0.03


def check_music(frames):
    loud, silent = frame(frames, "peak"), frame(frames, "peak_silent")
    mean, share = difference_stats(loud, silent, REFERENCE_PIXEL_LEVEL)
    loud_rgb, silent_rgb = channel_means(loud), channel_means(silent)
    warmer = (loud_rgb[0] - loud_rgb[2]) - (silent_rgb[0] - silent_rgb[2])
    print("peak with music against silence: mean difference %.4f (at least %.2f), pixels off by more than %d levels %.3f "
          "(at least %.2f)" % (mean, MUSIC_MEAN_MIN, round(REFERENCE_PIXEL_LEVEL * 255), share, MUSIC_PIXEL_SHARE_MIN))
    print("mean colour with music %s, in silence %s: red over blue gains %.4f (at least %.2f)"
          % (["%.3f" % c for c in loud_rgb], ["%.3f" % c for c in silent_rgb], warmer, MUSIC_WARMER_MIN))
    problems = []
    if mean < MUSIC_MEAN_MIN or share < MUSIC_PIXEL_SHARE_MIN:
        problems.append("the music hardly changes the picture at the peak")
    if warmer < MUSIC_WARMER_MIN:
        problems.append("the sound colour does not pulse with the music at the peak")
    if problems:
        write_difference(loud, silent, os.path.join(frames, "music_difference.png"))
        fail("; ".join(problems))


# The warm spot light shines down past the temple onto the floor in front of it, right of the
# middle in the build-up frame (found with the difference image). Switching it off must darken that
# floor, brighten nothing beyond the tone mapping's small lift of the exposure, and leave most of
# the picture as it was.
WARM_SPOT_REGION = (0.58, 0.67, 0.25, 0.11)   # x, y, w, h in fractions of the picture
SPOT_DARKER_MIN = 0.05         # the region loses at least this much of its mean brightness (0 to 1)
SPOT_BRIGHTER_MAX = 16 / 255   # no channel of any pixel gains more than this
SPOT_PIXEL_SHARE_MAX = 0.25    # at most this share of the pixels is off by more than the reference's level


def check_spot_light(frames):
    lit, unlit = frame(frames, "build_up"), frame(frames, "build_up_warm_spot_off")
    lit_region, unlit_region = brightness(lit, WARM_SPOT_REGION), brightness(unlit, WARM_SPOT_REGION)
    brighter, = magick(lit, unlit, "-alpha", "off", "-fx", "v-u", "-format", "%[fx:maxima]", "info:")
    _, share = difference_stats(lit, unlit, REFERENCE_PIXEL_LEVEL)
    print("lit region: %.4f with the warm spot light, %.4f without (at least %.2f darker)"
          % (lit_region, unlit_region, SPOT_DARKER_MIN))
    print("largest gain of a pixel without it: %.4f (at most %.4f); pixels off by more than %d levels: %.3f (at most %.2f)"
          % (brighter, SPOT_BRIGHTER_MAX, round(REFERENCE_PIXEL_LEVEL * 255), share, SPOT_PIXEL_SHARE_MAX))
    problems = []
    if lit_region - unlit_region < SPOT_DARKER_MIN:
        problems.append("the floor the warm spot light shines on is not darker without it")
    if brighter > SPOT_BRIGHTER_MAX:
        problems.append("switching the warm spot light off brightens part of the picture")
    if share > SPOT_PIXEL_SHARE_MAX:
        problems.append("switching the warm spot light off changes most of the picture")
    if problems:
        write_difference(lit, unlit, os.path.join(frames, "spot_light_difference.png"))
        fail("; ".join(problems))


CHECKS = {"references": None, "music": check_music, "spot_light": check_spot_light}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("step", choices=["capture", "check", "update"])
    parser.add_argument("check", nargs="?", choices=sorted(CHECKS))
    parser.add_argument("--capture", help="the glowmere-capture program")
    parser.add_argument("--demo", help="the demo's folder")
    parser.add_argument("--frames", help="folder of the captured frames")
    parser.add_argument("--references", default=DEFAULT_REFERENCES, help="folder of the reference pictures")
    options = parser.parse_args()

    if options.step in ("capture", "update") and not (options.capture and options.demo):
        parser.error("%s needs --capture and --demo" % options.step)
    if options.step == "capture":
        if not options.frames:
            parser.error("capture needs --frames")
        capture_all(os.path.abspath(options.capture), os.path.abspath(options.demo), options.frames, CAPTURES)
        print("captured %s into %s" % (", ".join(c.name for c in CAPTURES), options.frames))
    elif options.step == "check":
        if not (options.check and options.frames):
            parser.error("check needs the name of a check and --frames")
        if options.check == "references":
            check_references(options.frames, options.references)
        else:
            CHECKS[options.check](options.frames)
        print("passed")
    else:
        with tempfile.TemporaryDirectory(prefix="demo_references_") as frames:
            references = [c for c in CAPTURES if c.name in REFERENCES]
            capture_all(os.path.abspath(options.capture), os.path.abspath(options.demo), frames, references)
            os.makedirs(options.references, exist_ok=True)
            for capture in references:
                target = os.path.join(options.references, capture.name + ".png")
                # Stored without the capture's constant alpha and without metadata, to keep them small.
                magick(os.path.join(frames, capture.name + ".png"), "-alpha", "off", "-strip", target)
                print("wrote %s (frame %d at %d frames per second, %s)" % (target, capture.frame, FPS, SIZE))


if __name__ == "__main__":
    main()
