"""scripts/run as a user on a machine with no screen runs it: it prints one
address, the browser client is served there and reaches a VNC server without
a password, and the program's main window is on the virtual desktop with the
start color. When the program ends, on Ctrl+C (also while the script is
ending), on SIGHUP with a modal box open, and when the script itself is
killed, nothing the script started is left, and what the user added is
saved. With DISPLAY set, Ctrl+C closes the program the same way. A second
run at the same time, a port in use and a prefix folder that is not ours are
refused with a message, leaving nothing behind; a run right after another
on the same port is not.

The script gets a Wine prefix of its own (DABNHUE_WINEPREFIX) beside the
build, so the other end-to-end tests' prefix and wineserver are left alone.
This test process becomes the subreaper of everything the script starts, so
even daemons that leave their parent are seen and checked."""

import os
import shutil
import signal
import socket
import sys
import tempfile
import urllib.request

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import harness as h  # noqa: E402
import run_script as rs  # noqa: E402
from run_script import URL, Run, alive, descendants, free_port  # noqa: E402

NAMED_COLORS = h.center(h.layout("Main").rect("btnNamedColors"))
TCP_TIME_WAIT = "06"


def time_wait_on(port):
    """Whether a closed connection still holds this local port (TIME_WAIT)."""
    with open("/proc/net/tcp") as f:
        rows = [line.split() for line in f.readlines()[1:]]
    return any(int(row[1].split(":")[1], 16) == port and row[3] == TCP_TIME_WAIT
               for row in rows)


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


class RunDesktopTest(rs.RunScriptTest):
    def check_desktop(self, run, port, url):
        """The page, the VNC greeting and the main window; returns the processes
        then running, the display and the main window."""
        with urllib.request.urlopen(url, timeout=10) as page:
            self.assertEqual(page.status, 200)
            self.assertIn(b"noVNC", page.read())
        self.assertIn(1, rfb_security_types(port), "the VNC server asks for a password")
        main = self.main_window()
        # Wine's helper processes are up by now too.
        return descendants(), os.environ["DISPLAY"], main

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

        second = Run(dict(env, DABNHUE_PORT=str(free_port())))
        self.addCleanup(second.kill)
        self.assertNotEqual(second.wait(60), 0, second.output)
        self.assertIn("already running", second.output)
        self.assertIn(url, second.output)  # where to find the first one
        self.assertEqual(alive(snapshot), {pid: c for pid, (_, c) in snapshot.items()},
                         "the second run ended something of the first")
        self.assertEqual(set(descendants(exclude=snapshot)), set(),
                         "the second run left processes")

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

    def test_a_killed_script_leaves_nothing(self):
        run, port, url, _ = self.start()
        snapshot, display, _ = self.check_desktop(run, port, url)
        os.kill(run.proc.pid, signal.SIGKILL)  # as the out-of-memory killer does
        run.wait(10)
        self.assert_all_ended(snapshot, port, display, timeout=30)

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
        run.interrupt()
        self.assertNotEqual(run.wait(60), 0, run.output)
        self.assertEqual(self.my_colors(), b"D00F35,Hier\r\n", run.output)
        self.assertFalse(h.find_windows(h.MAIN_TITLE), "the main window is still there")
        h.wait_until(lambda: not alive(started), 30, "Wine's processes of the run to end")

    def test_a_folder_that_is_no_prefix_of_ours_is_left_alone(self):
        folder = tempfile.mkdtemp(prefix="dabnhue-not-a-prefix-")
        self.addCleanup(shutil.rmtree, folder, True)
        mine = os.path.join(folder, "user.reg")
        with open(mine, "w") as f:
            f.write("a user's own Wine prefix\n")
        run = Run(dict(self.env, DABNHUE_WINEPREFIX=folder, DABNHUE_PORT=str(free_port())))
        self.addCleanup(run.kill)
        self.assertNotEqual(run.wait(120), 0, run.output)
        self.assertIn("%s is not empty and is not a Wine prefix made by these scripts" % folder,
                      run.output)
        self.assertEqual(os.listdir(folder), ["user.reg"])
        self.assertIsNone(URL.search(run.output), run.output)
        h.wait_until(lambda: not descendants(), 15, "nothing left of the refused run")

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
