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


def load(results_dir):
    """(program, benchmark) pairs: the median of each benchmark's repetitions."""
    rows, failed = [], []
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
    return rows, failed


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


def tables(rows, failed, repetitions):
    lines = []
    lines.append(f"Run {time.strftime('%Y-%m-%d %H:%M UTC', time.gmtime())} on {platform.machine()}, "
                 f"{os.cpu_count()} cores; each figure is the median of {repetitions} repetitions "
                 "(programs that fix their own repetitions keep them).")
    lines.append("")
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
    rows, failed = load(results_dir)
    body = BEGIN + "\n" + tables(rows, failed, repetitions) + "\n" + END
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


if __name__ == "__main__":
    main()
