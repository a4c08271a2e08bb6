#!/usr/bin/env python3
"""Summarises the fitting, editor and skin benchmarks of tavrelle-bench.

Reads the JSON that Google Benchmark writes (--benchmark_out=FILE
--benchmark_out_format=json) and prints, for every fit/ROUTINE/MODE/WxH run,
its wall-clock time, its ratio to Qt's drawing of the same picture
(peer/ROUTINE/MODE/WxH) and its ratios to filling and to copying a target of
that size (floor/fill/WxH, floor/copy/WxH). A ratio to the peer below 1 means
faster than Qt.

Goals: every smooth routine at most 0.5 x its peer, every fast routine at
most 5 x the copy floor; every stretch/preview/... render at most 4 ms and a
stretch/guide-step at most 8 ms (half a 60 Hz frame). Runs that miss a goal
are listed at the end.

Then, for every skin/load|save/NAME run, its wall-clock and CPU times, its
ratio to reading the same file (floor/skin/read/NAME) and whether it meets
the goal of 50 ms; for a save also its ratio to the plain save of the same
skin (floor/skin/save-plain/NAME; save-new into a new folder each time,
beside floor/skin/save-plain-new/NAME), the maximal skin's within 1.2 x.

Usage: python3 bench/report.py build/bench.json
"""

import json
import statistics
import sys

UNIT_TO_US = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}


def load_times(path, field="real_time"):
    """Name -> microseconds per iteration of `field` (wall-clock by default,
    "cpu_time" for CPU), the median over repetitions. A file written with
    --benchmark_report_aggregates_only holds no single runs: there the
    median the benchmark library computed counts."""
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    samples = {}
    medians = {}
    for run in data.get("benchmarks", []):
        if run.get("error_occurred"):
            continue
        name = run.get("run_name", run["name"])
        scale = UNIT_TO_US.get(run.get("time_unit", "ns"), 1e-3)
        run_type = run.get("run_type", "iteration")
        if run_type == "iteration":
            samples.setdefault(name, []).append(run[field] * scale)
        elif run_type == "aggregate" and run.get("aggregate_name") == "median":
            medians[name] = run[field] * scale
    times = {name: statistics.median(values) for name, values in samples.items()}
    for name, median in medians.items():
        times.setdefault(name, median)
    return times


def ratio(value, base):
    return f"{value / base:7.2f}" if base else "      -"


# Contact-list editor: each interaction against the goal of at most 8 ms
# (half a 60 Hz frame) and at most four times the floor, drawing the preview
# scene. Cases that are no interaction (the uncached layout) are shown for
# reference.
EDITOR_FLOOR = "floor/scene/230x460"
EDITOR_INTERACTIONS = ("editor/relayout/maximal", "editor/guide-step/maximal",
                       "editor/select/frame-button", "editor/undo/position",
                       "editor/drag-snap/maximal")


def report_editor(times):
    cases = sorted(name for name in times if name.startswith("editor/"))
    if not cases:
        return
    floor = times.get(EDITOR_FLOOR)
    print(f"{'editor case':<36}{'time ms':>9}{'x floor':>9}  goal: <= 8 ms and <= 4x floor")
    for name in cases:
        time = times[name]
        if name in EDITOR_INTERACTIONS:
            met = time <= 8000 and (floor is None or time <= 4 * floor)
            verdict = "met" if met else "MISSED"
        else:
            verdict = "(reference)"
        print(f"{name:<36}{time / 1000:9.3f}{ratio(time, floor)}  {verdict}")
    if floor:
        print(f"{EDITOR_FLOOR}: {floor / 1000:.3f} ms")
    print()


# The Miranda view: drawing the window and moving the hover against the same
# floor (at most 8 ms and four times it), matching 200 rows under 1 ms.
MIRANDA_DRAWING = ("miranda/render/reVistaRemixed", "miranda/hover")
MIRANDA_MATCH = "miranda/match/200-rows"


def report_miranda(times):
    if not any(name.startswith("miranda/") for name in times):
        return True
    floor = times.get(EDITOR_FLOOR)
    ok = True
    print(f"{'miranda case':<36}{'time ms':>9}{'x floor':>9}  goal")
    for name in MIRANDA_DRAWING:
        if name not in times:
            continue
        time = times[name]
        met = time <= 8000 and (floor is None or time <= 4 * floor)
        ok = ok and met
        print(f"{name:<36}{time / 1000:9.3f}{ratio(time, floor)}  <= 8 ms, <= 4x floor: "
              f"{'met' if met else 'MISSED'}")
    if MIRANDA_MATCH in times:
        time = times[MIRANDA_MATCH]
        met = time < 1000
        ok = ok and met
        print(f"{MIRANDA_MATCH:<36}{time / 1000:9.3f}{'':>9}  < 1 ms: {'met' if met else 'MISSED'}")
    print()
    return ok


SKIN_GOAL_MS = 50.0
# The check of a skin of 20 000 selectors (about one megabyte of them).
CHECK_GOAL_MS = 200.0
# Loads that must stay within this many times reading their file (processor
# time, which a busy machine disturbs less than the wall clock).
LOAD_RATIO_GOALS = {"many-buttons": 20.0}
# Saves that must stay within this many times their peer, the same text and
# images written straight into place (floor/skin/save-plain/NAME), in
# processor time.
SAVE_RATIO_GOALS = {"maximal": 1.2}


