#!/usr/bin/env python3
"""The decoders' goals from one run of zbgraphics_bench: each decoder's time
over its copy's, per surface orientation.

    build/bench/bin/zbgraphics_bench --benchmark_repetitions=9 \\
        --benchmark_out=decoding.json --benchmark_out_format=json
    python3 bench/graphics_ratios.py decoding.json

Times are CPU times. The ratio is taken of the medians of the repetitions
(and of the means, beside it); the copy's spread shows how steady the
baseline was. Exits with 1 when a decoder takes more than 3 times its copy.
"""
import json
import statistics
import sys

GOAL = 3.0


def main(path):
    with open(path) as f:
        report = json.load(f)
    times = {}
    for b in report["benchmarks"]:
        if b.get("run_type", "iteration") == "iteration":
            times.setdefault(b["run_name"], []).append(b["cpu_time"])
    worst = 0.0
    for orientation in ("1", "-1"):
        for kind in ("Full", "Clipped"):
            decode = times.get(f"BM_Decode{kind}/{orientation}")
            copy = times.get(f"BM_Copy{kind}/{orientation}")
            if not decode or not copy:
                continue
            ratio = statistics.median(decode) / statistics.median(copy)
            worst = max(worst, ratio)
            print(f"{kind:8} {orientation:>2}: {ratio:.2f} times the copy "
                  f"(means {statistics.mean(decode) / statistics.mean(copy):.2f}); "
                  f"copy {statistics.median(copy) / 1e3:.0f} us, from {min(copy) / 1e3:.0f} "
                  f"to {max(copy) / 1e3:.0f} us over {len(copy)} repetitions")
    return 0 if worst <= GOAL else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
