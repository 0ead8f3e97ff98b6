#!/usr/bin/env python3
"""End-to-end checks of glowmere-inspect on small scene fixtures.

usage: check_inspect.py <glowmere-inspect> <case>

Each case copies a fixture into a fresh working folder, links the shader files and the demo's
textures beside it as a scene's working folder has them, runs the tool there and checks its JSON,
its messages and its exit code.
"""
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
FIXTURES = os.path.join(ROOT, "tests", "fixtures")
sys.dont_write_bytecode = True  # keeps the source tree free of compiled modules
sys.path.insert(0, os.path.join(ROOT, "tests", "support"))
from scene_folder import prepare_scene_folder  # noqa: E402


class Run:
    def __init__(self, code, stdout, stderr):
        self.code = code
        self.stderr = stderr
        self.report = json.loads(stdout) if code == 0 else None
        self.stdout = stdout

    def node(self, file):
        """Index of the node read from `file` in the depth-first listing."""
        files = [node["file"] for node in self.report["nodes"]]
        check(file in files, f"no node from {file} in {files}")
        return files.index(file)

    def files(self, indices):
        return [self.report["nodes"][i]["file"] for i in indices]

    def view(self, view_id):
        views = [view for view in self.report["views"] if view["id"] == view_id]
        check(len(views) == 1, f"one view with id {view_id}")
        return views[0]

    def draw_files(self, view_id):
        """The scene files of a view's draw list, in list order."""
        return self.files(self.view(view_id)["drawList"])


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def close(a, b, tolerance=1e-5):
    return abs(a - b) <= tolerance * max(1.0, abs(b))


def check_close(actual, expected, what):
    if isinstance(expected, (list, tuple)):
        check(len(actual) == len(expected), f"{what}: {actual} != {expected}")
        for a, e in zip(actual, expected):
            check_close(a, e, what)
    else:
        check(close(actual, expected), f"{what}: {actual} != {expected}")


def inspect(tool, fixture=None, args=(), shaders=True, remove=(), write=None, binary=None, named=None):
    """Runs the tool in a working folder made from `fixture` (none: an empty scene folder). `named`
    holds files whose names are bytes (relative path -> contents)."""
    with tempfile.TemporaryDirectory(prefix="glowmere-inspect-") as folder:
        prepare_scene_folder(folder, None if fixture is None else os.path.join(FIXTURES, fixture), shaders,
                             {**(write or {}), **(binary or {})})
        for relative in remove:
            os.remove(os.path.join(folder, relative))
        for relative, contents in (named or {}).items():
            with open(os.path.join(os.fsencode(folder), relative), "wb") as file:
                file.write(contents)
        done = subprocess.run([tool, *args], cwd=folder, capture_output=True, text=True, timeout=300)
        return Run(done.returncode, done.stdout, done.stderr)


# The scene of the every_kind fixture, by scene file.
EYE, SPOT, POINT, WATER, PROBE = (f"scene/{name}.txt" for name in ("eye", "spot", "point", "water", "probe"))
NEAR, FAR, BEHIND = (f"scene/{name}_box.txt" for name in ("near", "far", "behind"))


