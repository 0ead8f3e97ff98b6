#!/usr/bin/env python3
"""glowmere-capture's pictures and sound in step, on a small fixture scene whose picture turns red
with the loudness (a sound colour driven by the music) and whose music has short bursts that start
on frame times:

  beats   in PNG files (by their names' times) and in .mp4, .mkv and .webm videos (by the
          decoded frames' and sound's own time stamps), at 30 and 60 frames per second, the
          first red frame of each burst is the frame at the time the burst is heard
  long    ten minutes in, frame 18000 at 30 frames per second is at 600 s exactly: the PNG file
          of that name is the first red one for a burst at 600 s, and a video cut from 599.9 s
          shows the burst when its sound has it

usage: check_sync.py <glowmere-capture> <fixture scene folder>
"""
import os
import struct
import subprocess
import sys
import tempfile
import wave
from concurrent.futures import ThreadPoolExecutor

sys.dont_write_bytecode = True  # keeps the source tree free of compiled modules
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from scene_folder import prepare_scene_folder  # noqa: E402

SIZE = (64, 48)
RATE = 44100
BEATS = (0.5, 1.0, 1.5)      # on a frame time at 30 and at 60 frames per second
BURST = 0.040                # longer than a frame: a capture a frame late still shows it, late
FROM, TO = 0.2, 1.8
LONG_BEAT = 600.0
# Picture and sound agree to the millisecond (WebM stamps in whole milliseconds); a frame late is
# 17 ms or more.
TOLERANCE = 0.002

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message, file=sys.stderr)


def write_wave(path, seconds, beats):
    frames = bytearray(4 * int(seconds * RATE))
    burst = struct.pack("<hh", -8000, -8000)
    for beat in beats:
        start = round(beat * RATE)
        for i in range(start, start + int(BURST * RATE)):
            frames[4 * i:4 * i + 4] = burst
    with wave.open(path, "wb") as out:
        out.setnchannels(2)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(bytes(frames))


def make_scene(work, fixture, name, music, write_music):
    """A fixture scene with the music `music` (in sound/, made by write_music(path))."""
    scene = prepare_scene_folder(os.path.join(work, name), fixture)
    os.makedirs(os.path.join(scene, "sound"), exist_ok=True)
    write_music(os.path.join(scene, "sound", music))
    # Red sound colour whose alpha is 20 x the loudness: the grey scene turns red with a burst.
    with open(os.path.join(scene, "general", "soundcolor.txt"), "w") as out:
        out.write("mp3 sound/%s\ns J 0 1 0 0 0\ns SO 0 0 0 20\n" % music)
    return scene


def write_long_flac(path):
    """Ten minutes of silence and one burst, as FLAC: some 100 kB instead of 100 MB."""
    expression = "if(between(t\\,%g\\,%g)\\,-0.25\\,0)" % (LONG_BEAT, LONG_BEAT + BURST)
    subprocess.run(["ffmpeg", "-v", "error", "-f", "lavfi", "-i",
                    "aevalsrc=exprs='%s|%s':s=%d:d=%g" % (expression, expression, RATE, LONG_BEAT + 1),
                    "-c:a", "flac", path], check=True)


def capture(scene, fps, start, end, *arguments):
    run = subprocess.run([CAPTURE, "--from", str(start), "--to", str(end), "--fps", str(fps),
                          "--size", "%dx%d" % SIZE, *arguments], cwd=scene, capture_output=True, text=True)
    if run.returncode != 0:
        fail("glowmere-capture %s: exit %d: %s" % (" ".join(arguments), run.returncode, run.stderr.strip()))
    return run.returncode == 0


def redness(rgb):
    """The mean of red less green."""
    return (sum(rgb[0::3]) - sum(rgb[1::3])) / (len(rgb) / 3)


def rising(times, levels):
    """The times of the frames that turn red."""
    return [times[i] for i in range(1, len(levels)) if levels[i] > levels[i - 1] + 40]


def decoded(path, *arguments, before=()):
    return subprocess.run(["ffmpeg", "-v", "error", *before, "-i", path, *arguments, "-"], capture_output=True,
                          check=True).stdout


def png_flashes(folder, fps):
    """The times (by file name) of the PNG files that turn red."""
    numbers = sorted(int(name[len("frame_"):-len(".png")]) for name in os.listdir(folder))
    # All in one run of ffmpeg, which reads numbered files as a sequence.
    raw = decoded(os.path.join(folder, "frame_%06d.png"), "-f", "rawvideo", "-pix_fmt", "rgb24",
                  before=("-start_number", str(numbers[0])))
    size = SIZE[0] * SIZE[1] * 3
    if len(raw) != size * len(numbers) or numbers != list(range(numbers[0], numbers[0] + len(numbers))):
        fail("%s: %d PNG files, not numbered in a row, or not decoded" % (folder, len(numbers)))
        return []
    return rising([n / fps for n in numbers], [redness(raw[i:i + size]) for i in range(0, len(raw), size)])


