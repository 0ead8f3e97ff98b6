#!/usr/bin/env python3
"""End-to-end checks of glowmere-check.

usage: check_tool.py <glowmere-check> <case>

demo: the demo checks without errors. fixtures: every scene fixture of the tests checks without
errors (the one broken on purpose gives exactly its own error). json: the findings as JSON and the
exit code. options: help, a wrong option and a folder that does not exist. hostile: scenes beyond
the player's limits and a file name that is not UTF-8. data_files: where the shader files and frame
textures come from (the scene folder, else the program's data), and a file neither has.
"""
import glob
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.dont_write_bytecode = True  # keeps the source tree free of compiled modules
sys.path.insert(0, os.path.join(ROOT, "tests", "support"))
from scene_folder import prepare_scene_folder  # noqa: E402

# Fixtures broken on purpose, with the errors they are made to give.
EXPECTED_ERRORS = {
    "e2e/fixtures/missing_child": ["scene/root.txt:1: error: cannot read scene file 'scene/missing.txt': it does not exist"],
}


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def run(tool, args, cwd=None):
    return subprocess.run([tool, *args], cwd=cwd, capture_output=True, text=True, timeout=100)


def errors_of(output):
    return [line for line in output.splitlines() if ": error: " in line]


def demo(tool):
    done = run(tool, [os.path.join(ROOT, "demo")])
    check(errors_of(done.stdout) == [], f"the demo has errors:\n{done.stdout}")
    check(done.returncode == 0, f"exit code {done.returncode}, expected 0:\n{done.stdout}{done.stderr}")


def fixtures(tool):
    scenes = sorted(os.path.dirname(os.path.dirname(root))
                    for root in glob.glob(os.path.join(ROOT, "tests", "**", "fixtures", "*", "scene", "root.txt"),
                                          recursive=True))
    check(len(scenes) >= 4, f"fixtures found: {scenes}")
    for scene in scenes:
        name = os.path.relpath(scene, os.path.join(ROOT, "tests"))
        with tempfile.TemporaryDirectory(prefix="glowmere-check-") as folder:
            # As the tests run them: the fixture with the demo's textures beside it.
            prepare_scene_folder(folder, scene, shaders=False)
            done = run(tool, [folder])
        expected = EXPECTED_ERRORS.get(name, [])
        check(errors_of(done.stdout) == expected, f"{name}: errors {errors_of(done.stdout)}, expected {expected}")
        check(done.returncode == (1 if expected else 0), f"{name}: exit code {done.returncode}")


def json_output(tool):
    with tempfile.TemporaryDirectory(prefix="glowmere-check-") as folder:
        os.makedirs(os.path.join(folder, "scene"))
        os.makedirs(os.path.join(folder, "general"))
        with open(os.path.join(folder, "scene", "root.txt"), "w") as file:
            file.write("SPEC LIGHT scene/light.txt\nchlid scene/a.txt\n")
        with open(os.path.join(folder, "scene", "light.txt"), "w") as file:
            file.write("w -2\n")
        with open(os.path.join(folder, "general", "soundcolor.txt"), "w") as file:
            file.write("s J 0 0 0 0 0\n")
        done = run(tool, ["--json"], cwd=folder)
        report = json.loads(done.stdout)
        check(report["findings"] == [
            {"file": "scene/light.txt", "line": 1, "severity": "warning",
             "message": "negative w -2 is replaced by the default"},
            {"file": "scene/root.txt", "line": 2, "severity": "error",
             "message": "unknown keyword 'chlid': the line is ignored"},
            {"file": "general/soundcolor.txt", "line": None, "severity": "warning",
             "message": "cannot read music file 'sound/Default_Track.mp3': it does not exist: the scene plays in silence"},
        ], f"findings: {report['findings']}")
        check(report["errors"] == 1 and report["warnings"] == 2, f"counts: {report}")
        check(done.returncode == 1, f"exit code {done.returncode}, expected 1")
        # Warnings alone do not fail.
        with open(os.path.join(folder, "scene", "root.txt"), "w") as file:
            file.write("SPEC LIGHT scene/light.txt\n")
        done = run(tool, [], cwd=folder)
        check(done.returncode == 0, f"exit code {done.returncode} with warnings only:\n{done.stdout}")
        check(done.stdout.startswith("scene/light.txt:1: warning: "), f"text output:\n{done.stdout}")


SHADERS = sorted(name for name in os.listdir(os.path.join(ROOT, "shaders")) if name.endswith(".fx"))
TEXTURES = [f"textures/{name}.png" for name in
            ("bloom", "gaussKernel3", "halo", "ssaoRndTex", "sun", "w_distortion1", "w_normalmap")]
DATA_FILES = SHADERS + TEXTURES


def data_folder_of(tool):
    """The build tree's program data: share/glowmere at its top, above the tool's own folder."""
    return os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.realpath(tool)))),
                        "share", "glowmere")


