#!/usr/bin/env python3
"""The demo's frame on two builds, side by side.

Runs the frame benchmark of a baseline build and of a candidate build one after the other, several
times, in the scene folder given (the demo by default), and reports the median of each build's
median frames, their ratio, and the frame as a multiple of its floor (the candidate's benchmark
measures the floor after its frames: the same passes only reading and writing their targets).

    bench/frame_compare.py BASELINE_BENCH CANDIDATE_BENCH [--runs 5] [--frames 8] [--at 50]
                           [--size 1024x768] [--scene demo] [--baseline-scene DIR] [--steps]

BASELINE_BENCH and CANDIDATE_BENCH are glowmere_frame_bench programs, e.g. one built from the
commit before a change (in a worktree) and one from the change. The shader files are part of a
build: give the baseline its own commit's scene folder with --baseline-scene (e.g. the worktree's
demo/), so that it runs with the shader files it shipped with.

--steps times each pass group on its own (the benchmarks' --marks finish, which both builds must
know) and adds a table of the medians of each group's time per build; the floor is then left out.
"""
import argparse
import os
import re
import statistics
import subprocess
import sys

FRAME = re.compile(r"median frame ([0-9.]+) ms")
FLOOR = re.compile(r"floor: (\d+) passes, median ([0-9.]+) ms")
STEP = re.compile(r"^  (\S.*?)\s+([0-9.]+) ms\s+[0-9.]+ %$", re.MULTILINE)


def run(bench, scene, args, floor_runs):
    command = [os.path.abspath(bench), "--at", str(args.at), "--frames", str(args.frames), "--size", args.size]
    if args.steps:
        command += ["--marks", "finish"]
    elif floor_runs > 0:
        command += ["--floor", str(floor_runs)]
    result = subprocess.run(command, cwd=scene, capture_output=True, text=True, check=False)
    frame = FRAME.search(result.stdout)
    if result.returncode != 0 or frame is None:
        sys.exit(f"{bench} failed ({result.returncode}):\n{result.stdout}{result.stderr}")
    floor = FLOOR.search(result.stdout)
    steps = {name: float(ms) for name, ms in STEP.findall(result.stdout)}
    return float(frame.group(1)), (int(floor.group(1)), float(floor.group(2))) if floor else None, steps


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("baseline")
    parser.add_argument("candidate")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--frames", type=int, default=8)
    parser.add_argument("--at", type=float, default=50.0)
    parser.add_argument("--size", default="1024x768")
    parser.add_argument("--scene", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "demo"))
    parser.add_argument("--baseline-scene", help="the baseline's scene folder (default: --scene)")
    parser.add_argument("--steps", action="store_true", help="also the median time of each pass group")
    args = parser.parse_args()
    scenes = {"baseline": args.baseline_scene or args.scene, "candidate": args.scene}

    baseline, candidate, floors, passes = [], [], [], set()
    steps = {"baseline": {}, "candidate": {}}
    for index in range(args.runs):
        # Alternate which build goes first, so that a drift in the machine's load favours neither.
        order = [("baseline", args.baseline), ("candidate", args.candidate)]
        if index % 2 == 1:
            order.reverse()
        for name, bench in order:
            frame, floor, times = run(bench, scenes[name], args, 5 if name == "candidate" else 0)
            for step, ms in times.items():
                steps[name].setdefault(step, []).append(ms)
            (baseline if name == "baseline" else candidate).append(frame)
            if floor is not None:
                passes.add(floor[0])
                floors.append(floor[1])
            print(f"run {index + 1} {name}: {frame:.1f} ms" + (f", floor {floor[1]:.1f} ms" if floor else ""),
                  flush=True)

    base = statistics.median(baseline)
    cand = statistics.median(candidate)
    print(f"baseline  median frame {base:.1f} ms (runs {', '.join(f'{v:.0f}' for v in baseline)})")
    print(f"candidate median frame {cand:.1f} ms (runs {', '.join(f'{v:.0f}' for v in candidate)})")
    print(f"candidate / baseline = {cand / base:.3f}")
    if args.steps:
        names = list(steps["candidate"]) + [n for n in steps["baseline"] if n not in steps["candidate"]]
        print(f"{'pass group':36} {'baseline':>9} {'candidate':>9}")
        for step in names:
            cells = [f"{statistics.median(steps[b][step]):9.1f}" if step in steps[b] else f"{'-':>9}"
                     for b in ("baseline", "candidate")]
            print(f"{step:36} {cells[0]} {cells[1]}")
    if floors:
        floor = statistics.median(floors)
        print(f"floor ({'/'.join(str(p) for p in sorted(passes))} passes) median {floor:.1f} ms: "
              f"baseline {base / floor:.2f} x floor, candidate {cand / floor:.2f} x floor")


if __name__ == "__main__":
    main()
