#!/usr/bin/env python3
"""The manual pages say what --help says: for each program, every option and positional --help
lists is in the page as `man` renders it, so are the exit codes and environment variables under
their headings, and `man` renders the page without a warning.

    check_manuals.py <folder of the written pages (man1/)> <program>...

Prints one line per disagreement and exits 1 when there is any.
"""
import os
import pathlib
import re
import subprocess
import sys

OPTION = re.compile(r"^\s{2}(-[A-Za-z](?:,--[a-z][a-z-]*)?|--[a-z][a-z-]*)\b")
POSITIONAL = re.compile(r"^\s{2}([A-Z][A-Z_]+)\b")
ROW = re.compile(r"^\s{2}(\S+(?:, \S+)*)\s{2}")


def help_parts(program):
    """The options, positionals and the rows under each table heading of the program's --help."""
    environment = {name: value for name, value in os.environ.items() if name != "DISPLAY"}
    text = subprocess.run([program, "--help"], capture_output=True, text=True, check=True, timeout=30,
                          env=environment).stdout
    names, tables, part = [], {}, None
    for line in text.splitlines():
        if not line.startswith(" "):
            part = line.rstrip(":") if line.endswith(":") else None
            continue
        if part == "Options":
            match = OPTION.match(line)
            if match:
                names.extend(match.group(1).split(","))
        elif part == "Positionals":
            match = POSITIONAL.match(line)
            if match:
                names.append(match.group(1))
        elif part in ("Exit codes", "Environment", "Files"):
            match = ROW.match(line)
            if match:
                tables.setdefault(part, []).append(match.group(1))
    return text, names, tables


def render(page):
    """The page as man shows it on a wide terminal, and what man and groff said on standard error."""
    environment = dict(os.environ, LC_ALL="C", MANWIDTH="400", MAN_KEEP_FORMATTING="0")
    done = subprocess.run(["man", "--warnings", "-l", str(page)], capture_output=True, text=True,
                          env=environment, timeout=60)
    rendered = re.sub(r".\x08", "", done.stdout)  # overstrikes of bold and underlined words
    return done.returncode, rendered, done.stderr


def main():
    pages = pathlib.Path(sys.argv[1]) / "man1"
    problems = []
    for program in sys.argv[2:]:
        name = pathlib.Path(program).name
        page = pages / f"{name}.1"
        if not page.is_file():
            problems.append(f"{name}: no page {page}")
            continue
        _, names, tables = help_parts(program)
        if not names:
            problems.append(f"{name}: --help lists no options")
        code, rendered, warnings = render(page)
        if code != 0 or warnings.strip():
            problems.append(f"{name}: man -l ended with {code} and said: {warnings.strip()}")
        for heading in ("NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS"):
            if not re.search(rf"^{heading}$", rendered, re.M):
                problems.append(f"{name}: no {heading} section")
        if not re.search(rf"^\s+{re.escape(name)} - \S", rendered, re.M):
            problems.append(f"{name}: the NAME section lacks '{name} - <summary>'")
        for option in names:
            if option not in rendered:
                problems.append(f"{name}: {option} is in --help but not in the page")
        for part, heading in (("Exit codes", "EXIT STATUS"), ("Environment", "ENVIRONMENT"), ("Files", "FILES")):
            rows = tables.get(part, [])
            section = re.search(rf"^{heading}$(.*?)(?=^[A-Z][A-Z ]+$|\Z)", rendered, re.M | re.S)
            if rows and not section:
                problems.append(f"{name}: --help has '{part}:' but the page no {heading} section")
                continue
            for row in rows:
                if row not in section.group(1):
                    problems.append(f"{name}: {heading} lacks {row!r}")
        print(f"{name}: {len(names)} options and positionals, {sum(map(len, tables.values()))} table rows")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