def every_kind(tool):
    run = inspect(tool, "every_kind")
    check(run.code == 0, f"exit code {run.code}: {run.stderr}")
    report = run.report
    check(report["slot"] == 0 and report["time"] == 0.0, "the first frame is slot 0 at time 0")

    # Views get their ids in reading order, the main view first.
    kinds = [(view["id"], view["kind"]) for view in report["views"]]
    check(kinds == [(0, "main"), (1, "spot"), (2, "point"), (3, "water"), (4, "environment")], f"views {kinds}")
    check(report["nextViewId"] == 5, "nextViewId counts the views")
    spot, point, water, probe = (run.view(i) for i in (1, 2, 3, 4))
    check(spot["size"] == [128, 64] and spot["near"] == 0.5 and spot["far"] == 50, f"spot view {spot}")
    check_close(spot["fieldOfView"], math.pi / 4, "the spot angle, in units of pi in the file")
    check(point["size"] == [32, 32] and point["near"] == 0.25 and point["far"] == 20, f"point view {point}")
    check(probe["size"] == [16, 16], "probe face size")
    for cube in (point, probe):
        check_close(cube["fieldOfView"], math.pi / 2, "cube faces see a right angle")
    check(water["size"] == [512, 384], "the mirror view is half the client size")
    check(all(view["active"] == [True, True] for view in report["views"]), "every view starts active")

    # Nodes in depth-first order with their kinds and views.
    nodes = report["nodes"]
    check(nodes[0]["file"] == "scene/root.txt" and nodes[0]["kind"] is None, "the root comes first")
    expected = {EYE: ("EYE", 0, None), SPOT: ("LIGHT", 1, None), POINT: ("POINTLIGHT", 2, None),
                WATER: ("WATER", 3, 3), PROBE: ("ENV", 4, 4), NEAR: ("NODE", None, None)}
    for file, (kind, view_id, excluded) in expected.items():
        node = nodes[run.node(file)]
        check((node["kind"], node["viewId"], node["excludedViewId"]) == (kind, view_id, excluded), f"{file}: {node}")
    check([node["childIndex"] for node in nodes[1:]] == list(range(8)), "child entries in line order")
    check(all(node["parent"] == 0 for node in nodes[1:]), "all are children of the root")
    check([node["file"] for node in nodes if not node["sortByDistance"]] == [WATER], "only the water is unsorted")
    check_close(nodes[run.node(PROBE)]["world"][3], [3, 0, 5, 1], "the probe's translation")

    # The eye places the main camera: from its position along its +z with its +y up.
    camera = report["mainCamera"]
    check_close(camera["eye"], [0, 2, -10], "eye")
    check_close(camera["at"], [0, 2, -9], "at")
    check_close(camera["up"], [0, 3, -10], "up")
    check_close(camera["view"][3], [0, -2, 10, 1], "the view is the eye node's inverse world")
    check_close(camera["projection"][1][1], 1 / math.tan(math.pi / 8), "a pi/4 field of view")
    check_close(camera["projection"][0][0], 1 / math.tan(math.pi / 8) / (1024 / 768), "the client's aspect")

    # Draw lists: 2D lists far to near with the water (key 0) last; cube lists near to far with the
    # water first; the water is not in its mirror view, nor the probe in its cube view; the box
    # behind the eye only in the point light's and the probe's lists.
    lists = {
        0: [FAR, PROBE, NEAR, WATER],
        1: [PROBE, NEAR, WATER],
        2: [WATER, NEAR, PROBE, BEHIND],
        3: [FAR, PROBE, NEAR],
        4: [WATER, NEAR, BEHIND, FAR],
    }
    for view_id, files in lists.items():
        check(run.draw_files(view_id) == files, f"view {view_id} draws {run.draw_files(view_id)}, not {files}")

    check(report["music"] == "sound/song.mp3", "the music file named by general/soundcolor.txt")
    check_close(report["soundColor"], [1, 0, 0, 1], "the sound colour's first key")
    check(report["loudness"] == 0, "no levels, no loudness")


