#!/usr/bin/python3
"""Draws the loudness plot of docs/authoring.md from what loudness_curve prints.

usage: plot_loudness.py <loudness_curve> <music file> <out.png>

Three panels: the loudness of a steady tone against its level, the loudness over the whole music
with the music's own level beside it, and a few seconds of the music frame by frame. Needs
Debian's python3-matplotlib (scripts/packages.sh).
"""
import csv
import io
import subprocess
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

LOUDNESS = "#c0392b"
LEVEL = "#9aa5b1"
ZOOM = (44.0, 46.0)  # seconds of the music shown frame by frame


def rows(tool, *args):
    done = subprocess.run([tool, *args], capture_output=True, text=True, check=True)
    return list(csv.DictReader(io.StringIO(done.stdout)))


def tone_panel(axis, tone):
    silence = next(row for row in tone if row["amplitude_db"] == "silence")
    steady = [row for row in tone if row["amplitude_db"] != "silence"]
    axis.plot([float(row["amplitude_db"]) for row in steady], [float(row["loudness"]) for row in steady],
              color=LOUDNESS)
    axis.plot([-100], [float(silence["loudness"])], "o", color=LOUDNESS)
    peak = max(steady, key=lambda row: float(row["loudness"]))
    full = steady[-1]
    axis.annotate(f"digital silence: {float(silence['loudness']):.2g}", (-100, 0.0), (-92, 0.05),
                  arrowprops={"arrowstyle": "->"})
    axis.annotate(f"a tone of the smallest steps\nthe samples have: {float(peak['loudness']):.2f}",
                  (float(peak["amplitude_db"]), float(peak["loudness"])), (-84, 0.5), arrowprops={"arrowstyle": "->"})
    axis.annotate(f"full scale: {float(full['loudness']):.2f}", (0, float(full["loudness"])), (-30, 0.45),
                  arrowprops={"arrowstyle": "->"})
    axis.set_xlim(-101, 1)
    axis.set_ylim(0, 0.65)
    axis.set_xlabel("level of a steady 517 Hz tone (dB below full scale)")
    axis.set_ylabel("loudness")
    axis.set_title("Loudness of a steady tone, measured afresh in one frame")
    axis.grid(alpha=0.3)


def music_panel(axis, music, start, end, title, markers):
    shown = [row for row in music if start <= float(row["time"]) <= end]
    times = [float(row["time"]) for row in shown]
    level_axis = axis.twinx()
    level_axis.plot(times, [float(row["rms_db"]) for row in shown], color=LEVEL, linewidth=0.8)
    level_axis.set_ylim(-80, 0)
    level_axis.set_ylabel("music level (dB below full scale)", color=LEVEL)
    axis.set_zorder(level_axis.get_zorder() + 1)
    axis.patch.set_visible(False)
    axis.plot(times, [float(row["loudness"]) for row in shown], markers, color=LOUDNESS, linewidth=0.8,
              markersize=3)
    axis.set_xlim(start, end)
    axis.set_ylim(0, 0.85)
    axis.set_xlabel("music time (s)")
    axis.set_ylabel("loudness", color=LOUDNESS)
    axis.set_title(title)
    axis.grid(alpha=0.3)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    tool, music_file, out = sys.argv[1:]
    tone = rows(tool, "tone")
    music = rows(tool, "music", music_file)
    end = float(music[-1]["time"])
    figure, (top, middle, bottom) = plt.subplots(3, 1, figsize=(9, 11))
    tone_panel(top, tone)
    music_panel(middle, music, 0.0, end, "The demo's music, one value per frame at 30 frames per second", "-")
    music_panel(bottom, music, *ZOOM, f"{ZOOM[0]:g} to {ZOOM[1]:g} s: each kick lifts it at once, then it "
                "falls by 0.8 per second", ".-")
    figure.tight_layout()
    figure.savefig(out, dpi=90, metadata={"Software": None})


if __name__ == "__main__":
    main()
