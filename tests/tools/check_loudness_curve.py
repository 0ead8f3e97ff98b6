#!/usr/bin/env python3
"""loudness_curve and its plot: a tone written as music measures what the tone table says for
its level (a single frame's measure), digital silence after it brings the loudness down by 0.8 per second to 0, and
plot_loudness.py draws a PNG from both.

usage: check_loudness_curve.py <loudness_curve>
"""
import csv
import io
import math
import os
import subprocess
import sys
import tempfile
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
PLOT = os.path.join(os.path.dirname(os.path.dirname(HERE)), "tools", "loudness_curve", "plot_loudness.py")
RATE = 44100
FPS = 30.0
TONE = 3 * RATE / 256  # the tone table's frequency: whole periods in each measured block


def check(condition, message):
    if not condition:
        print("FAIL: " + message, file=sys.stderr)
        sys.exit(1)


def rows(tool, *args):
    done = subprocess.run([tool, *args], capture_output=True, text=True, timeout=60)
    check(done.returncode == 0, f"loudness_curve {' '.join(args)}: exit {done.returncode}: {done.stderr}")
    return list(csv.DictReader(io.StringIO(done.stdout)))


def write_tone(path, level_db, seconds, silent_seconds):
    amplitude = 32767 * 10 ** (level_db / 20)
    frames = bytearray()
    for i in range(int(seconds * RATE)):
        sample = round(amplitude * math.sin(2 * math.pi * TONE * i / RATE)).to_bytes(2, "little", signed=True)
        frames += sample + sample
    frames += bytes(4 * int(silent_seconds * RATE))
    with wave.open(path, "wb") as file:
        file.setnchannels(2)
        file.setsampwidth(2)
        file.setframerate(RATE)
        file.writeframes(bytes(frames))


def main():
    tool = os.path.abspath(sys.argv[1])
    tone = {row["amplitude_db"]: float(row["loudness"]) for row in rows(tool, "tone")}
    check(tone["silence"] == 0.0, f"digital silence measures {tone['silence']}")
    with tempfile.TemporaryDirectory(prefix="glowmere-loudness-") as folder:
        music = os.path.join(folder, "tone.wav")
        write_tone(music, -6.0, 1.0, 1.0)
        measured = [(float(row["time"]), float(row["loudness"])) for row in rows(tool, "music", music)]
        check(len(measured) == int(2.0 * FPS) + 1, f"{len(measured)} frames for 2 s of music")
        # A steady tone measures the table's value, or, where rounding makes a block measure a hair
        # less than the one before, that value fallen by one frame's 0.8 / 30.
        playing = [loudness for time, loudness in measured if 0.2 <= time <= 0.9]
        check(abs(max(playing) - tone["-6.0"]) < 0.005, f"the tone measures {max(playing)}, the table {tone['-6.0']}")
        for loudness in playing:
            check(loudness > tone["-6.0"] - 0.8 / FPS - 0.005, f"the tone measures {loudness}")
        after = [loudness for time, loudness in measured if time > 1.0 + 1 / FPS]
        for earlier, later in zip(after, after[1:]):
            check(later == 0.0 or abs(earlier - later - 0.8 / FPS) < 1e-4,
                  f"after the music the loudness goes from {earlier} to {later} in one frame")
        check(after[-1] == 0.0, f"the loudness is {after[-1]} after 1 s of silence")

        picture = os.path.join(folder, "loudness.png")
        done = subprocess.run(["/usr/bin/python3", PLOT, tool, music, picture], capture_output=True, text=True,
                              timeout=120)
        check(done.returncode == 0, f"plot_loudness.py: exit {done.returncode}: {done.stderr}")
        with open(picture, "rb") as file:
            check(file.read(8) == b"\x89PNG\r\n\x1a\n", "the plot is no PNG image")
    print("ok")


if __name__ == "__main__":
    main()