def looks(tool):
    # Per node, what decides its look: at frame 1 (time 0.5), each track half way into its first I key.
    run = inspect(tool, "every_kind", ["--frames", "2", "--delta", "0.5"],
                  write={"scene/far_box.txt": "SPEC NODE scene/far_spec.txt\n",
                         "scene/far_spec.txt": "mesh meshes/cube.obj\ntex textures/gone.png\nsoundColor F\n"})
    check(run.code == 0, f"exit code {run.code}: {run.stderr}")
    nodes = run.report["nodes"]
    look = {file: nodes[run.node(file)]["look"] for file in (EYE, SPOT, POINT, WATER, PROBE, NEAR, FAR)}
    check(nodes[0]["look"] is None, "the root has no kind and no look")

    near = look[NEAR]
    check(near["spec"] == "scene/box_spec.txt", f"spec file {near['spec']}")
    for line, path in (("mesh", "meshes/cube.obj"), ("tex", "textures/stone_albedo.png"),
                       ("atttex", "textures/stone_attr.png"), ("normtex", "textures/stone_normal.png")):
        check(near[line] == {"path": path, "loaded": True}, f"near box {line}: {near[line]}")
    check(near["soundColor"] is True, "soundColor is on without a line")
    check_close(near["material"], [0.25, 1, 2, 3], "material a quarter of the way from 0.2 to 0.4")
    check_close(near["meshColor"], [0, 0, 0, 0], "meshColor")

    far = look[FAR]
    check(far["tex"] == {"path": "textures/gone.png", "loaded": False}, f"a missing texture: {far['tex']}")
    check(far["atttex"] == {"path": None, "loaded": False}, f"no atttex line: {far['atttex']}")
    check(far["soundColor"] is False and far["mesh"]["loaded"] is True, f"far box {far}")

    probe = look[PROBE]
    check(probe["tex"] == {"path": "textures/chrome_albedo.png", "loaded": True}, f"probe tex {probe['tex']}")
    check_close(probe["meshColor"], [0, 1, 0, 1], "probe meshColor, loudness 0")
    check(probe["active"] is True, "a probe without a schedule is on")

    check_close(look[EYE]["fieldOfView"], math.pi / 4, "the eye's field of view")
    spot = look[SPOT]
    check_close(spot["angle"], math.pi / 4, "the spot light's cone angle in radians")
    check_close(spot["color"], [0.875, 0.5, 0.125, 1], "spot colour an eighth of the way")
    check(spot["active"] is True and spot["spec"] == "scene/spot_spec.txt", f"spot {spot}")
    check_close(look[POINT]["color"], [1, 0.95, 0.9, 1], "point colour a quarter of the way")
    check(look[POINT]["active"] is True, "the point light is on for its first 4 s")
    water = look[WATER]
    check_close(water["size"], [10, 10], "water size")
    check_close(water["waterSpeed"], 10, "water speed")
    check_close(water["color"], [0, 0.22, 0.78, 1], "water colour a tenth of the way")
    check_close(water["material"], [0.2, 1, 2, 3], "water material")
    check(water["active"] is True, "the water is on")


def time_and_size(tool):
    # --time computes up to the frame at or before it: frame k is at (k - 1) x delta.
    for time, delta, expected in (("1", "0.5", 1.0), ("0.9", "0.5", 0.5), ("0", "0.25", 0.0), ("0.3", "0.1", 0.3)):
        run = inspect(tool, "every_kind", ["--time", time, "--delta", delta])
        check(run.code == 0, f"exit code {run.code}: {run.stderr}")
        check_close(run.report["time"], expected, f"--time {time} --delta {delta}")
        check_close(run.report["nodes"][run.node(FAR)]["world"][3], [0, 0, 40 + 2 * expected, 1], "far box")
    # --size: the client size the views are made for; the mirror view is half of it, rounded up.
    run = inspect(tool, "every_kind", ["--size", "1023x767"])
    check(run.code == 0, f"exit code {run.code}: {run.stderr}")
    check(run.report["clientSize"] == [1023, 767], f"client size {run.report['clientSize']}")
    check(run.view(3)["size"] == [512, 384], f"mirror view {run.view(3)['size']}")
    check(run.view(0)["size"] == [1023, 767], f"main view {run.view(0)['size']}")
    check_close(run.report["mainCamera"]["projection"][0][0], 1 / math.tan(math.pi / 8) / (1023 / 767), "aspect")


def frames(tool):
    # (frames, delta): frame k is computed at time (k - 1) x delta into slot (k - 1) mod 2.
    for count, delta in ((2, 0.5), (3, 0.5), (4, 0.25)):
        run = inspect(tool, "every_kind", ["--frames", str(count), "--delta", str(delta)])
        check(run.code == 0, f"exit code {run.code}: {run.stderr}")
        report = run.report
        elapsed = (count - 1) * delta
        check(report["slot"] == (count - 1) % 2, f"{count} frames end in slot {report['slot']}")
        check_close([report["time"], report["delta"]], [elapsed, delta], "frame times")
        # The far box moves from z 40 to 60 over 10 s; the sound colour from red to blue over 4 s.
        check_close(report["nodes"][run.node(FAR)]["world"][3], [0, 0, 40 + 20 * elapsed / 10, 1], "far box")
        check_close(report["soundColor"], [1 - elapsed / 4, 0, elapsed / 4, 1], "sound colour")

    # The point light is on for 4 s, then off: an inactive view shows no list.
    for count, active in ((5, [False, True]), (6, [False, False])):
        run = inspect(tool, "every_kind", ["--frames", str(count), "--delta", "1"])
        check(run.code == 0, f"exit code {run.code}: {run.stderr}")
        point = run.view(2)
        check(point["active"] == active, f"after {count} frames the point light is {point['active']}")
        check(point["drawList"] is None, "an inactive view has no list")
        check(run.draw_files(0)[-1] == WATER, "the other lists are still made")


