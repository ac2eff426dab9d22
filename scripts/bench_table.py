#!/usr/bin/env python3
"""Turns the JSON of benchmark runs into the tables of docs/performance.md.

Usage: bench_table.py RESULTS_DIR OUT_FILE REPETITIONS

The part of OUT_FILE between the "bench:begin" and "bench:end" markers is
replaced; the rest of the file (the notes around the tables) stays.
"""
import json
import os
import platform
import re
import sys
import time

UNITS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
BEGIN = "<!-- bench:begin (written by scripts/bench) -->"
END = "<!-- bench:end -->"
# The played-job benchmarks of the kind table; one that could not play its
# kind still gets its row.
KIND_PREFIX = "BM_JobKindFrame/"


def load(results_dir):
    """(program, benchmark) pairs: the median of each benchmark's repetitions."""
    rows, failed, kind_errors = [], [], []
    for file in sorted(os.listdir(results_dir)):
        program = file[: -len(".json")]
        with open(os.path.join(results_dir, file)) as f:
            try:
                data = json.load(f)
            except json.JSONDecodeError:
                data = {"failed": True}
        if data.get("failed"):
            if not data.get("filtered"):
                failed.append(program)
            continue
        plain, medians = {}, {}
        for b in data.get("benchmarks", []):
            if b.get("error_occurred"):
                if b.get("run_name", b["name"]).startswith(KIND_PREFIX):
                    kind_errors.append((b.get("run_name", b["name"]), b.get("error_message", "")))
                failed.append(f"{program}: {b.get('run_name', b['name'])}: {b.get('error_message', '')}")
                continue
            name = b.get("run_name", b["name"])
            if b.get("run_type") == "aggregate":
                if b.get("aggregate_name") == "median":
                    medians[name] = b
            else:
                plain.setdefault(name, b)
        for name, b in plain.items():
            medians.setdefault(name, b)  # a program that repeats nothing
        rows += [(program, medians[n]) for n in medians]
    return rows, failed, kind_errors


def seconds(b):
    return b["real_time"] * UNITS.get(b.get("time_unit", "ns"), 1e-9)


def show(s):
    for unit, scale in (("s", 1.0), ("ms", 1e-3), ("us", 1e-6)):
        if s >= scale:
            return f"{s / scale:.3g} {unit}"
    return f"{s / 1e-9:.3g} ns"


def target_of(b):
    for unit, scale in UNITS.items():
        value = b.get(f"target_{unit}")
        if isinstance(value, (int, float)) and value > 0:
            return value * scale
    return None


def clean(name):
    return re.sub(r"/(iterations:\d+|repeats:\d+|manual_time|real_time)", "", name)


def kind_table(rows, errors):
    """The frame per job kind: rows whose benchmark carries a target_p99_ms counter."""
    kinds = [(p, b) for p, b in rows if isinstance(b.get("target_p99_ms"), (int, float)) and b["target_p99_ms"] > 0]
    if not kinds and not errors:
        return []
    lines = ["### Frame per job kind", "",
             "Headless, without drawing; the first job of the kind a new player meets, every frame from its "
             "start to its end. p99 is nearest-rank over those frames, so with fewer than 100 frames it is "
             "the peak.", "",
             "| kind | median | p99 | peak | frames | target | |",
             "|---|---|---|---|---|---|---|"]
    for _, b in kinds:
        median_ms = seconds(b) * 1e3
        p99_ms = b.get("p99_ms", float("inf"))
        target_median = b.get("target_median_ms")
        target_p99 = b["target_p99_ms"]
        met = p99_ms <= target_p99 and (not target_median or median_ms <= target_median)
        target = (f"median at most {target_median:g} ms, " if target_median else "") + f"p99 at most {target_p99:g} ms"
        lines.append(f"| {b.get('label') or kind_of(b.get('run_name', b['name']))} | {median_ms:.3f} ms | "
                     f"{p99_ms:.2f} ms | {b.get('peak_ms', float('nan')):.2f} ms | {b.get('frames', 0):.0f} | "
                     f"{target} | {'pass' if met else '**fail**'} |")
    for name, message in dict(errors).items():
        lines.append(f"| {kind_of(name)} | | | | | | **fail**: {message} |")
    lines.append("")
    return lines


