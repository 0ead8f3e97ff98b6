#!/usr/bin/env python3
"""Cases for the layer check: small source trees with a table of layers, and what it must say."""
import pathlib
import subprocess
import sys
import tempfile

CHECKER = pathlib.Path(__file__).with_name("check_layers.py")
TABLE = """# Architecture

| Layer | Folder | What |
|---|---|---|
| 0 | `base/math` | numbers |
| 0 | `base/os` | system |
| 1 | `middle` | the middle |
| 2 | `top` | the top |
"""

# (name, files of src/, expected exit code, lines the output must hold)
CASES = [
    ("every include runs down or stays", {
        "base/math/m.h": "#pragma once\n",
        "middle/a.h": '#include "base/math/m.h"\n#include <vector>\n',
        "middle/sub/b.cpp": '#include "middle/a.h"\n#include "base/os/o.h"\n',
        "base/os/o.h": "#pragma once\n",
        "top/t.cpp": '#include "middle/sub/b.h"\n#include "base/math/m.h"\n',
        "middle/sub/b.h": "#pragma once\n",
        "main.cpp": '#include "top/t.h"\n',
        "top/t.h": "#pragma once\n",
    }, 0, []),
    ("an include that runs up", {
        "middle/a.h": "#pragma once\n",
        "top/t.h": "#pragma once\n",
        "middle/a.cpp": '#include "middle/a.h"\n\n#include "top/t.h"\n',
    }, 1, ['src/middle/a.cpp:3: error: "top/t.h" runs from middle (layer 1) to top (layer 2)']),
    ("an include across one layer", {
        "base/os/o.h": "#pragma once\n",
        "base/math/m.cpp": '#include "base/os/o.h"\n',
    }, 1, ['src/base/math/m.cpp:1: error: "base/os/o.h" runs from base/math (layer 0) to base/os (layer 0)']),
    ("a folder that is not in the table", {
        "stray/s.cpp": "int x;\n",
    }, 1, ["src/stray/s.cpp:1: error: folder is not in the table of layers"]),
    ("an include into a folder that is not in the table", {
        "stray/s.h": "#pragma once\n",
        "top/t.cpp": '#include "top/t.h"\n#include "stray/s.h"\n',
        "top/t.h": "#pragma once\n",
    }, 1, ['src/top/t.cpp:2: error: "stray/s.h" is in a folder that is not in the table of layers']),
]


def run_case(name, files, code, lines):
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        (root / "docs").mkdir()
        (root / "docs" / "architecture.md").write_text(TABLE)
        for path, text in files.items():
            target = root / "src" / path
            target.parent.mkdir(parents=True, exist_ok=True)
            target.write_text(text)
        done = subprocess.run([sys.executable, str(CHECKER), str(root)], capture_output=True, text=True)
        failures = []
        if done.returncode != code:
            failures.append(f"exit {done.returncode}, expected {code}")
        said = done.stdout.splitlines()
        for line in lines:
            if not any(s.startswith(line) for s in said):
                failures.append(f"missing: {line}")
        if code == 0 and said:
            failures.append(f"unexpected output: {said}")
        return [f"{name}: {failure}\n  output: {done.stdout}{done.stderr}" for failure in failures]


def main():
    failures = []
    for case in CASES:
        failures += run_case(*case)
    for failure in failures:
        print(failure)
    print(f"{len(CASES)} cases, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