def probe(video, stream, entries):
    run = subprocess.run(["ffprobe", "-v", "error", "-select_streams", stream, "-show_entries", entries,
                          "-of", "csv=p=0", video], capture_output=True, text=True, check=True)
    return [line.strip(",") for line in run.stdout.split()]


def video_flashes(video):
    """The time stamps of the video frames that turn red."""
    times = [float(t) for t in probe(video, "v", "frame=best_effort_timestamp_time")]
    raw = decoded(video, "-map", "0:v", "-f", "rawvideo", "-pix_fmt", "rgb24")
    size = SIZE[0] * SIZE[1] * 3
    return rising(times, [redness(raw[i:i + size]) for i in range(0, len(raw), size)])


def video_bursts(video):
    """The times at which the bursts are heard: the first decoded sound frame's time stamp plus the
    burst's place in the decoded samples, at the track's own rate."""
    start = float(probe(video, "a", "frame=pts_time")[0])
    rate = int(probe(video, "a", "stream=sample_rate")[0])
    raw = decoded(video, "-map", "0:a", "-f", "s16le", "-ac", "1")
    samples = struct.unpack("<%dh" % (len(raw) // 2), raw)
    heard, i = [], 0
    while i < len(samples):
        if abs(samples[i]) > 2000:
            heard.append(start + i / rate)
            i += int(0.2 * rate)
        else:
            i += 1
    return heard


def compare(case, seen, heard):
    print("%s: seen %s, heard %s" % (case, ["%.4f" % t for t in seen], ["%.4f" % t for t in heard]))
    if len(seen) != len(heard) or any(abs(s - h) > TOLERANCE for s, h in zip(seen, heard)):
        fail("%s: the bursts are seen at %s and heard at %s" % (case, ["%.4f" % t for t in seen],
                                                                  ["%.4f" % t for t in heard]))


def check_beats(scene, work, kind, fps):
    case = "%s at %d frames per second" % (kind, fps)
    if kind == "png":
        folder = os.path.join(work, "png_%d" % fps)
        if capture(scene, fps, FROM, TO, "--out", folder):
            compare(case, png_flashes(folder, fps), list(BEATS))
        return
    video = os.path.join(work, "beats_%d.%s" % (fps, kind))
    if capture(scene, fps, FROM, TO, "--video", video):
        compare(case, video_flashes(video), video_bursts(video))


def check_long(scene, work):
    folder = os.path.join(work, "png_long")
    if capture(scene, 30, LONG_BEAT - 0.1, LONG_BEAT + 0.1, "--out", folder):
        names = sorted(os.listdir(folder))
        expected = ["frame_%06d.png" % n for n in range(17997, 18004)]
        if names != expected:
            fail("the PNG files from 599.9 s to 600.1 s: %s, expected %s" % (names, expected))
        compare("PNG files at 600 s", png_flashes(folder, 30), [LONG_BEAT])
    video = os.path.join(work, "long.mkv")
    if capture(scene, 30, LONG_BEAT - 0.1, LONG_BEAT + 0.1, "--video", video):
        compare("a video from 599.9 s", video_flashes(video), video_bursts(video))


def main():
    global CAPTURE
    CAPTURE = os.path.realpath(sys.argv[1])
    fixture = os.path.realpath(sys.argv[2])
    with tempfile.TemporaryDirectory() as work:
        beats = make_scene(work, fixture, "scene_beats", "beats.wav", lambda path: write_wave(path, 2, BEATS))
        long = make_scene(work, fixture, "scene_long", "long.flac", write_long_flac)
        cases = [("png", 30), ("png", 60), ("mp4", 30), ("mp4", 60), ("mkv", 30), ("webm", 30), ("webm", 60)]
        # Most of a short capture's time is its start-up, spent waiting: two run at a time.
        with ThreadPoolExecutor(max_workers=2) as pool:
            jobs = [pool.submit(check_beats, beats, work, kind, fps) for kind, fps in cases]
            jobs.append(pool.submit(check_long, long, work))
            for job in jobs:
                job.result()
    if failures:
        sys.exit(1)
    print("PASS")


if __name__ == "__main__":
    main()
