#!/usr/bin/env python3
"""The web engine's frame against the native one's: engine_frames built for node
(build-web/engine_frames.js, made by tools/web-build.sh) and natively play Lv1, Lv10 and Lv19 with the bot
to the results screen, timing the frames inside the program. Native and node runs alternate, three
pairs, and the least of each is kept (the machine may be shared); the node frame over the native one is
judged against 1.5x. The last frame of each stage, which loads the results scene, is given apart too: it
is part of the mean, and the web engine's scene loading is slower than its frames. Prints "... ratio: R" lines (R = (node / native) / 1.5; at or under 1 the goal is
met) that bench/run.sh keeps with the other figures.

Usage: node_engine.py NATIVE-ENGINE-FRAMES NODE-ENGINE-FRAMES.js
"""

import subprocess
import sys

GOAL = 1.5
PAIRS = 3
STAGES = ["Lv1", "Lv10", "Lv19"]


def frames(command):
    out = subprocess.run(command + ["5"] + STAGES, check=True, capture_output=True, text=True).stdout
    # "<stage> <frames> frames <microseconds> us results <microseconds> us"
    return {f[0]: (float(f[3]), float(f[6])) for f in (line.split() for line in out.splitlines() if line.strip())}


def main(argv):
    native, node = [argv[0]], ["node", argv[1]]
    best = {"native": {}, "node": {}}
    for _ in range(PAIRS):
        for name, command in (("native", native), ("node", node)):
            for stage, (us, results) in frames(command).items():
                was = best[name].get(stage, (us, results))
                best[name][stage] = (min(was[0], us), min(was[1], results))
    for stage in STAGES:
        (a, ra), (b, rb) = best["native"][stage], best["node"][stage]
        print(f"{stage}: engine frame native {a:.2f} us, node {b:.2f} us ({b / a:.2f}x; goal {GOAL}x); its last "
              f"frame, loading the results scene: native {ra:.0f} us, node {rb:.0f} us ({rb / ra:.2f}x)")
        print(f"{stage} node frame over native ratio: {b / a / GOAL:.3f}")


if __name__ == "__main__":
    main(sys.argv[1:])
