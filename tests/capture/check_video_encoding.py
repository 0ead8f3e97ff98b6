#!/usr/bin/env python3
"""glowmere-capture --video's encoding options, on a small fixture scene tinted a flat green:

  codecs   each codec (h264, h265, vp9, av1, ffv1) with its --preset and --pix-fmt gives a stream of
           that codec, pixel format and exact frame rate (29.97 is 30000/1001) that says it is
           BT.709 with the sRGB curve, and whose pictures decoded back, as the stream says and as a
           player that assumes BT.709 does, have the colours of the PNG capture (ffv1 exactly)
  options  the arguments after -- reach ffmpeg each as one argument, with no shell; an existing
           file is kept without --force and replaced with it (-y); a name such as pipe:1.mp4 is a file
  ffmpeg   a missing ffmpeg, a missing encoder and a pixel format the encoder does not take are
           refused before start-up (in a folder that is no scene); av1 falls back to libaom-av1
           when ffmpeg has no libsvtav1

usage: check_video_encoding.py <glowmere-capture> <fixture scene folder>
"""
import os
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

sys.dont_write_bytecode = True  # keeps the source tree free of compiled modules
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from scene_folder import prepare_scene_folder  # noqa: E402

SIZE = (128, 96)
FROM, TO = 0.4, 0.5
# Every mesh glows in one green: the picture is a few flat, saturated colours.
TINT = "mp3 sound/none.mp3\ns J 0 0.1 0.9 0.3 1\n"
COLOUR_TOLERANCE = 3.0  # of 255, in each channel's mean; BT.601 read as BT.709 is off by 10 or more

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message, file=sys.stderr)


def capture(folder, fps, *arguments, env=None):
    return subprocess.run([CAPTURE, "--from", str(FROM), "--to", str(TO), "--fps", fps, "--size", "%dx%d" % SIZE,
                           "--silent", *arguments], cwd=folder, capture_output=True, env=env)


def probe(video, entries):
    """The video stream's entries (and the file's tags) as a dict."""
    run = subprocess.run(["ffprobe", "-v", "error", "-select_streams", "v", "-count_frames", "-show_entries",
                          entries, "-of", "default=noprint_wrappers=1", "file:" + video],
                         capture_output=True, text=True, check=True)
    return dict(line.split("=", 1) for line in run.stdout.splitlines() if "=" in line)


def decoded(path, video_filter="null"):
    """The first picture of a video or PNG file as RGB bytes."""
    run = subprocess.run(["ffmpeg", "-v", "error", "-i", "file:" + path, "-vf", video_filter, "-frames:v", "1",
                          "-f", "rawvideo", "-pix_fmt", "rgb24", "-"], capture_output=True, check=True)
    return run.stdout


def means(rgb):
    count = len(rgb) // 3
    return [sum(rgb[channel::3]) / count for channel in range(3)]


# file, --fps, more arguments; codec, pixel format, colour matrix, range and frame rate expected.
CODECS = [
    ("h264.mp4", "29.97", ["--preset", "veryfast"], "h264", "yuv420p", "bt709", "tv", "30000/1001"),
    ("h264_444.mkv", "25", ["--pix-fmt", "yuv444p"], "h264", "yuv444p", "bt709", "tv", "25/1"),
    ("h264_full.mkv", "25", ["--pix-fmt", "yuvj420p"], "h264", "yuvj420p", "bt709", "pc", "25/1"),
    ("h265.mp4", "30000/1001", ["--codec", "h265", "--pix-fmt", "yuv420p10le", "--preset", "ultrafast"], "hevc",
     "yuv420p10le", "bt709", "tv", "30000/1001"),
    ("vp9.webm", "25", ["--preset", "8", "--pix-fmt", "yuv444p"], "vp9", "yuv444p", "bt709", "tv", "25/1"),
    ("av1.mkv", "25", ["--codec", "av1", "--preset", "12"], "av1", "yuv420p", "bt709", "tv", "25/1"),
    ("ffv1.mkv", "25", ["--codec", "ffv1"], "ffv1", "bgr0", "gbr", "pc", "25/1"),
]


