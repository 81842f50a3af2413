"""scripts/run without DISPLAY, as a user on a machine with no screen: it
prints one address, the browser client is served there and reaches a VNC
server without a password, the program's main window is on the virtual
desktop with the start color, and when the program ends or on Ctrl+C nothing
the script started is left. A second run at the same time and a port in use
are refused with a message, leaving nothing behind.

The script gets a Wine prefix of its own (DABNHUE_WINEPREFIX) beside the
build, so the other end-to-end tests' prefix and wineserver are left alone.
This test process becomes the subreaper of everything the script starts, so
even daemons that leave their parent are seen and checked."""

import ctypes
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import harness as h  # noqa: E402

RUN = os.path.join(h.CHECKOUT, "scripts", "run")
START = h.START_COLOR
COLOR_VIEW = (3, 3, 181, 99)  # inside the big swatch's bevel (client pixels at 120 dpi)
URL = re.compile(r"http://127\.0\.0\.1:(\d+)/\S*")
STARTUP_TIMEOUT = 240  # a first run makes the prefix
PR_SET_CHILD_SUBREAPER = 36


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


def descendants(exclude=()):
    """{pid: (start time, command line)} of the living processes below this one."""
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
    is collected by a thread."""

    def __init__(self, env):
        self.lines = []
        self.proc = subprocess.Popen([RUN], env=env, stdin=subprocess.DEVNULL,
                                     stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                     start_new_session=True)
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for line in self.proc.stdout:
            self.lines.append(line.decode(errors="replace").rstrip("\n"))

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


def rfb_security_types(port):
    """Opens the client's WebSocket, reads the VNC server's greeting and the
    security types it offers (1 is None: no password)."""
    with socket.create_connection(("127.0.0.1", port), 10) as s:
        s.settimeout(10)
        s.sendall(b"GET /websockify HTTP/1.1\r\nHost: 127.0.0.1:%d\r\nUpgrade: websocket\r\n"
                  b"Connection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                  b"Sec-WebSocket-Protocol: binary\r\nSec-WebSocket-Version: 13\r\n\r\n" % port)
        buf = b""

        def more():
            nonlocal buf
            data = s.recv(4096)
            if not data:
                raise h.E2EFailure("the WebSocket closed; so far: %r" % buf)
            buf += data

        while b"\r\n\r\n" not in buf:
            more()
        head, buf = buf.split(b"\r\n\r\n", 1)
        if b" 101 " not in head.split(b"\r\n")[0]:
            raise h.E2EFailure("no WebSocket upgrade: %r" % head)

        data = b""  # payload received and not yet used

        def payload(n):
            """n bytes of payload from the server's (unmasked) frames."""
            nonlocal buf, data
            while len(data) < n:
                while len(buf) < 2:
                    more()
                size, start = buf[1] & 0x7F, 2
                if size == 126:
                    while len(buf) < 4:
                        more()
                    size, start = int.from_bytes(buf[2:4], "big"), 4
                while len(buf) < start + size:
                    more()
                data += buf[start:start + size]
                buf = buf[start + size:]
            used, data = data[:n], data[n:]
            return used

        greeting = payload(12)
        if not greeting.startswith(b"RFB 003."):
            raise h.E2EFailure("not a VNC greeting: %r" % greeting)
        reply = b"RFB 003.008\n"
        mask = b"\x01\x02\x03\x04"
        s.sendall(bytes([0x82, 0x80 | len(reply)]) + mask +
                  bytes(b ^ mask[i % 4] for i, b in enumerate(reply)))
        count = payload(1)[0]
        return list(payload(count)) if count else []


