#!/usr/bin/env python3
"""Checks that docs/authoring.md says what the program does, where the two are easy to tell apart:

- the table of `var` names per kind lists each spec reader's own names, in the reader's order;
- the true boolean words are exactly the words the boolean parser accepts;
- the spot light's default cone angle is given in the unit the code keeps it in;
- every animated track in an example block starts with a `J` key (a track shows its first key's
  value before and during that key, so an example starting with `I` would stand still);
- words are said to be split at spaces only.

Prints one line per disagreement and exits 1 when there is any.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2]
GUIDE = (ROOT / "docs" / "authoring.md").read_text(encoding="utf-8")
READERS = {  # the guide's kind word -> the spec kind that defines its variables
    "NODE": "mesh_spec.cpp",
    "ENV": "env_probe_spec.cpp",
    "LIGHT": "spot_light_spec.cpp",
    "POINTLIGHT": "point_light_spec.cpp",
    "WATER": "water_spec.cpp",
}
# Keywords of key lines whose tracks animate (scene files and spec files alike).
TRACK_KEYWORDS = {"t", "rx", "ry", "rz", "scale", "pos", "at", "up", "s"}

problems = []


def words_in(text):
    return re.findall(r'"([^"]*)"', text)


def check_variables():
    rows = dict(re.findall(r"^\| (NODE|ENV|EYE|LIGHT|POINTLIGHT|WATER) \| (.*) \|$", GUIDE, re.MULTILINE))
    for kind, reader in READERS.items():
        source = (ROOT / "src" / "description" / "kinds" / reader).read_text(encoding="utf-8")
        match = re.search(r"variables\[\] = \{([^}]*)\}", source)
        expected = words_in(match.group(1)) if match else []
        listed = re.findall(r"`([A-Za-z]+)`", rows.get(kind, ""))
        if listed != expected:
            problems.append(f"variables of {kind}: the guide lists {listed}, the reader has {expected}")


def check_booleans():
    source = (ROOT / "src" / "formats" / "text_tokens.cpp").read_text(encoding="utf-8")
    expected = words_in(re.search(r"trueWords\[\] = \{([^}]*)\}", source).group(1))
    sentence = re.search(r"Booleans are true for exactly the words\s+(.*?)\s+and false", GUIDE, re.DOTALL)
    listed = re.findall(r"`([^`]+)`", sentence.group(1)) if sentence else []
    if listed != expected:
        problems.append(f"true words: the guide lists {listed}, the parser accepts {expected}")


def check_spot_angle():
    source = (ROOT / "src" / "description" / "kind_specs.h").read_text(encoding="utf-8")
    radians = float(re.search(r"defaultSpotAngle = ([0-9.]+)f", source).group(1))
    row = re.search(r"^\| `var angle` \|.*\| (.*) \|$", GUIDE, re.MULTILINE)
    default = row.group(1) if row else ""
    if f"{radians:g} radians" not in default:
        problems.append(f"spot light cone: the guide gives the default as '{default}', the code keeps {radians:g} radians")


def check_examples():
    for block in re.findall(r"(?:^    \S.*\n)+", GUIDE, re.MULTILINE):
        started = set()  # tracks whose first key has been seen
        for line in block.splitlines():
            tokens = line.split()
            if tokens[0] == "var":
                started.discard("s")  # the keys after it feed another track
                continue
            if len(tokens) < 3 or tokens[0] not in TRACK_KEYWORDS:
                continue
            if tokens[0] == "s" and not re.fullmatch(r"[JIPS]|SO", tokens[1]):
                continue  # an on/off schedule line
            if tokens[1] == "SO":
                continue  # a sound factor, not a key
            if tokens[0] in started:
                continue
            started.add(tokens[0])
            if tokens[1] != "J":
                problems.append(f"example track '{tokens[0]}' starts with '{line.strip()}': it stands still for its first key")


def check_word_separators():
    if re.search(r"split into words at spaces and tabs", GUIDE):
        problems.append("the guide says words are split at tabs; only spaces separate words")


for check in (check_variables, check_booleans, check_spot_angle, check_examples, check_word_separators):
    check()
for problem in problems:
    print(f"docs/authoring.md: {problem}")
sys.exit(1 if problems else 0)
