#!/usr/bin/env python3
"""The weak renderer's table: whole frames of the screens players see most, with Mesa llvmpipe held to
1, 2 and 4 threads (LP_NUM_THREADS, a low-end phone's GPU standing in), against 16.7 ms; every stage at
1920x1080 with dynamic resolution on at 2 threads (and three at the fixed size); and, given a second build, the same frames of it
("before") in interleaved runs (before, after, after, before, ...), so load from others on the machine
falls on both alike. Each figure is the median of its rounds; the machine's load average is kept with
every run. Prints the table and writes every run's figures to CSV.

Usage: frames_table.py CSV AFTER-BENCH [BEFORE-BENCH] [--rounds N]
(run under a display, e.g. xvfb-run -a -s '-screen 0 1920x1080x24')
"""

import csv
import json
import os
import statistics
import subprocess
import sys
import tempfile

SCREENS = ["Map", "Menu", "Shop", "Lv1", "Lv10", "Lv19"]
THREADS = [1, 2, 4]
GOAL_MS = 16.7


def load():
    with open("/proc/loadavg") as f:
        return float(f.read().split()[0])


def run(bench, threads, pattern):
    with tempfile.NamedTemporaryFile(suffix=".json", delete=False) as out:
        path = out.name
    env = dict(os.environ, LP_NUM_THREADS=str(threads))
    before = load()
    subprocess.run([bench, "--benchmark_color=false", f"--benchmark_filter={pattern}",
                    f"--benchmark_out={path}", "--benchmark_out_format=json"],
                   env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    try:
        with open(path) as f:
            data = json.load(f)
    except (OSError, ValueError):
        data = {}
    os.unlink(path)
    figures = {}
    for b in data.get("benchmarks", []):
        if "frame_ms" in b:
            name = b["name"].split("/iterations:")[0].replace("BM_ScreenFrame/", "")
            figures[name] = (b["frame_ms"], b.get("scene_scale", 1.0), b.get("cpu_ms", 0.0))
    return figures, (before + load()) / 2


def main(argv):
    rounds = 2
    if "--rounds" in argv:
        i = argv.index("--rounds")
        rounds = int(argv[i + 1])
        del argv[i:i + 2]
    out, after = argv[0], argv[1]
    before = argv[2] if len(argv) > 2 else None
    builds = [("after", after)] + ([("before", before)] if before else [])
    screens = "BM_ScreenFrame/(" + "|".join(SCREENS) + ")/1280x720/"
    rows = []
    results = {}  # (build, threads, screen) -> [ms]
    loads = []
    # The 1920x1080 stages once (every stage with dynamic resolution; three at a fixed size to set it against).
    wide = "BM_ScreenFrame/(Lv1|Lv10|Lv19)/1920x1080/iterations|BM_ScreenFrame/Lv[0-9]+/1920x1080/dynamic"
    for r in range(rounds):
        jobs = [(t, screens) for t in THREADS] + ([(2, wide)] if r == 0 else [])
        for threads, pattern in jobs:
            # Alternate which build goes first, so neither always runs on the warmer or quieter side.
            order = builds if (r + threads) % 2 == 0 else list(reversed(builds))
            for label, bench in order:
                figures, machine_load = run(bench, threads, pattern)
                loads.append(machine_load)
                for name, (ms, scale, cpu) in figures.items():
                    results.setdefault((label, threads, name), []).append(ms)
                    results.setdefault((label, threads, name + ":cpu"), []).append(cpu)
                    rows.append([label, r, threads, name, f"{ms:.3f}", f"{cpu:.3f}", f"{scale:.3f}", f"{machine_load:.1f}"])
                    if name.endswith("/dynamic"):
                        results.setdefault((label, threads, name + ":scale"), []).append(scale)
    with open(out, "w", newline="") as f:
        w = csv.writer(f)
        w.writerow(["build", "round", "llvmpipe_threads", "screen", "frame_ms", "cpu_ms_all_threads", "scene_scale",
                    "load_average"])
        w.writerows(rows)

    def median(label, threads, name):
        v = results.get((label, threads, name))
        return statistics.median(v) if v else None

    def cell(v):
        return f"{v:7.1f}" if v is not None else "      -"

    print(f"== frames at 1280x720 against {GOAL_MS} ms (median of {rounds} interleaved rounds; "
          f"load average {min(loads):.0f}-{max(loads):.0f} on {os.cpu_count()} cores)")
    head = "screen  " + "".join(f"  {t} thr before  after  ratio" for t in THREADS) if before else \
        "screen  " + "".join(f"  {t} thr   ms  ratio" for t in THREADS)
    print(head)
    for s in SCREENS:
        name = f"{s}/1280x720"
        line = f"{s:7s} "
        for t in THREADS:
            a = median("after", t, name)
            if before:
                line += f"   {cell(median('before', t, name))} {cell(a)}"
            else:
                line += f"   {cell(a)}"
            line += f"  {a / GOAL_MS:5.2f}" if a is not None else "      -"
            line += " ok" if a is not None and a <= GOAL_MS else " OVER"
        print(line)
    # The wall clock follows the machine's load; the CPU time of all the process's threads follows the work.
    print("== the same frames' work: CPU ms of every thread (the renderer's too) per frame, and after over before")
    print("screen  " + "".join(f"  {t} thr before  after  ratio" for t in THREADS))
    for s in SCREENS:
        name = f"{s}/1280x720:cpu"
        line = f"{s:7s} "
        for t in THREADS:
            a, b = median("after", t, name), median("before", t, name)
            line += f"   {cell(b)} {cell(a)}" + (f"  {a / b:5.2f}" if a and b else "      -")
        print(line)
    print(f"== stages at 1920x1080, 2 llvmpipe threads, against {GOAL_MS} ms: fixed size, and with dynamic "
          "resolution (its mean scale)")
    print("stage    " + ("before  " if before else "") + "  fixed  dynamic  scale  ratio  (cpu ms: " +
          ("before  " if before else "") + "fixed dynamic)")
    stages = sorted({n.split("/")[0] for (_, t, n) in results if "/1920x1080" in n}, key=lambda n: int(n[2:]))
    for s in stages:
        fixed = median("after", 2, f"{s}/1920x1080")
        dyn = median("after", 2, f"{s}/1920x1080/dynamic")
        scale = median("after", 2, f"{s}/1920x1080/dynamic:scale")
        line = f"{s:7s} " + (f"{cell(median('before', 2, f'{s}/1920x1080'))} " if before else "")
        line += f"{cell(fixed)} {cell(dyn)}  {scale if scale is not None else 0:5.2f}"
        line += (f"  {dyn / GOAL_MS:5.2f}" + (" ok  " if dyn <= GOAL_MS else " OVER")) if dyn is not None else "            "
        line += "  " + (f"{cell(median('before', 2, f'{s}/1920x1080:cpu'))} " if before else "")
        line += f"{cell(median('after', 2, f'{s}/1920x1080:cpu'))} {cell(median('after', 2, f'{s}/1920x1080/dynamic:cpu'))}"
        print(line)


if __name__ == "__main__":
    main(sys.argv[1:])