def check_codec(scene, work, pngs, case):
    name, fps, arguments, codec, pix_fmt, matrix, colour_range, rate = case
    video = os.path.join(work, name)
    run = capture(scene, fps, "--video", video, *arguments)
    if run.returncode != 0:
        return fail("%s: exit %d: %s" % (name, run.returncode, run.stderr.decode(errors="replace").strip()))
    stream = probe(video, "stream=codec_name,codec_tag_string,pix_fmt,color_space,color_range,color_transfer,"
                          "color_primaries,r_frame_rate,nb_read_frames")
    frames = sorted(os.listdir(pngs[fps]))
    expected = {"codec_name": codec, "pix_fmt": pix_fmt, "color_space": matrix, "color_range": colour_range,
                "color_transfer": "iec61966-2-1", "color_primaries": "bt709", "r_frame_rate": rate,
                "nb_read_frames": str(len(frames))}
    if name.endswith(".mp4") and codec == "hevc":
        expected["codec_tag_string"] = "hvc1"
    for key, value in expected.items():
        if stream.get(key) != value:
            fail("%s: %s is %s, expected %s" % (name, key, stream.get(key), value))
    png = decoded(os.path.join(pngs[fps], frames[0]))
    readings = {"as tagged": decoded(video)}
    if matrix == "bt709":
        readings["as BT.709"] = decoded(video, "scale=in_color_matrix=bt709:in_range=" + colour_range)
    for how, rgb in readings.items():
        if codec == "ffv1":
            if rgb != png:
                fail("%s: the first frame is not the PNG capture's, though lossless" % name)
            continue
        off = [round(a - b, 1) for a, b in zip(means(rgb), means(png))]
        print("%s read %s: colour off the PNG capture's by %s" % (name, how, off))
        if max(abs(x) for x in off) > COLOUR_TOLERANCE:
            fail("%s read %s: the mean colour is off the PNG capture's by %s (of 255)" % (name, how, off))


def check_options(scene, work, frames):
    # The arguments after -- reach ffmpeg one by one: a title with spaces, quotes and a command.
    title = "two words; $(touch %s) 'q' \"r\"" % os.path.join(work, "shell_ran")
    video = os.path.join(work, "titled.mp4")
    run = capture(scene, "25", "--video", video, "--", "-metadata", "title=" + title)
    if run.returncode != 0:
        fail("-- -metadata: exit %d: %s" % (run.returncode, run.stderr.decode(errors="replace").strip()))
    elif probe(video, "format_tags=title").get("TAG:title") != title:
        fail("the title after -- is %r" % probe(video, "format_tags=title"))
    if os.path.exists(os.path.join(work, "shell_ran")):
        fail("a shell read the arguments after --")

    # An existing file stays as it is without --force, and is replaced with it.
    kept = os.path.join(work, "kept.mp4")
    with open(kept, "w") as out:
        out.write("not to be lost")
    run = capture(scene, "25", "--video", kept)
    if run.returncode != 1 or b"exists; --force (or -y) overwrites it" not in run.stderr:
        fail("over an existing file: exit %d: %s" % (run.returncode, run.stderr.decode(errors="replace").strip()))
    with open(kept, "rb") as kept_file:
        if kept_file.read() != b"not to be lost":
            fail("an existing file was overwritten without --force")
    if os.path.exists(kept + ".part"):
        fail("a refused capture left %s.part" % kept)
    for force in ("--force", "-y"):
        run = capture(scene, "25", "--video", kept, force)
        if run.returncode != 0 or probe(kept, "stream=codec_name").get("codec_name") != "h264":
            fail("%s did not replace the file: %s" % (force, run.stderr.decode(errors="replace").strip()))

    # pipe:1.mp4 is a file in the working folder, not ffmpeg's standard output.
    run = capture(scene, "25", "--video", "pipe:1.mp4")
    named = os.path.join(scene, "pipe:1.mp4")
    if run.returncode != 0 or not os.path.exists(named) or os.path.getsize(named) == 0:
        fail("pipe:1.mp4: exit %d, file %s: %s" % (run.returncode, os.path.exists(named),
                                                   run.stderr.decode(errors="replace").strip()))
    elif probe(named, "stream=nb_read_frames").get("nb_read_frames") != str(frames):
        fail("pipe:1.mp4 holds %s" % probe(named, "stream=nb_read_frames"))
    if b"ftyp" in run.stdout:
        fail("the video went to standard output")


