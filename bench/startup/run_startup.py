#!/usr/bin/env python3
"""Start-up and first-use times of DabnHue.exe under Wine, each against a
baseline measured in the same run, alternately, on a warm wineserver.

Two moments of each start, both from the moment the process is started:
- mapped: the X server reports the main window's MapNotify. One `xev`
  watches the root window's children for the whole run and stamps each
  event as it arrives, so nothing polls and no helper is started per sample.
- painted: the first complete frame. No X event says that drawing is done,
  so the program says it: with DABNHUE_TRACE_PAINTED set, its message loop
  writes the system clock the first time it finds nothing left to do (no
  paint pending), which is also when Wine hands the painted window to X.
The baseline, with the same manifest and a loop that reports the same
moment the same way: the floor, the main window written straight in Win32
(the same child windows, fonts, texts and pixels, the same two files read;
floor_window.cpp). A bare window with nothing in it is a third program in
the traces below.

Also: start-up with 10,000 own colors against none, and the first Alt+P
and Alt+C of a process (key to the new window's MapNotify) against the
second one in the same process; the first Alt+C with 1,000,000 own colors.

The longest stall after the first frame: a probe (bench_stall_probe.exe)
sends the main window WM_NULL about every millisecond from before the start
until a few seconds after it; the longest time a message waited for its
answer after the first frame is how long a user's input would have waited.
With usual lists, with a 100,000- and a 1,000,000-line HTMLcolors.txt and
with 1,000,000 own colors.

Idle CPU: the CPU time (clock ticks) the product and the floor take in 20 s
after their first frames, with nothing moving but the focus's blink.

Run from the checkout after a win32 build (scripts/build, or your own build dir):

  bash -c '. scripts/lib.sh && trap cleanup_started EXIT && start_xvfb && ensure_wineprefix && start_wineserver && python3 bench/startup/run_startup.py build/win32'

Prints rows "name min median max bmin bmedian bmax ratio goal".

With DABNHUE_BENCH_TRACE=N it prints instead where the time of a start goes:
the product, the floor and the bare window each started N times,
alternately, with DABNHUE_TRACE_STARTUP set, and for each moment that the
program noted (ui::StartupTrace::Mark) the median time since the one before.
"""

import os
import re
import statistics
import subprocess
import sys
import threading
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), os.pardir, "tests", "e2e"))
import harness as h  # noqa: E402

RUNS = int(os.environ.get("DABNHUE_BENCH_RUNS", "15"))
FLOW_RUNS = int(os.environ.get("DABNHUE_BENCH_FLOW_RUNS", "5"))
STALL_RUNS = int(os.environ.get("DABNHUE_BENCH_STALL_RUNS", "5"))
STALL_WATCH_MS = 3000  # from the window's appearance: the table is made well within it
IDLE_SECONDS = 20
TRACE = "painted-trace.txt"  # written by the exe into its own folder
MENU_AT = (900, 700)  # a spot of the full-screen picker window for its menu


class MapWatcher:
    """Stamps every MapNotify of a top-level X window as it arrives."""

    def __init__(self):
        self.proc = subprocess.Popen(["stdbuf", "-oL", "xev", "-root", "-event", "substructure"],
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                     stdin=subprocess.DEVNULL, text=True)
        self.maps = []  # (system time, window id)
        self.cond = threading.Condition()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        # "MapNotify event, serial ..." then "    event 0x.., window 0x.., override NO".
        stamp = None
        for line in self.proc.stdout:
            if line.startswith("MapNotify event"):
                stamp = time.time()
                continue
            m = re.search(r"\bwindow (0x[0-9a-f]+)", line) if stamp is not None else None
            if m:
                with self.cond:
                    self.maps.append((stamp, int(m.group(1), 16)))
                    self.cond.notify_all()
            stamp = None

    def first_after(self, moment, timeout=30):
        deadline = time.monotonic() + timeout
        with self.cond:
            while True:
                for stamp, wid in self.maps:
                    if stamp > moment:
                        return stamp, wid
                left = deadline - time.monotonic()
                if left <= 0:
                    raise h.E2EFailure("no window was mapped")
                self.cond.wait(left)

    def close(self):
        self.proc.kill()
        self.proc.wait()


