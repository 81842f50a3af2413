#!/usr/bin/env python3
"""Start-up time: process start to visible window, DabnHue.exe against a bare
Win32 window program, alternately in one run on a warm wineserver; medians.

Run from the checkout after a win32 build (scripts/build, or your own build dir):

  bash -c '. scripts/lib.sh && trap cleanup_started EXIT && start_xvfb && ensure_wineprefix && start_wineserver && python3 bench/startup/run_startup.py build/win32'

The argument is the win32 build folder holding bench/startup/bench_bare_window.exe;
DabnHue.exe comes from DABNHUE_DIST (default dist/). Prints
"startup_ms <dabnhue> <bare> <ratio> <=1.15".
"""

import os
import statistics
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), os.pardir, "tests", "e2e"))
import harness as h  # noqa: E402

RUNS = 7
GOAL = 1.15
POLL = 0.01  # finer than the tests' polling: the poll step is part of each sample


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                            os.environ.get("DABNHUE_BUILD", os.path.join(HERE, "..", "..",
                                                                         "build", "win32")))
    bare_dir = os.path.join(build, "bench", "startup")
    h.require_env()
    h.set_dpi(h.LAYOUT_DPI)  # once; the runs leave the prefix alone

    # A user's usual start: both color lists are there. (A missing
    # MyColors.txt is created with a pause of its own, once.)
    my_colors = "".join("%02X%02X%02X,Color %d\r\n" % (i, 255 - i, i // 2, i) for i in range(50))

    def product():
        return h.App("DabnHue.exe", h.dist_dir(), dpi=None, title=h.MAIN_TITLE,
                     files={"MyColors.txt": my_colors})

    def bare():
        return h.App("bench_bare_window.exe", bare_dir, dpi=None, title="Bare window")

    samples = {"dabnhue": [], "bare": []}
    # The first round warms the page cache and the wineserver and is not counted.
    for round_ in range(RUNS + 1):
        for name, make in (("dabnhue", product), ("bare", bare)):
            app = make()
            with app:
                app.wait_window(timeout=30, interval=POLL)
                elapsed = time.monotonic() - app.started_at
            if round_:
                samples[name].append(elapsed * 1000.0)
    for name, values in samples.items():
        sys.stderr.write("%s: %s ms\n" % (name, " ".join("%.0f" % v for v in values)))
    value = statistics.median(samples["dabnhue"])
    baseline = statistics.median(samples["bare"])
    print("name value baseline ratio goal")
    print("startup_ms  %.0f  %.0f  %.2f  <=%.2f" % (value, baseline, value / baseline, GOAL))
    return 0


if __name__ == "__main__":
    sys.exit(main())