class RunDesktopTest(h.E2ETestCase):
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

    def tearDown(self):
        if self.test_display is None:
            os.environ.pop("DISPLAY", None)
        else:
            os.environ["DISPLAY"] = self.test_display

    def start(self):
        env = dict(self.env, DABNHUE_PORT=str(free_port()))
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

    def assert_all_ended(self, snapshot, port, display):
        left = {}

        def ended():
            left.clear()
            left.update(alive(snapshot))
            left.update({pid: cmd for pid, (_, cmd) in descendants().items()})
            return not left

        try:
            h.wait_until(ended, 15, "every process of the run to end")
        except h.E2EFailure as e:
            raise h.E2EFailure("%s; left: %r" % (e, left))
        self.assertFalse(port_open(port), "the client's port is still open")
        self.assertFalse(os.path.exists("/tmp/.X11-unix/X" + display.lstrip(":")),
                         "the virtual display is still there")

    def check_desktop(self, run, port, url):
        """The page, the VNC greeting and the main window; returns the processes
        then running and the display."""
        with urllib.request.urlopen(url, timeout=10) as page:
            self.assertEqual(page.status, 200)
            self.assertIn(b"noVNC", page.read())
        self.assertIn(1, rfb_security_types(port), "the VNC server asks for a password")

        display = self.desktop_display(descendants())
        os.environ["DISPLAY"] = display
        main = h.wait_window(h.MAIN_TITLE, timeout=60)

        def start_color(shot):
            colors = shot.colors(COLOR_VIEW)
            return max(colors, key=colors.get) == START

        main.wait_shot(start_color, 10, "the main window's swatch in %s" % (START,))
        # Wine's helper processes are up by now too.
        return descendants(), display, main

    def test_ctrl_c_ends_everything_and_a_second_run_is_refused(self):
        run, port, url, env = self.start()
        snapshot, display, _ = self.check_desktop(run, port, url)
        self.assertEqual(sum(1 for line in run.lines if URL.search(line)), 1, run.output)

        second = Run(dict(env, DABNHUE_PORT=str(free_port())))
        self.addCleanup(second.kill)
        self.assertNotEqual(second.wait(60), 0, second.output)
        self.assertIn("already running", second.output)
        self.assertIn(url, second.output)  # where to find the first one
        self.assertEqual(alive(snapshot), {pid: c for pid, (_, c) in snapshot.items()},
                         "the second run ended something of the first")
        self.assertEqual(set(descendants(exclude=snapshot)), set(),
                         "the second run left processes")

        run.interrupt()
        run.wait(30)
        self.assert_all_ended(snapshot, port, display)

    def test_closing_the_program_ends_everything(self):
        run, port, url, _ = self.start()
        snapshot, display, main = self.check_desktop(run, port, url)
        main.key("alt+F4")
        self.assertEqual(run.wait(30), 0, run.output)
        self.assert_all_ended(snapshot, port, display)

    def test_a_port_in_use_is_refused(self):
        with socket.socket() as busy:
            busy.bind(("127.0.0.1", 0))
            busy.listen(1)
            port = busy.getsockname()[1]
            run = Run(dict(self.env, DABNHUE_PORT=str(port)))
            self.addCleanup(run.kill)
            self.assertNotEqual(run.wait(120), 0, run.output)
            self.assertIn("port %d" % port, run.output)
            self.assertIn("already in use", run.output)
            self.assertIsNone(URL.search(run.output), run.output)
            h.wait_until(lambda: not descendants(), 10, "nothing left of the refused run")

    def test_a_failed_install_is_reported(self):
        if os.geteuid() != 0:
            self.skipTest("as another user bootstrap goes through sudo, which ignores PATH")
        # Every package looks missing and apt-get fails, as with no archive in reach.
        fake = tempfile.mkdtemp(prefix="dabnhue-fake-apt-")
        self.addCleanup(shutil.rmtree, fake, True)
        for name, body in (("dpkg-query", "exit 1"),
                           ("apt-get", "echo 'E: Unable to locate package x11vnc' >&2; exit 100")):
            path = os.path.join(fake, name)
            with open(path, "w") as f:
                f.write("#!/bin/sh\n%s\n" % body)
            os.chmod(path, 0o755)
        env = dict(self.env, PATH=fake + os.pathsep + self.env["PATH"],
                   DABNHUE_PORT=str(free_port()))
        run = Run(env)
        self.addCleanup(run.kill)
        self.assertNotEqual(run.wait(60), 0, run.output)
        self.assertIn("installing the packages failed", run.output)
        self.assertIsNone(URL.search(run.output), run.output)
        h.wait_until(lambda: not descendants(), 10, "nothing left of the failed run")


if __name__ == "__main__":
    h.main()