def levels(tool):
    measured = {}
    for level in (0.5, 0.01, 1.0):
        run = inspect(tool, "every_kind", ["--levels", str(level)])
        check(run.code == 0, f"exit code {run.code}: {run.stderr}")
        measured[level] = run.report["loudness"]
        check_close(measured[level], abs(math.log(level) * 20 / 120), f"loudness at level {level}")
    check(measured[0.01] > measured[0.5] > measured[1.0] == 0, f"smaller levels give larger values: {measured}")


def wav_file(seconds, sample):
    """A 44100 Hz stereo 16-bit WAV file holding one sample value throughout."""
    import io
    import struct
    import wave
    out = io.BytesIO()
    with wave.open(out, "wb") as wav:
        wav.setnchannels(2)
        wav.setsampwidth(2)
        wav.setframerate(44100)
        wav.writeframes(struct.pack("<h", sample) * (2 * int(44100 * seconds)))
    return out.getvalue()


def music(tool):
    # One second of the sample -1, read as the unsigned 65535: a level of 0.5 in every frame of
    # that second, as --levels 0.5 gives; after the music ends, silence and a loudness of 0.
    files = {"write": {"general/soundcolor.txt": "mp3 sound/tone.wav\n"},
             "binary": {"sound/tone.wav": wav_file(1.0, -1)}}
    level = inspect(tool, "every_kind", ["--levels", "0.5"]).report["loudness"]
    for time, expected in (("0.5", level), ("1.5", 0.0)):
        run = inspect(tool, "every_kind", ["--music", "--time", time, "--delta", "0.25"], **files)
        check(run.code == 0, f"exit code {run.code}: {run.stderr}")
        check_close(run.report["loudness"], expected, f"loudness at {time} s")
    check(level > 0.1, f"the level 0.5 is heard: {level}")
    # Music that cannot be decoded stops the tool.
    run = inspect(tool, "every_kind", ["--music"], write={"general/soundcolor.txt": "mp3 sound/gone.mp3\n"})
    check(run.code == 1 and "glowmere-inspect: the music sound/gone.mp3 cannot be decoded" in run.stderr,
          f"missing music: {run.code} {run.stderr}")


def missing_root(tool):
    run = inspect(tool)
    check(run.code == 0, f"a missing root file is no failure: {run.code} {run.stderr}")
    check(run.stderr.count("no such file") == 2, f"the root and the sound colour file are reported once each: {run.stderr}")
    report = run.report
    check(len(report["nodes"]) == 1 and report["nodes"][0]["kind"] is None, "an empty root node")
    check([view["kind"] for view in report["views"]] == ["main"], "only the main view")
    check(report["nextViewId"] == 1, "nextViewId after the main view")
    check(report["views"][0]["drawList"] == [], "nothing to draw")
    check(report["music"] == "sound/Default_Track.mp3", "the default music file")
    # Without an eye the main camera keeps its default view from (0, 0, -10) along +z.
    check_close(report["mainCamera"]["view"][3], [0, 0, 10, 1], "the default view")


def dropped_kind(tool):
    # A probe whose spec file is missing keeps its node but no kind and no view; later views move up.
    run = inspect(tool, "every_kind", remove=["scene/probe_spec.txt"])
    check(run.code == 0, f"exit code {run.code}: {run.stderr}")
    report = run.report
    probe = report["nodes"][run.node(PROBE)]
    check(probe["kind"] is None and probe["viewId"] is None, f"the probe is a plain node: {probe}")
    check([view["kind"] for view in report["views"]] == ["main", "spot", "point", "water"], "no environment view")
    check(report["nextViewId"] == 4, "no id for the missing view")
    check(run.draw_files(0) == [FAR, NEAR, WATER], "the probe draws nothing")


def no_shaders(tool):
    # The program's own shader files stand in for those the scene folder lacks.
    run = inspect(tool, "every_kind", shaders=False)
    check(run.code == 0, f"exit code {run.code}: {run.stderr}")
    check(len(run.report["views"]) == 5, "the scene is set up")
    # A copy of the tool with no program data above it has nothing to stand in.
    with tempfile.TemporaryDirectory(prefix="glowmere-inspect-") as scratch:
        alone = os.path.join(scratch, "bin", os.path.basename(tool))
        os.makedirs(os.path.dirname(alone))
        shutil.copy(tool, alone)
        run = inspect(alone, "every_kind", shaders=False)
    check(run.code != 0, "start-up without any shader file fails")
    check("start-up failed in createFrameResources" in run.stderr, f"message: {run.stderr}")
    check("FX file cannot be compiled" in run.stderr and "Missing: PostTone.fx" in run.stderr,
          f"the effect's own message: {run.stderr}")
    check(run.stdout == "", "no report")


