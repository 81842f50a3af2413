"""scripts/run as a user on a machine with no screen runs it: it prints one
address, the browser client is served there and reaches the VNC server with
the run's secret, which the address holds; without it neither the page nor
the VNC port gives anything. The program's main window is on the virtual
desktop with the start color. When the program ends, on Ctrl+C (also while
the script is ending), on SIGHUP with a modal box open, and when the script
itself is killed, nothing the script started is left once it has ended, and
what the user added is saved. With DISPLAY set, Ctrl+C closes the program
the same way. A second run at the same time (with or without a display), a
port in use and a prefix folder that is not ours are refused with a
message, leaving nothing behind; a run right after another on the same port
is not, nor one after a killed run, which a refused run does not name.

The script gets a Wine prefix of its own (DABNHUE_WINEPREFIX) beside the
build, so the other end-to-end tests' prefix and wineserver are left alone.
This test process becomes the subreaper of everything the script starts, so
even daemons that leave their parent are seen and checked."""

import os
import re
import shutil
import signal
import socket
import stat
import sys
import tempfile
import urllib.error
import urllib.parse
import urllib.request

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import harness as h  # noqa: E402
import run_script as rs  # noqa: E402
from run_script import URL, Run, alive, descendants, free_port  # noqa: E402

NAMED_COLORS = h.center(h.layout("Main").rect("btnNamedColors"))
TCP_TIME_WAIT = "06"
RFB_NONE, RFB_VNC_AUTH = 1, 2  # security types


def time_wait_on(port):
    """Whether a closed connection still holds this local port (TIME_WAIT)."""
    with open("/proc/net/tcp") as f:
        rows = [line.split() for line in f.readlines()[1:]]
    return any(int(row[1].split(":")[1], 16) == port and row[3] == TCP_TIME_WAIT
               for row in rows)


class Closed(Exception):
    """The other end closed the connection."""


class Raw:
    """A TCP connection's bytes."""

    def __init__(self, port):
        self.sock = socket.create_connection(("127.0.0.1", port), 10)
        self.sock.settimeout(10)
        self.buf = b""

    def recv(self, n):
        while len(self.buf) < n:
            data = self.sock.recv(4096)
            if not data:
                raise Closed("closed after %r" % self.buf)
            self.buf += data
        used, self.buf = self.buf[:n], self.buf[n:]
        return used

    def send(self, data):
        self.sock.sendall(data)

    def close(self):
        self.sock.close()


def websocket_handshake(port, path):
    """The WebSocket upgrade of the page's port at path: the open connection
    once the server switched protocols, else (status line, None)."""
    raw = Raw(port)
    raw.send(b"GET %s HTTP/1.1\r\nHost: 127.0.0.1:%d\r\nUpgrade: websocket\r\n"
             b"Connection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
             b"Sec-WebSocket-Protocol: binary\r\nSec-WebSocket-Version: 13\r\n\r\n" %
             (path.encode(), port))
    head = b""
    try:
        while b"\r\n\r\n" not in head:
            head += raw.recv(1)
    except (Closed, OSError):
        raw.close()
        return head.split(b"\r\n")[0], None
    status = head.split(b"\r\n")[0]
    if b" 101 " not in status:
        raw.close()
        return status, None
    return status, WebSocket(raw)


class WebSocket:
    """The payload of a WebSocket's binary frames."""

    def __init__(self, raw):
        self.raw, self.data = raw, b""

    def recv(self, n):
        while len(self.data) < n:
            head = self.raw.recv(2)
            size = head[1] & 0x7F
            if size == 126:
                size = int.from_bytes(self.raw.recv(2), "big")
            elif size == 127:
                size = int.from_bytes(self.raw.recv(8), "big")
            payload = self.raw.recv(size)
            if head[0] & 0x0F == 8:
                raise Closed("WebSocket closed: %r" % payload)
            self.data += payload
        used, self.data = self.data[:n], self.data[n:]
        return used

    def send(self, data):
        mask = b"\x01\x02\x03\x04"
        self.raw.send(bytes([0x82, 0x80 | len(data)]) + mask +
                      bytes(b ^ mask[i % 4] for i, b in enumerate(data)))

    def close(self):
        self.raw.close()


def rfb_security_types(conn):
    """The VNC server's greeting and the security types it offers."""
    greeting = conn.recv(12)
    if not greeting.startswith(b"RFB 003."):
        raise h.E2EFailure("not a VNC greeting: %r" % greeting)
    conn.send(b"RFB 003.008\n")
    count = conn.recv(1)[0]
    return list(conn.recv(count))