def data_files(tool):
    data = data_folder_of(tool)
    check(sorted(os.listdir(data)) == sorted(SHADERS + ["textures"]), f"the build's data: {os.listdir(data)}")
    rest = lambda kept: [name for name in DATA_FILES if name not in kept]  # noqa: E731
    # The scene folder's own files, and the summary line the checker ends with.
    cases = [
        ("none of its own", [], f"24 from the program's data ({data})"),
        ("two of its own", ["PostTone.fx", "textures/halo.png"],
         f"2 from the scene folder (PostTone.fx, textures/halo.png), 22 from the program's data ({data})"),
        ("all but three", rest(["Water.fx", "textures/sun.png", "Sprite.fx"]),
         f"21 from the scene folder, 3 from the program's data ({data}): Sprite.fx, Water.fx, textures/sun.png"),
        ("all its own", DATA_FILES, "24 from the scene folder"),
    ]
    for name, own, summary in cases:
        with tempfile.TemporaryDirectory(prefix="glowmere-check-") as folder:
            write_files(folder, {"scene/root.txt": "", "general/soundcolor.txt": "",
                                 **{file: "its own" for file in own}})
            done = run(tool, [folder])
            report = json.loads(run(tool, ["--json", folder]).stdout)
        check(done.returncode == 0, f"{name}: exit code {done.returncode}:\n{done.stdout}{done.stderr}")
        # A scene without music gives a warning; the summary is the last line, and no finding.
        check(done.stdout.splitlines()[-1] == f"shader files and frame textures: {summary}",
              f"{name}: output:\n{done.stdout}")
        check(errors_of(done.stdout) == [] and report["errors"] == 0 and report["dataFiles"] == {
            "dataFolder": data, "sceneFolder": [file for file in DATA_FILES if file in own],
            "programData": rest(own), "missing": []}, f"{name}: JSON {report}")
    # A copy of the checker with no data above it: what the scene folder lacks is an error, by name.
    with tempfile.TemporaryDirectory(prefix="glowmere-check-") as scratch:
        alone = os.path.join(scratch, "bin", "glowmere-check")
        os.makedirs(os.path.dirname(alone))
        shutil.copy(tool, alone)
        folder = os.path.join(scratch, "scene")
        write_files(folder, {"scene/root.txt": "", "general/soundcolor.txt": "",
                             **{file: "its own" for file in rest(["Water.fx"])}})
        done = run(alone, [folder])
    check(errors_of(done.stdout) == ["Water.fx: error: the shader file is not in the scene folder, and the program "
                                     "has no data folder"], f"without data: {done.stdout}")
    check(done.stdout.endswith("shader files and frame textures: 23 from the scene folder, 1 missing\n"),
          f"without data: {done.stdout}")
    check(done.returncode == 1, f"without data: exit code {done.returncode}")


def options(tool):
    done = run(tool, ["--help"])
    check(done.returncode == 0 and "SCENE_DIR" in done.stdout and "--json" in done.stdout, f"help:\n{done.stdout}")
    for args in (["--frobnicate"], ["/no/such/folder"], [".", "another"]):
        done = run(tool, args)
        check(done.returncode == 2, f"{args}: exit code {done.returncode}, expected 2")
        first, _, rest = done.stderr.partition("\n")
        check(first.startswith("glowmere-check: ") and "Usage" in rest, f"{args}: stderr:\n{done.stderr}")
        check(done.stdout == "", f"{args}: stdout:\n{done.stdout}")


def write_files(folder, files):
    """Writes files (relative path as str or bytes -> str or bytes) into the folder."""
    for relative, contents in files.items():
        path = os.path.join(os.fsencode(folder), os.fsencode(relative))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as file:
            file.write(contents if isinstance(contents, bytes) else contents.encode())


def hostile(tool):
    """Scenes beyond the player's limits are checked as far as the player reads them, and named."""
    chain = {"scene/root.txt": "child scene/1.txt\n"}
    chain.update({f"scene/{i}.txt": f"child scene/{i + 1}.txt\n" for i in range(1, 1200)})
    fan = {f"scene/l{level}.txt": "child scene/l%d.txt\n" % (level + 1) * 15 for level in range(1, 4)}
    fan.update({"scene/root.txt": "child scene/l1.txt\n" * 15, "scene/l4.txt": ""})
    cases = {
        "chain": (chain, ["scene/999.txt:1: error: child 'scene/1000.txt' is not read: it would lie deeper than the "
                          "1000 files a scene may nest"]),
        "fan": (fan, ["scene/l3.txt:2: error: child 'scene/l4.txt' is not read, nor any child after it: the scene "
                      "has its 10000 nodes"]),
    }
    for name, (files, expected) in cases.items():
        with tempfile.TemporaryDirectory(prefix="glowmere-check-") as folder:
            write_files(folder, {**files, "general/soundcolor.txt": ""})
            done = run(tool, [folder])
        check(errors_of(done.stdout) == expected, f"{name}: errors {errors_of(done.stdout)[:5]}, expected {expected}")
        check(done.returncode == 1, f"{name}: exit code {done.returncode}: {done.stderr[-2000:]}")
    # A file name that is not UTF-8 is printed escaped in the JSON findings.
    with tempfile.TemporaryDirectory(prefix="glowmere-check-") as folder:
        write_files(folder, {"scene/root.txt": b"child scene/\xe4.txt\n", "general/soundcolor.txt": ""})
        done = run(tool, ["--json", folder])
    check(done.returncode == 1, f"name: exit code {done.returncode}: {done.stderr}")
    messages = [finding["message"] for finding in json.loads(done.stdout)["findings"]]
    check("cannot read scene file 'scene/\\xE4.txt': it does not exist" in messages, f"name: {messages}")


CASES = {"demo": demo, "fixtures": fixtures, "json": json_output, "options": options, "hostile": hostile,
         "data_files": data_files}

if __name__ == "__main__":
    CASES[sys.argv[2]](os.path.abspath(sys.argv[1]))
    print("ok")
