"""scripts/run as a user starts it from a terminal, for the tests of it: the
run in a session of its own with its output collected, and the processes
below the test, which becomes the subreaper of all that the script starts
(even daemons that leave their parent are seen and checked)."""

import ctypes
import os
import re
import signal
import socket
import subprocess
import threading
import time

import harness as h

RUN = os.path.join(h.CHECKOUT, "scripts", "run")
START = h.START_COLOR
COLOR_VIEW = h.inset(h.layout("Main").rect("PanColView"), 2)  # inside the big swatch's bevel
URL = re.compile(r"http://127\.0\.0\.1:(\d+)/\S*")
STARTUP_TIMEOUT = 240  # a first run makes the prefix
# What the script waits for has ended when it ends: this is only for the
# kernel to finish the exits it has already seen.
ENDED_GRACE = 0.3
PR_SET_CHILD_SUBREAPER = 36


def add_strip(table):
    """The middle of the table window's "> > >" strip, in its client area."""
    return h.center(h.layout("ColorTable", h.LAYOUT_DPI, table.size).rect("Label1"))


def become_subreaper():
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        raise OSError(ctypes.get_errno(), "prctl(PR_SET_CHILD_SUBREAPER)")


def proc_stat(pid):
    """(ppid, state, start time) of a process, or None once it is gone."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            text = f.read()
    except OSError:
        return None
    fields = text[text.rindex(")") + 2:].split()
    return int(fields[1]), fields[0], int(fields[19])


def cmdline(pid):
    try:
        with open("/proc/%d/cmdline" % pid, "rb") as f:
            return f.read().split(b"\0")[:-1]
    except OSError:
        return []


def reap():
    """Collects the zombies that were handed to this process."""
    me = os.getpid()
    for name in os.listdir("/proc"):
        if name.isdigit():
            st = proc_stat(int(name))
            if st and st[0] == me and st[1] == "Z":
                try:
                    os.waitpid(int(name), os.WNOHANG)
                except ChildProcessError:
                    pass


def descendants(exclude=(), reap_zombies=True):
    """{pid: (start time, command line)} of the living processes below this one.
    Without reap_zombies, for a thread beside a Popen that still waits for its child."""
    if reap_zombies:
        reap()
    parent = {}
    for name in os.listdir("/proc"):
        if name.isdigit():
            st = proc_stat(int(name))
            if st and st[1] != "Z":
                parent[int(name)] = st
    me, found = os.getpid(), {}
    for pid, st in parent.items():
        p, seen = st[0], 0
        while p and p != me and p in parent and seen < 64:
            p, seen = parent[p][0], seen + 1
        if p == me and pid not in exclude:
            found[pid] = (st[2], b" ".join(cmdline(pid)).decode(errors="replace"))
    return found


def alive(snapshot):
    """The processes of a snapshot that still run (same pid and start time)."""
    reap()
    left = {}
    for pid, (start, cmd) in snapshot.items():
        st = proc_stat(pid)
        if st and st[1] != "Z" and st[2] == start:
            left[pid] = cmd
    return left


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def port_open(port):
    try:
        socket.create_connection(("127.0.0.1", port), 1).close()
        return True
    except OSError:
        return False


class Run:
    """One scripts/run in a session of its own, as from a terminal; its output
    is collected by a thread. For each text of watch, the processes below the
    test at the moment a line with it arrived are in seen[text]."""

    def __init__(self, env, watch=()):
        self.lines = []
        self.watch, self.seen = watch, {}
        self.proc = subprocess.Popen([RUN], env=env, stdin=subprocess.DEVNULL,
                                     stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                     start_new_session=True)
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for line in self.proc.stdout:
            text = line.decode(errors="replace").rstrip("\n")
            for watched in self.watch:
                if watched in text and watched not in self.seen:
                    self.seen[watched] = descendants(reap_zombies=False)
            self.lines.append(text)

    def wait_for_line(self, text, timeout):
        h.wait_until(lambda: any(text in line for line in self.lines) or
                     self.proc.poll() is not None, timeout, "%r from scripts/run" % text)
        if not any(text in line for line in self.lines):
            raise h.E2EFailure("scripts/run ended without %r:\n%s" % (text, self.output))

    @property
    def output(self):
        return "\n".join(self.lines)

    def url(self, timeout=STARTUP_TIMEOUT):
        def look():
            if self.proc.poll() is not None:
                raise h.E2EFailure("scripts/run ended (%s) before printing an address:\n%s" %
                                   (self.proc.returncode, self.output))
            return next((m for m in map(URL.search, self.lines) if m), None)

        deadline = time.monotonic() + timeout
        while True:
            found = look()
            if found:
                return found
            if time.monotonic() >= deadline:
                raise h.E2EFailure("no address from scripts/run within %d s:\n%s" %
                                   (timeout, self.output))
            time.sleep(h.POLL)

    def wait(self, timeout):
        try:
            code = self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            raise h.E2EFailure("scripts/run did not end within %d s:\n%s" %
                               (timeout, self.output))
        self.reader.join(5)
        return code

    def interrupt(self):
        """Ctrl+C: SIGINT to the script's whole process group."""
        os.killpg(self.proc.pid, signal.SIGINT)

    def hang_up(self):
        """The terminal closed: SIGHUP to the script's whole process group."""
        os.killpg(self.proc.pid, signal.SIGHUP)

    def kill(self):
        """After a failure: Ctrl+C first, then every process left below this test, by pid."""
        if self.proc.poll() is None:
            self.interrupt()
            try:
                self.proc.wait(30)
            except subprocess.TimeoutExpired:
                os.kill(self.proc.pid, signal.SIGKILL)
                self.proc.wait(10)
        # SIGTERM first: a killed Xvfb leaves its lock file behind.
        for sig in (signal.SIGTERM, signal.SIGKILL):
            for pid in descendants():
                try:
                    os.kill(pid, sig)
                except ProcessLookupError:
                    pass
            try:
                h.wait_until(lambda: not descendants(), 5, "the run's processes to end")
                break
            except h.E2EFailure:
                pass
        self.reader.join(5)
        self.proc.stdout.close()


