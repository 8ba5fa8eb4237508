#!/usr/bin/env python3
"""Turns the JSON output of the benchmarks into one CSV row per figure and prints each figure that is
judged against a limit, with its ratio.

Usage: results_table.py CSV MACHINE COMMIT JSON... [--line BENCH=TEXT: VALUE]...

Every counter whose name ends in "ratio" is a figure over its limit (at or under 1 the goal is met),
except world_over_bullet_ratio, which compares against Bullet and has no limit of its own.
"""

import csv
import json
import os
import sys

SKIP = {
    "name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
    "repetition_index", "threads", "iterations", "time_unit", "label", "error_occurred", "error_message",
    "aggregate_name", "aggregate_unit",
}
UNLIMITED = {"world_over_bullet_ratio"}


def main(argv):
    out_path, machine, commit = argv[0], argv[1], argv[2]
    inputs, lines = [], []
    rest = argv[3:]
    i = 0
    while i < len(rest):
        if rest[i] == "--line":
            lines.append(rest[i + 1])
            i += 2
        else:
            inputs.append(rest[i])
            i += 1

    rows = []
    judged = []
    for path in inputs:
        program = os.path.splitext(os.path.basename(path))[0]
        try:
            with open(path) as f:
                data = json.load(f)
        except (OSError, ValueError) as e:
            print(f"{program}: no results ({e})")
            continue
        date = data.get("context", {}).get("date", "")
        for b in data.get("benchmarks", []):
            name = b["name"].split("/iterations:")[0].replace("/manual_time", "")
            if b.get("error_occurred"):
                rows.append([machine, commit, date, program, name, "error", b.get("error_message", "")])
                judged.append(f"{name}: ERROR {b.get('error_message', '')}")
                continue
            unit = b.get("time_unit", "ns")
            for key, value in b.items():
                if key in SKIP or not isinstance(value, (int, float)):
                    continue
                figure = f"{key}_{unit}" if key in ("real_time", "cpu_time") else key
                rows.append([machine, commit, date, program, name, figure, f"{value:.6g}"])
            ratios = [k for k in b if k.endswith("ratio") and isinstance(b[k], (int, float))]
            figures = " ".join(
                f"{k}={b[k]:.4g}" for k in sorted(b) if k not in SKIP and not k.endswith("ratio")
                and k not in ("real_time", "cpu_time") and isinstance(b[k], (int, float)))
            for k in ratios:
                verdict = "" if k in UNLIMITED else ("  ok" if b[k] <= 1.0 else "  OVER")
                judged.append(f"{name}: {k}={b[k]:.3g}{verdict}   ({figures})")
    for line in lines:
        bench, _, rest_ = line.partition("=")
        text, _, value = rest_.rpartition(":")
        rows.append([machine, commit, "", bench, text.strip(), "ratio", value.strip()])
        judged.append(f"{bench}: {text.strip()}={value.strip()}")

    with open(out_path, "w", newline="") as f:
        w = csv.writer(f)
        w.writerow(["machine", "commit", "date", "program", "benchmark", "figure", "value"])
        w.writerows(rows)
    for j in judged:
        print(j)


if __name__ == "__main__":
    main(sys.argv[1:])
