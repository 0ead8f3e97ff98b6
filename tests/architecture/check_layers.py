#!/usr/bin/env python3
"""Checks that every include in src/ runs to its own folder or to a folder of a lower layer.

The layers are read from the table in docs/architecture.md (the rows `| <level> | `<folder>` | ...`).
A file belongs to the longest folder of the table that contains it; an include of a project header
("folder/file.h") must name a file of the same folder or of a folder on a lower level. System and
library headers (<...>) are not checked. Prints one line per offending include, as
`path:line: message`, and exits 1 when there is any.
"""
import pathlib
import re
import sys

ROW = re.compile(r"^\|\s*(\d+)\s*\|\s*`([a-z0-9_/]+)/?`\s*\|")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def read_layers(architecture):
    layers = {}
    for line in architecture.read_text(encoding="utf-8").splitlines():
        match = ROW.match(line)
        if match:
            layers[match.group(2).rstrip("/")] = int(match.group(1))
    return layers


def folder_of(relative, layers):
    """The longest folder of the table that holds the path, or None."""
    parts = pathlib.PurePosixPath(relative).parts[:-1]
    for length in range(len(parts), 0, -1):
        candidate = "/".join(parts[:length])
        if candidate in layers:
            return candidate
    return None


def check(root):
    src = root / "src"
    layers = read_layers(root / "docs" / "architecture.md")
    if not layers:
        return ["docs/architecture.md: error: no table of layers found"]
    problems = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        relative = path.relative_to(src).as_posix()
        if "/" not in relative:
            continue  # the program's entry point sits above every layer
        own = folder_of(relative, layers)
        shown = f"src/{relative}"
        if own is None:
            problems.append(f"{shown}:1: error: folder is not in the table of layers")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), start=1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = match.group(1)
            if "/" not in target:
                problems.append(f'{shown}:{number}: error: "{target}" names no folder; write it from src/')
                continue
            if not (src / target).is_file():
                continue  # a header beside a test or generated elsewhere: not a layer's
            folder = folder_of(target, layers)
            if folder is None:
                problems.append(f'{shown}:{number}: error: "{target}" is in a folder that is not in the table of layers')
            elif folder != own and layers[folder] >= layers[own]:
                problems.append(f'{shown}:{number}: error: "{target}" runs from {own} (layer {layers[own]}) '
                                f'to {folder} (layer {layers[folder]}), which is not below it')
    return problems


def main():
    root = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2]
    problems = check(root)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