def bad_options(tool):
    # A wrong option: exit code 2, one line that says why, then the usage.
    for args in (["--frames", "0"], ["--delta", "-1"], ["--levels", "x"], ["--frames"], ["--speed", "2"],
                 ["--time", "-1"], ["--time", "1", "--frames", "2"], ["--time", "1", "--delta", "0"],
                 ["--music", "--levels", "1"], ["--size", "0x5"], ["--size", "12"], ["--size", "12x"], ["--size", "4x-3"], ["extra"]):
        done = subprocess.run([tool, *args], capture_output=True, text=True, timeout=60)
        first, _, rest = done.stderr.partition("\n")
        check(done.returncode == 2 and first.startswith("glowmere-inspect: ") and "Usage" in rest
              and done.stdout == "", f"{args}: {done.returncode} {done.stderr}")
    done = subprocess.run([tool, "--help"], capture_output=True, text=True, timeout=60)
    check(done.returncode == 0 and all(option in done.stdout for option in ("--time", "--size", "--frames")),
          f"help: {done.returncode} {done.stdout}")


def hostile_scenes(tool):
    # A chain of 1200 files, each naming the next, is read down to the scene's depth of 1000 files.
    chain = {"scene/root.txt": "child scene/1.txt\n"}
    chain.update({f"scene/{i}.txt": f"child scene/{i + 1}.txt\n" for i in range(1, 1200)})
    run = inspect(tool, write=chain)
    check(run.code == 0, f"chain: exit code {run.code}: {run.stderr[-2000:]}")
    check(len(run.report["nodes"]) == 1000, f"chain: {len(run.report['nodes'])} nodes")
    check("scene/999.txt:1: error: child 'scene/1000.txt' is not read: it would lie deeper than the 1000 files "
          "a scene may nest" in run.stderr, f"chain: {run.stderr[-2000:]}")
    # 15 child lines naming the one file of the next level, four levels down (50625 leaves), and 15
    # files that each name all 15: both end at the scene's 10000 nodes.
    fan = {f"scene/l{level}.txt": f"child scene/l{level + 1}.txt\n" * 15 for level in range(1, 4)}
    fan.update({"scene/root.txt": "child scene/l1.txt\n" * 15, "scene/l4.txt": ""})
    every = "".join(f"child scene/f{i}.txt\n" for i in range(15))
    knot = {f"scene/f{i}.txt": every for i in range(15)}
    knot["scene/root.txt"] = "child scene/f0.txt\n"
    for name, files in (("fan", fan), ("knot", knot)):
        run = inspect(tool, write=files)
        check(run.code == 0, f"{name}: exit code {run.code}: {run.stderr[-2000:]}")
        check(len(run.report["nodes"]) == 10000, f"{name}: {len(run.report['nodes'])} nodes")
        check(run.stderr.count("nor any child after it: the scene has its 10000 nodes") == 1,
              f"{name}: {run.stderr[-2000:]}")
    # A file name that is not UTF-8 is printed with its stray byte escaped.
    run = inspect(tool, binary={"scene/root.txt": b"child scene/\xe4.txt\n"}, named={b"scene/\xe4.txt": b""})
    check(run.code == 0, f"name: exit code {run.code}: {run.stderr}")
    check([node["file"] for node in run.report["nodes"]] == ["scene/root.txt", "scene/\\xE4.txt"],
          f"name: {run.report['nodes']}")


CASES = {case.__name__: case for case in (every_kind, looks, time_and_size, frames, levels, music, missing_root,
                                          dropped_kind, no_shaders, bad_options, hostile_scenes)}


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in CASES:
        print(f"usage: {sys.argv[0]} <glowmere-inspect> <{'|'.join(CASES)}>", file=sys.stderr)
        return 2
    try:
        CASES[sys.argv[2]](os.path.abspath(sys.argv[1]))
    except AssertionError as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