def kind_of(name):
    return clean(name).split("/")[1].replace("_", " ") if "/" in name else name


def tables(rows, failed, repetitions, kind_errors=()):
    lines = []
    lines.append(f"Run {time.strftime('%Y-%m-%d %H:%M UTC', time.gmtime())} on {platform.machine()}, "
                 f"{os.cpu_count()} cores; each figure is the median of {repetitions} repetitions "
                 "(programs that fix their own repetitions keep them).")
    lines.append("")
    lines += kind_table(rows, kind_errors)
    lines.append("### Figures with a target")
    lines.append("")
    lines.append("| figure | benchmark | target | median | |")
    lines.append("|---|---|---|---|---|")
    targeted = [(p, b) for p, b in rows if target_of(b) is not None]
    for program, b in targeted:
        t, s = target_of(b), seconds(b)
        label = b.get("label") or clean(b.get("run_name", b["name"]))
        verdict = "met" if s <= t else "**missed**"
        lines.append(f"| {label} | `{clean(b.get('run_name', b['name']))}` | at most {show(t)} | {show(s)} | {verdict} |")
    lines.append("")

    by_name = {clean(b.get("run_name", b["name"])): b for _, b in rows}
    pairs = []
    for name, b in by_name.items():
        if "/cgal/" in name:
            ours = by_name.get(name.replace("/cgal/", "/ours/"))
            if ours:
                pairs.append((name.replace("/cgal/", "/"), seconds(b), seconds(ours)))
    if pairs:
        lines.append("### CGAL against ours, same run")
        lines.append("")
        lines.append("| split | CGAL | ours | CGAL / ours |")
        lines.append("|---|---|---|---|")
        for name, cgal, ours in pairs:
            lines.append(f"| `{name}` | {show(cgal)} | {show(ours)} | {cgal / ours:.0f}x |")
        lines.append("")

    lines.append("### Every benchmark")
    lines.append("")
    lines.append("| program | benchmark | median | counters |")
    lines.append("|---|---|---|---|")
    skip = {"real_time", "cpu_time", "iterations", "repetitions", "repetition_index", "threads", "time_unit",
            "name", "run_name", "run_type", "family_index", "per_family_instance_index", "aggregate_name",
            "aggregate_unit", "label", "error_occurred", "error_message"}
    for program, b in rows:
        counters = ", ".join(f"{k}={v:.4g}" for k, v in sorted(b.items())
                             if k not in skip and isinstance(v, (int, float)) and not k.startswith("target_"))
        label = f" ({b['label']})" if b.get("label") else ""
        lines.append(f"| {program} | `{clean(b.get('run_name', b['name']))}`{label} | {show(seconds(b))} | {counters} |")
    if failed:
        lines.append("")
        lines.append("Failed or skipped: " + "; ".join(failed))
    return "\n".join(lines)


def main():
    results_dir, out, repetitions = sys.argv[1], sys.argv[2], sys.argv[3]
    rows, failed, kind_errors = load(results_dir)
    body = BEGIN + "\n" + tables(rows, failed, repetitions, kind_errors) + "\n" + END
    text = open(out).read() if os.path.exists(out) else "# Performance\n\n" + BEGIN + "\n" + END + "\n"
    if BEGIN in text and END in text:
        head, rest = text.split(BEGIN, 1)
        tail = rest.split(END, 1)[1]
        text = head + body + tail
    else:
        text = text.rstrip() + "\n\n" + body + "\n"
    with open(out, "w") as f:
        f.write(text)
    missed = [b for _, b in rows if target_of(b) is not None and seconds(b) > target_of(b)]
    for b in missed:
        print(f"bench_table: missed target: {clean(b.get('run_name', b['name']))}", file=sys.stderr)
    for _, b in rows:
        if isinstance(b.get("target_p99_ms"), (int, float)) and b.get("p99_ms", 0) > b["target_p99_ms"]:
            print(f"bench_table: missed p99 target: {clean(b.get('run_name', b['name']))}", file=sys.stderr)


if __name__ == "__main__":
    main()