def wall_start(app):
    """The system time at which the harness started the process."""
    return time.time() - (time.monotonic() - app.started_at)


def painted_at(app, timeout=30):
    path = app.path(TRACE)
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:  # the stamp is in the file; how soon we look does not matter
        try:
            with open(path) as f:
                text = f.read().strip()
            if text:
                return int(text) / 1e6
        except FileNotFoundError:
            pass
        time.sleep(0.02)
    raise h.E2EFailure("%s wrote no first-frame time" % app.exe)


def progress(text):
    """One line for the person waiting: which figure, how far."""
    sys.stderr.write("progress: startup: %s\n" % text)
    sys.stderr.flush()


def longest_stall(make, probe_exe):
    """Milliseconds of the longest wait for an answer to the probe's WM_NULL
    after the first frame of one start."""
    probe = subprocess.Popen(["wine", probe_exe, h.MAIN_TITLE, str(STALL_WATCH_MS)],
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                             stdin=subprocess.DEVNULL, text=True, start_new_session=True)
    try:
        if probe.stdout.readline().strip() != "ready":
            raise h.E2EFailure("the stall probe did not start")
        app = make()
        with app:
            t_paint = painted_at(app) * 1e6
            out = probe.communicate(timeout=60)[0]
            app.kill()
    finally:
        if probe.poll() is None:
            probe.kill()
            probe.wait()
    answers = [tuple(int(v) for v in line.split()) for line in out.splitlines() if line.strip()]
    after = [(answered - max(sent, t_paint)) / 1000.0 for sent, answered in answers
             if answered > t_paint]
    if not after or answers[-1][1] < t_paint + 1e6:
        raise h.E2EFailure("the stall probe did not watch the window after its first frame")
    return max(after)