MY_COLORS = os.path.join(h.dist_dir(), "MyColors.txt")  # where scripts/run keeps it


class RunScriptTest(h.E2ETestCase):
    """Runs of scripts/run without DISPLAY. They get a Wine prefix of their own
    (DABNHUE_WINEPREFIX) beside the build, so the other end-to-end tests'
    prefix and wineserver are left alone."""

    @classmethod
    def setUpClass(cls):
        become_subreaper()
        build = os.environ.get("DABNHUE_BUILD") or os.path.join(h.CHECKOUT, "build")
        env = dict(os.environ)
        for name in ("DISPLAY", "WINEPREFIX", "DABNHUE_PORT"):
            env.pop(name, None)
        env["DABNHUE_WINEPREFIX"] = os.path.join(build, "wineprefix-run")
        cls.env = env
        cls.test_display = os.environ.get("DISPLAY")

    def setUp(self):
        self.keep_my_colors()

    def tearDown(self):
        if self.test_display is None:
            os.environ.pop("DISPLAY", None)
        else:
            os.environ["DISPLAY"] = self.test_display

    def keep_my_colors(self):
        """The script runs the program in the checkout's dist/, which makes a
        MyColors.txt there: it is put back as it was after each test, and each
        test starts without one."""
        try:
            with open(MY_COLORS, "rb") as f:
                saved = f.read()
        except FileNotFoundError:
            saved = None

        def restore():
            if saved is None:
                if os.path.exists(MY_COLORS):
                    os.remove(MY_COLORS)
            else:
                with open(MY_COLORS, "wb") as f:
                    f.write(saved)

        self.addCleanup(restore)
        if saved is not None:
            os.remove(MY_COLORS)

    def my_colors(self):
        try:
            with open(MY_COLORS, "rb") as f:
                return f.read()
        except FileNotFoundError:
            return None

    def start(self, port=None):
        env = dict(self.env, DABNHUE_PORT=str(port or free_port()))
        run = Run(env)
        self.addCleanup(run.kill)
        match = run.url()
        return run, int(match.group(1)), match.group(0), env

    def desktop_display(self, procs):
        """The virtual display, read from the Xvfb the script started."""
        for pid in procs:
            args = cmdline(pid)
            if args and os.path.basename(args[0]) == b"Xvfb":
                return args[1].decode()
        raise h.E2EFailure("no Xvfb among the started processes: %r" % procs)

    def main_window(self):
        """Goes to the run's display and waits for the main window with its
        start color."""
        os.environ["DISPLAY"] = self.desktop_display(descendants())
        main = h.wait_window(h.MAIN_TITLE, timeout=60)

        def start_color(shot):
            colors = shot.colors(COLOR_VIEW)
            return max(colors, key=colors.get) == START

        main.wait_shot(start_color, 10, "the main window's swatch in %s" % (START,))
        return main

    def assert_all_ended(self, snapshot, port, display, timeout=ENDED_GRACE):
        """Nothing of the run left once the script has ended; timeout only for
        what ends after it by a signal on its death."""
        left = {}

        def ended():
            left.clear()
            left.update(alive(snapshot))
            left.update({pid: cmd for pid, (_, cmd) in descendants().items()})
            return not left

        try:
            h.wait_until(ended, timeout, "every process of the run to end")
        except h.E2EFailure as e:
            raise h.E2EFailure("%s; left: %r" % (e, left))
        self.assertFalse(port_open(port), "the client's port is still open")
        self.assertFalse(os.path.exists("/tmp/.X11-unix/X" + display.lstrip(":")),
                         "the virtual display is still there")