def report_skins(times, cpu):
    """Prints the skin load, save and check figures; False when one misses its goal."""
    skins = sorted(name for name in times if name.startswith("skin/"))
    if not skins:
        return True
    print()
    print(f"{'skin':<34}{'wall ms':>9}{'cpu ms':>9}{'x read':>9}  goal {SKIN_GOAL_MS:.0f} ms")
    met = True
    for name in skins:
        _, action, skin = name.split("/", 2)
        wall = times[name] / 1e3
        read = times.get(f"floor/skin/read/{skin}")
        goal = CHECK_GOAL_MS if action == "check" else SKIN_GOAL_MS
        ok = wall <= goal
        note = ""
        ratio_goal = LOAD_RATIO_GOALS.get(skin) if action == "load" else None
        cpu_read = cpu.get(f"floor/skin/read/{skin}")
        if ratio_goal and cpu_read:
            cpu_ratio = cpu.get(name, 0) / cpu_read
            ok = ok and cpu_ratio <= ratio_goal
            note = f" ({cpu_ratio:.1f}x read in cpu, goal {ratio_goal:.0f}x)"
        plain = f"floor/skin/{action.replace('save', 'save-plain', 1)}/{skin}"
        if action.startswith("save") and cpu.get(plain) and times.get(plain):
            cpu_ratio = cpu.get(name, 0) / cpu[plain]
            note = (f" ({cpu_ratio:.2f}x plain save in cpu, "
                    f"{times[name] / times[plain]:.2f}x in wall")
            save_goal = SAVE_RATIO_GOALS.get(skin)
            if save_goal:
                ok = ok and cpu_ratio <= save_goal
                note += f", goal {save_goal:.1f}x"
            note += ")"
        met = met and ok
        print(f"{action + ' ' + skin:<34}{wall:9.2f}{cpu.get(name, 0) / 1e3:9.2f}"
              f"{ratio(times[name], read)}  {'ok' if ok else 'over'}{note}")
    return met


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    try:
        times = load_times(argv[1])
    except (OSError, ValueError, KeyError) as error:
        print(f"report.py: cannot read {argv[1]}: {error}", file=sys.stderr)
        return 2

    report_editor(times)
    report_miranda(times)
    fits = sorted(name for name in times if name.startswith("fit/"))
    if not fits:
        if any(name.startswith(("editor/", "skin/", "miranda/")) for name in times):
            report_skins(times, load_times(argv[1], "cpu_time"))
            return 0
        print("report.py: no fit/ benchmarks in the file", file=sys.stderr)
        return 2

    print(f"{'routine':<24}{'mode':<8}{'size':<9}{'time us':>10}{'peer us':>10}"
          f"{'x peer':>8}{'x fill':>8}{'x copy':>8}")
    slower = []
    missed = []
    for name in sorted(fits, key=lambda n: (n.split("/")[3], n.split("/")[2], n)):
        _, routine, mode, size = name.split("/")
        time = times[name]
        peer = times.get(f"peer/{routine}/{mode}/{size}")
        fill = times.get(f"floor/fill/{size}")
        copy = times.get(f"floor/copy/{size}")
        peer_text = f"{peer:10.1f}" if peer else f"{'-':>10}"
        print(f"{routine:<24}{mode:<8}{size:<9}{time:10.1f}{peer_text}"
              f"{ratio(time, peer)}{ratio(time, fill)}{ratio(time, copy)}")
        if mode == "fast" and peer and time > peer:
            slower.append(f"{routine}/{size} ({time / peer:.2f}x)")
        if mode == "smooth" and peer and time > 0.5 * peer:
            missed.append(f"{name}: {time / peer:.2f} x peer (goal 0.5)")
        if mode == "fast" and copy and time > 5 * copy:
            missed.append(f"{name}: {time / copy:.2f} x copy (goal 5)")

    print()
    for size in sorted({name.split("/")[3] for name in fits}):
        fill = times.get(f"floor/fill/{size}")
        copy = times.get(f"floor/copy/{size}")
        if fill or copy:
            print(f"floor {size}: fill {fill or 0:.1f} us, copy {copy or 0:.1f} us")
    fast = [n for n in fits if n.split("/")[2] == "fast"]
    print(f"fast mode: {len(fast) - len(slower)} of {len(fast)} no slower than the peer"
          + (": slower " + ", ".join(slower) if slower else ""))
    report_skins(times, load_times(argv[1], "cpu_time"))

    stretch = sorted(name for name in times if name.startswith("stretch/"))
    if stretch:
        print()
        print(f"{'stretch dialog':<52}{'time ms':>10}{'goal ms':>10}")
        for name in stretch:
            goal = 8.0 if name == "stretch/guide-step" else 4.0
            time_ms = times[name] / 1000
            print(f"{name:<52}{time_ms:10.3f}{goal:10.1f}")
            if time_ms > goal:
                missed.append(f"{name}: {time_ms:.3f} ms (goal {goal} ms)")

    print()
    if missed:
        print("missed goals:")
        for line in missed:
            print("  " + line)
    else:
        print("every goal met")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