def cpu_ticks(pid):
    """User and system clock ticks of a process so far."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def spread(values):
    return min(values), statistics.median(values), max(values)


def row(name, values, baseline, goal):
    v, b = spread(values), spread(baseline)
    print("%s %.1f %.1f %.1f %.1f %.1f %.1f %.2f %s" % ((name,) + v + b + (v[1] / b[1], goal)))


def trace(starts, runs):
    """Where the time of a start goes: each program started `runs` times,
    alternately, with DABNHUE_TRACE_STARTUP set; prints for each program the
    median time from its process start to the first moment it noted, from
    each moment to the next, and from the first to the last."""
    os.environ["DABNHUE_TRACE_STARTUP"] = "startup-trace.txt"
    seen = {name: [] for name in starts}
    for round_ in range(runs + 1):
        for name, make in starts.items():
            app = make()
            with app:
                t0 = wall_start(app)
                painted_at(app)
                with open(app.path("startup-trace.txt")) as f:
                    marks = [line.split(" ", 1) for line in f.read().splitlines()]
                app.kill()
            if round_:
                seen[name].append([(what, int(us) / 1e3 - t0 * 1e3) for us, what in marks])
    del os.environ["DABNHUE_TRACE_STARTUP"]
    for name, samples in seen.items():
        # The first time each moment was noted; a phase runs from one to the
        # next, and its median is taken over the starts.
        firsts = []
        for sample in samples:
            first = {}
            for what, at in sample:
                first.setdefault(what, at)
            firsts.append(first)
        order = sorted((what for what in firsts[0] if all(what in f for f in firsts)),
                       key=firsts[0].get)
        print("%s (medians of %d starts, ms):" % (name, len(samples)))
        print("  %8.1f  start to %s" % (statistics.median(f[order[0]] for f in firsts), order[0]))
        for before, what in zip(order, order[1:]):
            print("  %8.1f  %s to %s" % (statistics.median(f[what] - f[before] for f in firsts),
                                         before, what))
        print("  %8.1f  in all from %s to %s" % (
            statistics.median(f[order[-1]] - f[order[0]] for f in firsts), order[0], order[-1]))


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                            os.environ.get("DABNHUE_BUILD", os.path.join(HERE, "..", "..",
                                                                         "build", "win32")))
    bare_dir = os.path.join(build, "bench", "startup")
    h.require_env()
    h.set_dpi(h.LAYOUT_DPI)  # once; the runs leave the prefix alone
    os.environ["DABNHUE_TRACE_PAINTED"] = TRACE

    # A user's usual start: both color lists are there. (A missing
    # MyColors.txt is created with a pause of its own, once.)
    def mine(n):
        return "".join("%02X%02X%02X,Color %d\r\n" % (i % 256, 255 - i % 256, i // 256 % 256, i)
                       for i in range(n))

    usual, many, none = mine(50), mine(10000), ""
    html_100k, html_1m, mine_1m = mine(100000), mine(1000000), mine(1000000)

    def product(my_colors, html=None, folder=None):
        files = {"MyColors.txt": my_colors}
        if html is not None:
            files["HTMLcolors.txt"] = html
        return lambda: h.App("DabnHue.exe", folder or h.dist_dir(), dpi=None,
                             title=h.MAIN_TITLE, files=files)

    def bare():
        return h.App("bench_bare_window.exe", bare_dir, dpi=None, title="Bare window")

    with open(os.path.join(h.dist_dir(), "HTMLcolors.txt"), "rb") as f:
        html = f.read()

    def floor():
        return h.App("bench_floor_window.exe", bare_dir, dpi=None, title="Floor window",
                     files={"HTMLcolors.txt": html, "MyColors.txt": usual})

    if os.environ.get("DABNHUE_BENCH_TRACE"):
        trace({"dabnhue": product(usual), "floor": floor, "bare": bare},
              int(os.environ["DABNHUE_BENCH_TRACE"]))
        return 0

    watcher = MapWatcher()
    try:
        starts = {"dabnhue": product(usual), "floor": floor, "many": product(many),
                  "none": product(none)}
        mapped = {name: [] for name in starts}
        painted = {name: [] for name in starts}
        # The first round warms the page cache and the wineserver and is not counted.
        for round_ in range(RUNS + 1):
            progress("start-up, round %d of %d (%s)" % (round_, RUNS, ", ".join(starts)))
            for name, make in starts.items():
                app = make()
                with app:
                    t0 = wall_start(app)
                    t_map, wid = watcher.first_after(t0)
                    t_paint = painted_at(app)
                    if not round_ and int(app.wait_window().id) != wid:
                        raise h.E2EFailure("the first window mapped is not %s's" % app.exe)
                    app.kill()  # closing would wait for a window manager that is not there
                if round_:
                    mapped[name].append((t_map - t0) * 1000.0)
                    painted[name].append((t_paint - t0) * 1000.0)

        # First and second use of the picker and the table in one process.
        first_p, second_p, first_c, second_c = [], [], [], []
        for round_ in range(FLOW_RUNS + 1):
            progress("first and second Alt+P and Alt+C, round %d of %d" % (round_, FLOW_RUNS))
            app = product(usual)()
            with app:
                painted_at(app)
                main = app.wait_window()
                time.sleep(0.3)  # the user's first key comes after the first frame
                times = []
                for _ in range(2):
                    t_key = time.time()
                    main.key("alt+p")
                    t_map, wid = watcher.first_after(t_key)
                    times.append(t_map - t_key)
                    picker = h.wait_window("frmDT", 5, app.proc)
                    if int(picker.id) != wid:
                        raise h.E2EFailure("the window mapped after Alt+P is not the picker")
                    h.click(*MENU_AT, button=3)
                    h.key("x")
                    picker.wait_gone(6)
                for _ in range(2):
                    t_key = time.time()
                    main.key("alt+c")
                    t_map, wid = watcher.first_after(t_key)
                    times.append(t_map - t_key)
                    table = app.wait_window("Color Table", timeout=5)
                    if int(table.id) != wid:
                        raise h.E2EFailure("the window mapped after Alt+C is not the table")
                    table.key("alt+F4")
                    table.wait_gone(6)
                app.kill()
            if round_:
                for bucket, t in zip((first_p, second_p, first_c, second_c), times):
                    bucket.append(t * 1000.0)

        # The first Alt+C with a million own colors, once the start is over.
        first_c_1m = []
        for round_ in range(FLOW_RUNS):
            progress("first Alt+C with 1,000,000 own colors, %d of %d" % (round_ + 1, FLOW_RUNS))
            app = product(mine_1m)()
            with app:
                painted_at(app)
                main = app.wait_window()
                time.sleep(1.5)
                t_key = time.time()
                main.key("alt+c")
                t_map, wid = watcher.first_after(t_key)
                table = app.wait_window("Color Table", timeout=30)
                if int(table.id) != wid:
                    raise h.E2EFailure("the window mapped after Alt+C is not the table")
                first_c_1m.append((t_map - t_key) * 1000.0)
                app.kill()
    finally:
        watcher.close()

    probe_exe = os.path.join(bare_dir, "bench_stall_probe.exe")
    stall_cases = {"usual": product(usual), "html_100k": product(usual, html_100k),
                   "html_1m": product(usual, html_1m), "mine_1m": product(mine_1m)}
    before = os.environ.get("DABNHUE_BENCH_STALL_BEFORE")  # a folder with an older exe
    if before:
        stall_cases.update({"before_" + name: product(mine_, html_, before) for name, mine_, html_
                            in (("html_100k", usual, html_100k), ("html_1m", usual, html_1m),
                                ("mine_1m", mine_1m, None))})
    stalls = {name: [] for name in stall_cases}
    for round_ in range(STALL_RUNS):
        for name, make in stall_cases.items():
            progress("longest stall after the first frame, %s, %d of %d" %
                     (name, round_ + 1, STALL_RUNS))
            stalls[name].append(longest_stall(make, probe_exe))

    # Idle: both programs shown side by side, their CPU time over the same 20 s.
    progress("idle CPU over %d s" % IDLE_SECONDS)
    apps = [product(usual)(), floor()]
    idle = {}
    try:
        for app in apps:
            app.start()
            painted_at(app)
        time.sleep(1)
        first = [cpu_ticks(app.proc.pid) for app in apps]
        time.sleep(IDLE_SECONDS)
        idle = dict(zip(("dabnhue", "floor"),
                        (cpu_ticks(app.proc.pid) - t for app, t in zip(apps, first))))
    finally:
        for app in apps:
            app.kill()
            app.cleanup()

    for name, values in list(mapped.items()) + list(painted.items()):
        sys.stderr.write("%s: %s ms\n" % (name, " ".join("%.0f" % v for v in values)))
    print("name min median max bmin bmedian bmax ratio goal")

    def paired(values, baseline):
        # The starts of a round ran back to back: their difference is the fairer figure.
        d = spread([v - b for v, b in zip(values, baseline)])
        return "paired differences %+.0f [%+.0f..%+.0f] ms" % (d[1], d[0], d[2])

    row("startup_mapped_ms", mapped["dabnhue"], mapped["floor"],
        "<=1.10 (vs the floor; %s)" % paired(mapped["dabnhue"], mapped["floor"]))
    row("startup_painted_ms", painted["dabnhue"], painted["floor"],
        "<=1.10 (vs the floor; %s)" % paired(painted["dabnhue"], painted["floor"]))
    row("startup_10k_mine_painted_ms", painted["many"], painted["none"],
        "<=+20ms (vs no own colors; %s)" % paired(painted["many"], painted["none"]))
    for name, label in (("html_100k", "a 100,000-line HTMLcolors.txt"),
                        ("html_1m", "a 1,000,000-line HTMLcolors.txt"),
                        ("mine_1m", "1,000,000 own colors")):
        row("stall_%s_ms" % name, stalls[name], stalls["usual"],
            "<16ms (one frame; longest after the first frame with %s, vs usual lists)" % label)
        if "before_" + name in stalls:
            row("stall_%s_before_ms" % name, stalls["before_" + name], stalls["usual"],
                "informational (the same with the exe in DABNHUE_BENCH_STALL_BEFORE)")
    row("first_alt_c_1m_mine_mapped_ms", first_c_1m, first_c,
        "<100ms (vs the first Alt+C with usual lists)")
    if idle:
        print("idle_cpu_ticks %d %d %d %d %d %d %.2f <=base (in %d s after the first frame, "
              "vs the floor)" % (idle["dabnhue"], idle["dabnhue"], idle["dabnhue"], idle["floor"],
                                 idle["floor"], idle["floor"],
                                 idle["dabnhue"] / max(idle["floor"], 1), IDLE_SECONDS))
    return 0


if __name__ == "__main__":
    sys.exit(main())