def fake_ffmpeg(work, name, missing):
    """A folder with an ffmpeg that says it has no `missing` encoder and is the real one otherwise."""
    folder = os.path.join(work, name)
    os.makedirs(folder)
    with open(os.path.join(folder, "ffmpeg"), "w") as out:
        out.write("#!/bin/sh\ncase \"$*\" in *encoder=%s) echo \"Codec '%s' is not recognized by FFmpeg.\"; "
                  "exit 0;; esac\nexec %s \"$@\"\n" % (missing, missing, shutil.which("ffmpeg")))
    os.chmod(os.path.join(folder, "ffmpeg"), 0o755)
    return dict(os.environ, PATH=folder + os.pathsep + os.environ["PATH"])


def check_ffmpeg(scene, work):
    # In a folder that is no scene: a start-up would fail, so a refusal shows it came first.
    nowhere = os.path.join(work, "no_scene")
    os.makedirs(nowhere)
    no_programs = os.path.join(work, "no_programs")
    os.makedirs(no_programs)
    no_x265 = fake_ffmpeg(work, "no_x265", "libx265")
    no_svt = fake_ffmpeg(work, "no_svtav1", "libsvtav1")
    for arguments, env, code, text in [
            (["--video", "a.mp4"], dict(os.environ, PATH=no_programs), 1, "cannot run ffmpeg"),
            (["--video", "a.mp4", "--codec", "h265"], no_x265, 1,
             "this ffmpeg has no libx265 encoder for --codec h265"),
            (["--video", "a.mkv", "--codec", "av1", "--pix-fmt", "yuv444p"], None, 2,
             "--pix-fmt yuv444p is not one that libsvtav1 takes: yuv420p yuv420p10le"),
            (["--video", "a.mkv", "--codec", "av1", "--preset", "12"], no_svt, 2,
             "--preset needs a whole number from 0 to 8 for libaom-av1, not 12")]:
        run = capture(nowhere, "25", *arguments, env=env)
        error = run.stderr.decode(errors="replace")
        if run.returncode != code or text not in error or "start-up" in error:
            fail("%s: exit %d, expected %d with '%s' before start-up: %s" % (arguments, run.returncode, code, text,
                                                                            error.strip()))
    if os.listdir(nowhere):
        fail("refused captures left %s" % os.listdir(nowhere))
    # Without libsvtav1, av1 is libaom-av1's.
    video = os.path.join(work, "aom.mkv")
    run = capture(scene, "25", "--video", video, "--codec", "av1", "--preset", "8", env=no_svt)
    encoder = probe(video, "stream_tags=encoder").get("TAG:ENCODER", "") if run.returncode == 0 else ""
    if "libaom-av1" not in encoder:
        fail("av1 without libsvtav1: exit %d, encoder %r: %s" % (run.returncode, encoder,
                                                                 run.stderr.decode(errors="replace").strip()))


def main():
    global CAPTURE
    CAPTURE = os.path.realpath(sys.argv[1])
    fixture = os.path.realpath(sys.argv[2])
    with tempfile.TemporaryDirectory() as work:
        scene = prepare_scene_folder(os.path.join(work, "scene"), fixture, files={"general/soundcolor.txt": TINT})
        pngs = {}
        for fps in sorted({case[1] for case in CODECS}):
            pngs[fps] = os.path.join(work, "frames_" + fps.replace("/", "_"))
            run = capture(scene, fps, "--out", pngs[fps])
            if run.returncode != 0:
                fail("PNG capture at %s: %s" % (fps, run.stderr.decode(errors="replace").strip()))
                sys.exit(1)
        # Most of a short capture's time is its start-up, spent waiting: two run at a time.
        with ThreadPoolExecutor(max_workers=2) as pool:
            jobs = [pool.submit(check_codec, scene, work, pngs, case) for case in CODECS]
            jobs += [pool.submit(check_options, scene, work, len(os.listdir(pngs["25"]))), pool.submit(check_ffmpeg, scene, work)]
            for job in jobs:
                job.result()
    if failures:
        sys.exit(1)
    print("PASS")


if __name__ == "__main__":
    main()