def rfb_framebuffer_without_secret(conn, choice):
    """Asks for the desktop as a client without the password: security type
    None, or VNC authentication answered with a wrong response. Returns the
    framebuffer size if the server sends one, else None."""
    try:
        conn.send(bytes([choice]))
        if choice == RFB_VNC_AUTH:
            conn.recv(16)  # the challenge
            conn.send(bytes(16))
        if int.from_bytes(conn.recv(4), "big") != 0:  # the security result: failed
            return None
        conn.send(b"\x01")  # ClientInit, shared
        init = conn.recv(24)
        return int.from_bytes(init[0:2], "big"), int.from_bytes(init[2:4], "big")
    except (Closed, OSError):
        return None


def http_get(port, path):
    """(status, body) of a GET of the page's port."""
    try:
        with urllib.request.urlopen("http://127.0.0.1:%d%s" % (port, path), timeout=10) as r:
            return r.status, r.read()
    except urllib.error.HTTPError as e:
        return e.code, e.read()


def secret_of(url):
    """The run's secret: the first part of the printed address's path."""
    return urllib.parse.urlsplit(url).path.split("/")[1]


class RunDesktopTest(rs.RunScriptTest):
    def check_desktop(self, run, port, url):
        """The page, the VNC greeting through it and the main window; returns
        the processes then running, the display and the main window."""
        with urllib.request.urlopen(url, timeout=10) as page:
            self.assertEqual(page.status, 200)
            self.assertIn(b"noVNC", page.read())
        secret = secret_of(url)
        query = urllib.parse.parse_qs(urllib.parse.urlsplit(url).query)
        self.assertEqual(query["path"], ["websockify?token=" + secret], url)
        self.assertEqual(urllib.parse.urlsplit(url).fragment, "password=" + secret, url)
        status, ws = websocket_handshake(port, "/" + query["path"][0])
        self.assertIsNotNone(ws, status)
        try:
            self.assertEqual(rfb_security_types(ws), [RFB_VNC_AUTH],
                             "the VNC server lets a client in without its password")
        finally:
            ws.close()
        main = self.main_window()
        # Wine's helper processes are up by now too.
        return descendants(), os.environ["DISPLAY"], main

    def vnc_port(self, procs):
        for pid, (_, cmd) in procs.items():
            if os.path.basename(cmd.split(" ")[0]) == "x11vnc":
                return int(re.search(r"-rfbport (\d+)", cmd).group(1))
        raise h.E2EFailure("no x11vnc among the started processes: %r" % procs)

    def add_color(self, main, name):
        """Through the table window's "> > >" and the input box, with the
        mouse and keys on the display; returns the table window."""
        main.click(*NAMED_COLORS)
        table = h.wait_window("Color Table", timeout=10)
        box = self.open_input_box(table)
        box.type_text(name)
        box.key("Return")
        box.wait_gone()
        return table

    def open_input_box(self, table):
        table.click(*rs.add_strip(table))
        return h.wait_window("New Color", timeout=10)

    def test_ctrl_c_ends_everything_and_a_second_run_is_refused(self):
        run, port, url, env = self.start()
        snapshot, display, _ = self.check_desktop(run, port, url)
        self.assertEqual(sum(1 for line in run.lines if URL.search(line)), 1, run.output)

        # Beside it a second desktop, and a run on a display: both would run
        # a second program on the same colors.
        seconds = [("desktop", dict(env, DABNHUE_PORT=str(free_port())))]
        if self.test_display:
            seconds.append(("display", dict(env, DISPLAY=self.test_display)))
        for what, second_env in seconds:
            with self.subTest(second=what):
                second = Run(second_env)
                self.addCleanup(second.kill)
                self.assertNotEqual(second.wait(60), 0, second.output)
                self.assertIn("another scripts/run (pid %d) is already running" % run.proc.pid,
                              second.output)
                self.assertIn(url, second.output)  # where to find the first one
                self.assertEqual(alive(snapshot), {pid: c for pid, (_, c) in snapshot.items()},
                                 "the second run ended something of the first")
                self.assertEqual(set(descendants(exclude=snapshot)), set(),
                                 "the second run left processes")
        self.assertEqual(len(h.find_windows(h.MAIN_TITLE)), 1, "a second program started")

        # A page still connected, as a person leaves it: the server's end of
        # the connection then holds the port for a minute after the run.
        page = socket.create_connection(("127.0.0.1", port), 10)
        page.sendall(b"GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n")
        run.interrupt()
        run.wait(60)
        page.settimeout(10)
        try:
            page.recv(1)  # the server's end closed
        except ConnectionResetError:
            pass
        page.close()
        self.assert_all_ended(snapshot, port, display)

        # At once again on the same port.
        self.assertTrue(time_wait_on(port), "no closed connection holds the port")
        again, again_port, _, _ = self.start(port)
        self.assertEqual(again_port, port)
        again.interrupt()
        again.wait(60)

    def test_closing_the_program_and_ctrl_c_while_ending_end_everything(self):
        run, port, url, _ = self.start()
        snapshot, display, main = self.check_desktop(run, port, url)
        program = {pid for pid, (_, cmd) in snapshot.items() if "DabnHue.exe" in cmd}
        self.assertTrue(program, snapshot)
        main.key("alt+F4")
        # The script ends the desktop now: a Ctrl+C in the middle of it.
        h.wait_until(lambda: not (program & set(alive(snapshot))), 30, "the program to end")
        # A Ctrl+C before the script has seen the program end is one that ends
        # the program, with its own code: wait for the ending to have begun.
        h.wait_until(lambda: any("ending the desktop" in line for line in run.lines), 30,
                     "the script to begin its ending")
        run.interrupt()
        code = run.wait(60)
        self.assert_all_ended(snapshot, port, display)
        self.assertEqual(code, 0, run.output)  # the program's end, not the signal's

    def test_hang_up_with_the_input_box_open_saves_the_colors(self):
        run, port, url, _ = self.start()
        snapshot, display, main = self.check_desktop(run, port, url)
        table = self.add_color(main, "Desk")
        self.open_input_box(table)
        run.hang_up()  # the terminal closed
        self.assertNotEqual(run.wait(60), 0, run.output)
        # The box was closed as Escape closes it: a cancelled name is an
        # empty one, and the entry is added all the same.
        self.assertEqual(self.my_colors(), b"D00F35,Desk\r\nD00F35,\r\n", run.output)
        self.assert_all_ended(snapshot, port, display)

    def test_the_page_and_the_vnc_port_need_the_secret(self):
        run, port, url, _ = self.start()
        snapshot, display, _ = self.check_desktop(run, port, url)
        secret = secret_of(url)
        self.assertGreaterEqual(len(secret), 32, url)
        wrong = secret[:-1] + ("A" if secret[-1] != "A" else "B")

        # The page: only under the secret's path; nothing elsewhere, not even a listing.
        self.assertEqual(http_get(port, "/%s/vnc.html" % secret)[0], 200)
        for path in ("/", "/index.html", "/vnc.html", "/app/ui.js", "/%s/" % wrong,
                     "/%s/vnc.html" % wrong, "/websockify", "/%s/../vnc.html" % secret):
            with self.subTest(page=path):
                status, body = http_get(port, path)
                self.assertTrue(status == 404 or body == b"", (status, body[:200]))

        # The WebSocket: only with the secret as its token.
        for path in ("/websockify", "/websockify?token=", "/websockify?token=" + wrong,
                     "/%s/websockify" % secret):
            with self.subTest(websocket=path):
                status, ws = websocket_handshake(port, path)
                if ws:
                    ws.close()
                self.assertIsNone(ws, status)

        # The VNC port: a client without the password gets no framebuffer.
        for choice in (RFB_NONE, RFB_VNC_AUTH):
            with self.subTest(vnc_security_type=choice):
                conn = Raw(self.vnc_port(snapshot))
                try:
                    self.assertEqual(rfb_security_types(conn), [RFB_VNC_AUTH])
                    self.assertIsNone(rfb_framebuffer_without_secret(conn, choice))
                finally:
                    conn.close()

        # On no command line, which every user can read, and in no file of the
        # checkout that another user can read.
        for pid, (_, cmd) in descendants().items():
            self.assertNotIn(secret[:8], cmd, "the secret on the command line of %d" % pid)
        # The builds and the Wine prefixes (build/debian13 has its own) are
        # skipped; only regular files are read: a prefix's links to serial
        # ports would wait for ever.
        build = os.path.join(h.CHECKOUT, "build")
        big = {"host", "win32", "fuzz", "bench-host"}
        for folder, dirs, files in os.walk(build):
            dirs[:] = [d for d in dirs if not (d in big or d.startswith("wineprefix"))]
            for name in dirs + files:
                path = os.path.join(folder, name)
                holds = False
                try:
                    if stat.S_ISREG(os.lstat(path).st_mode):
                        with open(path, "rb") as f:
                            holds = secret.encode() in f.read(1 << 20)
                except OSError:
                    pass
                if secret in name or holds:
                    with self.subTest(holding_the_secret=path):
                        self.assertFalse(self.readable_by_others(build, path), path)

        run.interrupt()
        run.wait(60)
        self.assert_all_ended(snapshot, port, display)

    @staticmethod
    def readable_by_others(top, path):
        """Whether a user other than the owner can reach and read path:
        every folder from top down to it searchable, and it readable."""
        here = os.path.dirname(path)
        while True:
            if not os.stat(here).st_mode & (stat.S_IXGRP | stat.S_IXOTH):
                return False
            if here == top:
                break
            here = os.path.dirname(here)
        return bool(os.lstat(path).st_mode & (stat.S_IRGRP | stat.S_IROTH)) and \
            not os.path.islink(path)

    def test_a_killed_script_leaves_nothing_and_the_next_run_names_itself(self):
        tmp = tempfile.gettempdir()
        run, port, url, _ = self.start()
        snapshot, display, _ = self.check_desktop(run, port, url)
        os.kill(run.proc.pid, signal.SIGKILL)  # as the out-of-memory killer does
        run.wait(10)
        self.assert_all_ended(snapshot, port, display, timeout=30)

        # Its logs are not left in the temporary folder.
        def log_folder(name):
            try:
                with open(os.path.join(tmp, name, "websockify.log")) as f:
                    return "127.0.0.1:%d" % port in f.read()
            except OSError:
                return False
        self.assertEqual([name for name in os.listdir(tmp) if log_folder(name)], [])

        # The next run takes its place; one beside that names the next one, not the killed one.
        after = Run(dict(self.env, DABNHUE_PORT=str(free_port())))
        self.addCleanup(after.kill)
        after.wait_for_line("Built ", 120)  # it holds the lock, its address is still to come
        beside = Run(dict(self.env, DABNHUE_PORT=str(free_port())))
        self.addCleanup(beside.kill)
        self.assertNotEqual(beside.wait(60), 0, beside.output)
        self.assertIn("another scripts/run (pid %d)" % after.proc.pid, beside.output)
        self.assertNotIn("pid %d" % run.proc.pid, beside.output)
        self.assertNotIn(url, beside.output)
        after.url()
        after.interrupt()
        after.wait(60)

    def test_ctrl_c_with_a_display_closes_the_program_and_saves(self):
        h.require_env()
        env = dict(self.env, DISPLAY=self.test_display)
        before = descendants()
        run = Run(env)
        self.addCleanup(run.kill)
        main = h.wait_window(h.MAIN_TITLE, timeout=rs.STARTUP_TIMEOUT, interval=0.2)
        main.wait_shot(lambda shot: shot.colors(rs.COLOR_VIEW).get(rs.START), 10,
                       "the main window's swatch")
        self.add_color(main, "Hier")
        started = descendants(exclude=before)

        # A desktop run beside it is refused, as is a second one on the display.
        for what, second_env in (("desktop", dict(self.env, DABNHUE_PORT=str(free_port()))),
                                 ("display", env)):
            with self.subTest(second=what):
                second = Run(second_env)
                self.addCleanup(second.kill)
                self.assertNotEqual(second.wait(60), 0, second.output)
                self.assertIn("another scripts/run (pid %d) is already running here, on display %s"
                              % (run.proc.pid, self.test_display), second.output)
                self.assertEqual(set(descendants(exclude=before)) - set(started), set(),
                                 "the second run left processes")
        self.assertEqual(len(h.find_windows(h.MAIN_TITLE)), 1, "a second program started")

        run.interrupt()
        self.assertNotEqual(run.wait(60), 0, run.output)
        self.assertEqual(self.my_colors(), b"D00F35,Hier\r\n", run.output)
        self.assertFalse(h.find_windows(h.MAIN_TITLE), "the main window is still there")
        # Wine's server and its helpers too, by the time the script has ended.
        h.wait_until(lambda: not alive(started), rs.ENDED_GRACE,
                     "Wine's processes of the run to end")

    def test_a_folder_that_is_no_prefix_of_ours_is_left_alone(self):
        folder = tempfile.mkdtemp(prefix="dabnhue-not-a-prefix-")
        self.addCleanup(shutil.rmtree, folder, True)
        mine = os.path.join(folder, "user.reg")
        with open(mine, "w") as f:
            f.write("a user's own Wine prefix\n")
        said = "nothing is left running"
        run = Run(dict(self.env, DABNHUE_WINEPREFIX=folder, DABNHUE_PORT=str(free_port())),
                  watch=(said,))
        self.addCleanup(run.kill)
        self.assertNotEqual(run.wait(120), 0, run.output)
        self.assertIn("%s is not empty and is not a Wine prefix made by these scripts" % folder,
                      run.output)
        self.assertEqual(os.listdir(folder), ["user.reg"])
        self.assertIsNone(URL.search(run.output), run.output)
        # The desktop had been started, and was ended before the script said so.
        self.assertIn(said, run.seen, run.output)
        desktop = {"Xvfb", "openbox", "x11vnc", "websockify"}
        self.assertEqual([cmd for _, cmd in run.seen[said].values()
                          if desktop & {os.path.basename(w) for w in cmd.split(" ")[:2]}], [],
                         "still running when the script said nothing was")
        h.wait_until(lambda: not descendants(), rs.ENDED_GRACE, "nothing left of the refused run")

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
