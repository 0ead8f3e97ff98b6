#!/usr/bin/env python3
"""glowmere-capture --video on a small fixture scene whose music has one click and whose picture
flashes with the loudness (a sound colour driven by the music):

  stream   ffprobe finds one H.264 video stream of the size, frame rate and exact frame count,
           and one AAC stream as long as the frames
  pictures the first frame and the flash frame decoded back match the PNG capture of the same
           frame numbers, within a tolerance for the codec
  sync     the flash frame's time in the video and the click's in its sound agree within half a
           frame
  pieces   two .mkv pieces, cut where one ends a frame before the other starts and joined by the
           manual's command, hold the same frames as one whole capture (lossless, so exactly) and
           the click where the whole capture has it; the joined .mp4 has its index first and
           plays from a pipe
  progress a progress line on a terminal, none redrawn in place when standard error is not one
  failures exit status and message for an unknown container, an unwritable place, a missing or a
           failing ffmpeg and a stop by SIGINT or SIGTERM, with no file left behind; a scene without
           music gives a silent sound track, and --no-audio none

usage: check_video.py <glowmere-capture> <fixture scene folder>
"""
import os
import pty
import shlex
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import wave
from concurrent.futures import ThreadPoolExecutor

sys.dont_write_bytecode = True  # keeps the source tree free of compiled modules
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from scene_folder import prepare_scene_folder  # noqa: E402

FPS = 25
SIZE = (128, 96)
FROM, TO = 0.4, 1.2          # frames 10 to 30
FIRST = 10
COUNT = 21
CLICK = (0.8, 0.802)         # from frame 20's time (0.8 s): that frame's loudness is the first to hear it
FLASH = 20
CUT = 0.6                    # where the second piece starts: before the click
RATE = 44100

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message, file=sys.stderr)


def make_scene(work, fixture, with_click):
    scene = prepare_scene_folder(os.path.join(work, "scene_click" if with_click else "scene_plain"), fixture)
    if with_click:
        os.makedirs(os.path.join(scene, "sound"), exist_ok=True)
        frames = [0] * (2 * RATE)
        for i in range(int(CLICK[0] * RATE), int(CLICK[1] * RATE)):
            frames[i] = -8000
        with wave.open(os.path.join(scene, "sound", "click.wav"), "wb") as out:
            out.setnchannels(2)
            out.setsampwidth(2)
            out.setframerate(RATE)
            out.writeframes(b"".join(struct.pack("<hh", s, s) for s in frames))
        # Red sound colour whose alpha is 20 x the loudness: the grey scene turns red with the click.
        with open(os.path.join(scene, "general", "soundcolor.txt"), "w") as out:
            out.write("mp3 sound/click.wav\ns J 0 1 0 0 0\ns SO 0 0 0 20\n")
    return scene


def capture(scene, *arguments, env=None):
    run = subprocess.run([CAPTURE, "--from", str(FROM), "--to", str(TO), "--fps", str(FPS),
                          "--size", "%dx%d" % SIZE, *arguments],
                         cwd=scene, capture_output=True, text=True, env=env)
    return run


def captured(scene, *arguments):
    run = capture(scene, *arguments)
    if run.returncode != 0:
        fail("glowmere-capture %s: exit %d: %s" % (" ".join(arguments), run.returncode, run.stderr.strip()))
    return run


def probe(video):
    run = subprocess.run(["ffprobe", "-v", "error", "-count_frames", "-show_entries",
                          "stream=codec_type,codec_name,width,height,r_frame_rate,nb_read_frames,"
                          "sample_rate,channels,duration", "-of", "compact=p=0", video],
                         capture_output=True, text=True, check=True)
    streams = []
    for line in run.stdout.splitlines():
        streams.append(dict(field.split("=", 1) for field in line.split("|")))
    return streams


def decoded_frames(video, size=SIZE):
    """The video's frames as RGB byte strings."""
    run = subprocess.run(["ffmpeg", "-v", "error", "-i", video, "-map", "0:v", "-f", "rawvideo",
                          "-pix_fmt", "rgb24", "-"], capture_output=True, check=True)
    frame = size[0] * size[1] * 3
    return [run.stdout[i:i + frame] for i in range(0, len(run.stdout), frame)]


def png_rgb(path):
    run = subprocess.run(["ffmpeg", "-v", "error", "-i", path, "-f", "rawvideo", "-pix_fmt", "rgb24", "-"],
                         capture_output=True, check=True)
    return run.stdout


def rms(a, b):
    return (sum((x - y) ** 2 for x, y in zip(a, b)) / len(a)) ** 0.5


def redness(frame):
    """The mean of red less green."""
    return (sum(frame[0::3]) - sum(frame[1::3])) / (len(frame) / 3)


def sound(video):
    run = subprocess.run(["ffmpeg", "-v", "error", "-i", video, "-map", "0:a", "-f", "s16le", "-ac", "1",
                          "-ar", str(RATE), "-"], capture_output=True, check=True)
    return struct.unpack("<%dh" % (len(run.stdout) // 2), run.stdout)


def check_stream_and_pictures(scene, work):
    video = os.path.join(work, "whole.mp4")
    run = captured(scene, "--video", video)
    if "\r" in run.stderr or "\033" in run.stderr:
        fail("a terminal's progress on a standard error that is not a terminal: %r" % run.stderr)
    captured(scene, "--out", os.path.join(work, "frames"))
    if not os.path.exists(video):
        return fail("no video written")
    streams = probe(video)
    kinds = sorted(s["codec_type"] for s in streams)
    if kinds != ["audio", "video"]:
        return fail("streams: %s" % kinds)
    v = next(s for s in streams if s["codec_type"] == "video")
    a = next(s for s in streams if s["codec_type"] == "audio")
    expected = {"codec_name": "h264", "width": str(SIZE[0]), "height": str(SIZE[1]), "r_frame_rate": "%d/1" % FPS,
                "nb_read_frames": str(COUNT)}
    for key, value in expected.items():
        if v.get(key) != value:
            fail("video %s is %s, expected %s" % (key, v.get(key), value))
    if a.get("codec_name") != "aac" or a.get("sample_rate") != str(RATE) or a.get("channels") != "2":
        fail("audio stream: %s" % a)
    if abs(float(a["duration"]) - COUNT / FPS) > 1.0 / FPS:
        fail("audio lasts %s s, the frames %.3f s" % (a["duration"], COUNT / FPS))
    frames = decoded_frames(video)
    if len(frames) != COUNT:
        return fail("%d frames decoded" % len(frames))
    for index in (0, FLASH - FIRST):
        png = png_rgb(os.path.join(work, "frames", "frame_%06d.png" % (FIRST + index)))
        difference = rms(frames[index], png)
        print("video frame %d against frame_%06d.png: RMS %.2f of 255" % (index, FIRST + index, difference))
        if difference > 6.0:
            fail("video frame %d differs from frame_%06d.png by %.2f (RMS of 255)" % (index, FIRST + index, difference))
    return video


def check_sync(video):
    frames = decoded_frames(video)
    levels = [redness(f) for f in frames]
    flash = next((i for i in range(1, len(levels)) if levels[i] > levels[i - 1] + 40), None)
    if flash is None:
        return fail("no flash in the red of the frames: %s" % [round(x) for x in levels])
    samples = sound(video)
    click = next((i for i, s in enumerate(samples) if abs(s) > 2000), None)
    if click is None:
        return fail("no click in the sound track")
    seen, heard = flash / FPS, click / RATE
    if abs(seen - heard) > 0.5 / FPS:
        fail("the flash is seen at %.4f s (frame %d) and the click heard at %.4f s" % (seen, flash, heard))


def top_level_boxes(path):
    """The types of an MP4 file's top-level boxes, in their order."""
    boxes = []
    with open(path, "rb") as mp4:
        while True:
            head = mp4.read(8)
            if len(head) < 8:
                return boxes
            size, kind = struct.unpack(">I4s", head)
            boxes.append(kind.decode("latin-1"))
            if size == 1:  # a 64-bit size follows the type
                size = struct.unpack(">Q", mp4.read(8))[0] - 8
            if size == 0:  # the box runs to the end of the file
                return boxes
            mp4.seek(size - 8, os.SEEK_CUR)


def join_recipe(listing, joined):
    """The manual's command that joins the pieces, for these files."""
    manual = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "docs", "capture.md")
    with open(manual) as text:
        line = next(line for line in text if line.strip().startswith("ffmpeg -f concat"))
    return ["ffmpeg", "-v", "error"] + [{"parts.txt": listing, "demo.mp4": joined}.get(word, word)
                                        for word in shlex.split(line)[1:]]


def check_pieces(scene, work):
    names = []
    for name, start, end in (("a", FROM, CUT - 1.0 / FPS), ("b", CUT, TO), ("whole", FROM, TO)):
        path = os.path.join(work, "lossless_%s.mkv" % name)
        run = subprocess.run([CAPTURE, "--from", str(start), "--to", str(end), "--fps", str(FPS),
                              "--size", "%dx%d" % SIZE, "--video", path, "--crf", "0"],
                             cwd=scene, capture_output=True, text=True)
        if run.returncode != 0:
            return fail("piece %s: %s" % (name, run.stderr.strip()))
        names.append(path)
    listing = os.path.join(work, "pieces.txt")
    with open(listing, "w") as out:
        out.write("file '%s'\nfile '%s'\n" % (names[0], names[1]))
    joined = os.path.join(work, "joined.mp4")
    # Joined as the manual says, and read from a pipe, as a player streaming it would.
    subprocess.run(join_recipe(listing, joined), check=True)

    def hashes(video):
        with open(video, "rb") as stream:
            run = subprocess.run(["ffmpeg", "-v", "error", "-i", "pipe:0", "-map", "0:v", "-f", "framemd5", "-"],
                                 stdin=stream, capture_output=True, text=True)
        if run.returncode != 0:
            fail("%s cannot be read from a pipe: %s" % (os.path.basename(video), run.stderr.strip()[-200:]))
        return [line.split(",")[-1].strip() for line in run.stdout.splitlines() if not line.startswith("#")]

    boxes = top_level_boxes(joined)
    if "moov" not in boxes or "mdat" not in boxes or boxes.index("moov") > boxes.index("mdat"):
        fail("the joined .mp4 has its index after its data, so it cannot play while it arrives: %s" % boxes)
    whole, pieces = hashes(names[2]), hashes(joined)
    if len(whole) != COUNT or pieces != whole:
        fail("the joined pieces hold %d frames, the whole capture %d; different frames: %s" %
             (len(pieces), len(whole), [i for i, (x, y) in enumerate(zip(pieces, whole)) if x != y]))
    # The click, in the second piece, is heard where it is in the whole capture.
    heard = [next((i for i, s in enumerate(sound(v)) if abs(s) > 2000), None) for v in (joined, names[2])]
    if None in heard or abs(heard[0] - heard[1]) > 0.5 / FPS * RATE:
        fail("the click is heard at sample %s in the joined pieces and %s in the whole capture" % tuple(heard))


def check_progress(scene, work):
    video = os.path.join(work, "progress.mp4")
    pid, terminal = pty.fork()
    if pid == 0:
        os.chdir(scene)
        # Standard error alone on the terminal; standard output away from it.
        os.dup2(os.open(os.devnull, os.O_WRONLY), 1)
        os.execv(CAPTURE, [CAPTURE, "--from", str(FROM), "--to", str(TO), "--fps", str(FPS),
                           "--size", "%dx%d" % SIZE, "--video", video])
    output = b""
    while True:
        try:
            chunk = os.read(terminal, 4096)
        except OSError:
            break
        if not chunk:
            break
        output += chunk
    _, status = os.waitpid(pid, 0)
    text = output.decode(errors="replace")
    if status != 0 or "%d/%d 100%%" % (COUNT, COUNT) not in text or " fps" not in text or "elapsed" not in text \
            or "left" not in text:
        fail("no progress line on a terminal (status %d): %r" % (status, text[-300:]))


def left_behind(work, name):
    return [f for f in os.listdir(work) if f.startswith(name)]


def check_failures(scene, plain_scene, work):
    def expect(code, text, arguments, env=None, name="failed.mp4"):
        run = capture(scene, *arguments, env=env)
        if run.returncode != code or text not in run.stderr:
            fail("%s: exit %d, expected %d with '%s': %s" % (arguments, run.returncode, code, text, run.stderr.strip()))
        if left_behind(work, name):
            fail("%s left %s" % (arguments, left_behind(work, name)))

    failed = os.path.join(work, "failed.mp4")
    expect(2, "--video needs a file name ending in", ["--video", os.path.join(work, "failed.mp4.avi")])
    expect(1, "cannot write the video", ["--video", os.path.join(work, "nowhere", "failed.mp4")])
    empty = os.path.join(work, "no_programs")
    os.makedirs(empty)
    expect(1, "cannot run ffmpeg", ["--video", failed], env=dict(os.environ, PATH=empty))
    broken = os.path.join(work, "broken_ffmpeg")
    os.makedirs(broken)
    with open(os.path.join(broken, "ffmpeg"), "w") as out:
        # Answers the questions about its encoders as the real one does, and fails to encode.
        out.write("#!/bin/sh\ncase \"$*\" in *encoder=*) exec %s \"$@\";; esac\n"
                  "echo \"Unknown encoder 'libx264'\" >&2\nexit 1\n" % shutil.which("ffmpeg"))
    os.chmod(os.path.join(broken, "ffmpeg"), 0o755)
    expect(1, "ffmpeg failed with exit status 1: Unknown encoder 'libx264'", ["--video", failed],
           env=dict(os.environ, PATH=broken + os.pathsep + os.environ["PATH"]))

    for stop, code in ((signal.SIGINT, 130), (signal.SIGTERM, 143)):
        process = subprocess.Popen([CAPTURE, "--to", "60", "--fps", str(FPS), "--size", "%dx%d" % SIZE,
                                    "--video", failed], cwd=scene, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.PIPE, text=True)
        deadline = time.time() + 60
        while not os.path.exists(failed + ".part") and time.time() < deadline and process.poll() is None:
            time.sleep(0.05)
        time.sleep(0.5)
        process.send_signal(stop)
        _, err = process.communicate(timeout=60)
        if process.returncode != code or "interrupted" not in err:
            fail("stopped by %s: exit %d: %s" % (stop.name, process.returncode, err.strip()))
        if left_behind(work, "failed.mp4"):
            fail("stopped by %s, left %s" % (stop.name, left_behind(work, "failed.mp4")))

    # The plain fixture's music file is missing: the video's sound is silence of the frames' length.
    silent = os.path.join(work, "silent.mp4")
    run = captured(plain_scene, "--video", silent)
    if "cannot decode" not in run.stderr:
        fail("no word of the missing music: %r" % run.stderr)
    if os.path.exists(silent):
        audio = [s for s in probe(silent) if s["codec_type"] == "audio"]
        if len(audio) != 1 or abs(float(audio[0]["duration"]) - COUNT / FPS) > 1.0 / FPS or any(sound(silent)):
            fail("the sound track without music: %s" % audio)
    mute = os.path.join(work, "mute.mkv")
    captured(scene, "--video", mute, "--no-audio")
    if os.path.exists(mute) and [s["codec_type"] for s in probe(mute)] != ["video"]:
        fail("--no-audio streams: %s" % probe(mute))


def main():
    global CAPTURE
    CAPTURE = os.path.realpath(sys.argv[1])
    fixture = os.path.realpath(sys.argv[2])
    with tempfile.TemporaryDirectory() as work:
        scene = make_scene(work, fixture, with_click=True)
        plain = make_scene(work, fixture, with_click=False)
        check_progress(scene, work)

        def stream_pictures_and_sync():
            video = check_stream_and_pictures(scene, work)
            if video:
                check_sync(video)

        # Most of a short capture's time is its start-up, spent waiting: two run at a time.
        with ThreadPoolExecutor(max_workers=2) as pool:
            for done in [pool.submit(stream_pictures_and_sync), pool.submit(check_pieces, scene, work),
                         pool.submit(check_failures, scene, plain, work)]:
                done.result()
    if failures:
        sys.exit(1)
    print("PASS")


if __name__ == "__main__":
    main()
