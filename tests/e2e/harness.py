"""Drives the real program under Wine on an X display, from outside.

Each run copies the ready-to-run folder into a fresh temporary folder, so a
test starts with no MyColors.txt and leaves the source tree alone. The pointer,
the keyboard, the screen and the clipboard are reached through xdotool,
ImageMagick's import and xclip. Every wait polls with a deadline and fails with
a message that says what it waited for; a failure also saves a screenshot.
Positions and sizes of components come from the layouts in resources/ as
the program's own rules place them (layout(), through the layout_places
tool), so the tests follow a layout when it changes.

Environment:
  WINEPREFIX, DISPLAY   the prefix and the display to run on (required)
  DABNHUE_DIST          the folder with DabnHue.exe and HTMLcolors.txt
                        (default: dist/ of the checkout)
  DABNHUE_BUILD         the Windows build, with tools/layout_places.exe
                        (default: build/win32 of the checkout)
  DABNHUE_E2E_OUT       where failure screenshots go (default: a temp folder)
  DABNHUE_E2E_HELPERS   the helper programs built from helpers/ (default:
                        tests/e2e/helpers of DABNHUE_BUILD)
  DABNHUE_DPI           the prefix's standard DPI, set again when a file
                        that ran at another DPI ends (default 120)
  DABNHUE_WM            set by with_wm.py when a window manager runs on the
                        display: keys then go where it put the focus

Only the Python standard library is used.
"""

import atexit
import contextlib
import functools
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
import zlib
from collections import namedtuple

POLL = 0.05  # seconds between two looks at the screen or the process
HERE = os.path.dirname(os.path.abspath(__file__))
CHECKOUT = os.path.dirname(os.path.dirname(HERE))

MAIN_TITLE = "Dab'n'Hue"
LAYOUT_DPI = 120  # layouts are designed at this resolution; the tests' default
START_COLOR = (208, 15, 53)  # the main window's color at start

Rect = namedtuple("Rect", "x y w h")


class E2EFailure(AssertionError):
    """A wait ran out or the program did something unexpected."""


# ---------------------------------------------------------------- environment


def require_env():
    """Fails at once, and clearly, when there is no prefix or no display."""
    missing = [name for name in ("WINEPREFIX", "DISPLAY") if not os.environ.get(name)]
    if missing:
        raise E2EFailure(
            "%s not set: run through ctest after scripts/lib.sh's start_xvfb, "
            "ensure_wineprefix and start_wineserver" % " and ".join(missing))
    os.environ.setdefault("WINEDEBUG", "-all")


def dist_dir():
    return os.environ.get("DABNHUE_DIST") or os.path.join(CHECKOUT, "dist")


def artifacts_dir():
    path = os.environ.get("DABNHUE_E2E_OUT") or os.path.join(tempfile.gettempdir(),
                                                              "dabnhue-e2e")
    os.makedirs(path, exist_ok=True)
    return path


def standard_dpi():
    return int(os.environ.get("DABNHUE_DPI", LAYOUT_DPI))


def run(args, timeout=10, check=True, stdin_bytes=None):
    """Runs a helper program; returns its stdout as text. Never waits forever."""
    try:
        done = subprocess.run(args, input=stdin_bytes, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, timeout=timeout)
    except subprocess.TimeoutExpired:
        raise E2EFailure("%s did not finish within %s s" % (" ".join(args), timeout))
    if check and done.returncode != 0:
        raise E2EFailure("%s failed (%d): %s" % (" ".join(args), done.returncode,
                                                 done.stderr.decode(errors="replace").strip()))
    return done.stdout.decode(errors="replace")


def wait_until(predicate, timeout, what, interval=POLL):
    """Polls predicate until it returns something truthy and returns that.

    On timeout saves a screenshot and raises E2EFailure naming `what`.
    """
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() >= deadline:
            shot = save_screenshot("timeout")
            raise E2EFailure("timed out after %.1f s waiting for %s (screenshot: %s)" %
                             (timeout, what, shot))
        time.sleep(interval)


class _Session:
    """The Wine session that this test file's programs run in: a server of the
    file's own for the prefix, started at the DPI the programs need. Wine
    keeps the DPI that a session started with for its new windows, so a
    program at another DPI gets a new session, never a changed one."""
    server = None  # the Popen of the server
    dpi = None


def _server_socket():
    st = os.stat(os.environ["WINEPREFIX"])
    name = "server-%x-%x" % (st.st_dev, st.st_ino)
    tmp = os.environ.get("TMPDIR", "/tmp")
    return [os.path.join(tmp, ".wine-%d" % os.getuid(), name, "socket")] + [
        os.path.join(tmp, d, name, "socket") for d in os.listdir(tmp) if d.startswith("wine-")]


def _start_server():
    # setpriv: the server and the Wine processes it holds end with this file's
    # process, however that ends (SIGINT: the server ends its processes).
    _Session.server = subprocess.Popen(
        ["setpriv", "--pdeathsig", "INT", "--", "wineserver", "-f", "-p"],
        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
        start_new_session=True)
    wait_until(lambda: _Session.server.poll() is not None or
               any(os.path.exists(s) for s in _server_socket()), 10, "the Wine server to start")
    if _Session.server.poll() is not None:
        raise E2EFailure("wineserver ended at once (exit code %d): another server runs for %s" %
                         (_Session.server.returncode, os.environ["WINEPREFIX"]))


def _end_server():
    if _Session.server is not None:
        if _Session.server.poll() is None:
            _Session.server.send_signal(signal.SIGINT)  # ends the session's processes too
        _Session.server.wait(timeout=30)
        _Session.server = None
    _Session.dpi = None


def _wine_console(args, what):
    """Runs a Wine console program; its output. Into a file, not a pipe: the
    first program of a session starts Wine's own processes, which keep its
    output open as long as the session runs."""
    with tempfile.TemporaryFile() as out:
        try:
            subprocess.run(["wine"] + args, stdin=subprocess.DEVNULL, stdout=out,
                           stderr=subprocess.DEVNULL, timeout=30)
        except subprocess.TimeoutExpired:
            raise E2EFailure("%s did not finish within 30 s" % what)
        out.seek(0)
        return out.read().decode(errors="replace")


def _registry_dpi():
    text = _wine_console(["reg", "query", r"HKCU\Control Panel\Desktop", "/v", "LogPixels"],
                         "reading LogPixels")
    for line in text.splitlines():
        words = line.split()
        if len(words) == 3 and words[0] == "LogPixels":
            return int(words[2], 16)
    return None


def _write_registry_dpi(dpi):
    _wine_console(["reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t",
                   "REG_DWORD", "/d", str(int(dpi)), "/f"], "writing LogPixels")


def set_dpi(dpi):
    """Makes the programs started next run in a Wine session that started at
    dpi (LogPixels, HKCU): the running one when it did, else a new one."""
    require_env()
    dpi = int(dpi)
    if _Session.server is not None and _Session.server.poll() is None and _Session.dpi == dpi:
        return
    _end_server()

    def others_ended():
        # A server that a program started on its own ends after its last
        # process, and its Wine processes with it; this file's session must
        # be the only one, and must not end while Wine is still starting up.
        try:
            subprocess.run(["wineserver", "-w"], stdin=subprocess.DEVNULL, timeout=60)
        except subprocess.TimeoutExpired:
            raise E2EFailure("another Wine server keeps running for %s (a persistent one?): "
                             "the tests start their own" % os.environ["WINEPREFIX"])

    others_ended()
    if _registry_dpi() != dpi:
        _write_registry_dpi(dpi)
    others_ended()
    _start_server()
    _Session.dpi = dpi


def change_dpi_in_session(dpi):
    """Writes LogPixels while this file's session runs, as a person changes
    the resolution without signing out; the session is not taken again for
    the DPI it started at."""
    require_env()
    if _Session.server is None or _Session.server.poll() is not None:
        raise E2EFailure("no session of this file runs: set_dpi starts one")
    _write_registry_dpi(dpi)
    _Session.dpi = None  # its end puts the standard DPI back


def ensure_session():
    """A session of this file's own at the standard DPI, unless one runs."""
    if _Session.server is None or _Session.server.poll() is not None:
        set_dpi(standard_dpi())


@atexit.register
def _end_session():
    if _Session.server is None:
        return
    try:
        # The prefix is left at its standard DPI for whatever runs next.
        if _Session.dpi != standard_dpi() and _Session.server.poll() is None:
            _write_registry_dpi(standard_dpi())
    finally:
        _end_server()


def mul_div(a, b, c):
    """Win32 MulDiv: a*b/c rounded half away from zero."""
    n = a * b
    q, r = divmod(abs(n), c)
    if 2 * r >= c:
        q += 1
    return q if n >= 0 else -q


def scale(units, dpi):
    """A distance in layout units (pixels at 120 dpi) to pixels at dpi, for
    offsets that no layout holds (where text ends inside a label...)."""
    return mul_div(units, dpi, LAYOUT_DPI)


# ---------------------------------------------------------------- layouts


def _places_tool():
    """The layout_places tool of the build the tests run against."""
    build = os.environ.get("DABNHUE_BUILD") or os.path.join(CHECKOUT, "build", "win32")
    exe = os.path.join(build, "tools", "layout_places.exe")
    if not os.path.isfile(exe):
        raise E2EFailure("%s not found: build the layout_places target (ctest's e2e_build_dist "
                         "does)" % exe)
    return exe


def wine_path(path):
    """The Windows name of a file, for a Windows program."""
    # Wine's drive Z: is the root of the Unix file system.
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class Layout:
    """One window's layout at a resolution, as the program places it: the
    program's own layout reader and alignment rules run in the layout_places
    tool over resources/<name>.layout. Rectangles are pixels in the form's
    client area, so the tests follow a layout when it changes and click
    where the program puts things. Components inside a page control have no
    rectangle here: the system lays out the pages."""

    def __init__(self, name, dpi, client_size=None):
        self.name, self.dpi = name, dpi
        source = os.path.join(CHECKOUT, "resources", name + ".layout")
        folder = tempfile.mkdtemp(prefix="dabnhue-e2e-places-")
        try:
            out = os.path.join(folder, "places.json")
            args = ["wine", _places_tool(), wine_path(source), str(dpi)]
            if client_size:
                args += [str(client_size[0]), str(client_size[1])]
            run(args + ["-o", wine_path(out)], timeout=60)
            with open(out, encoding="utf-8") as f:
                placed = json.load(f)
        finally:
            shutil.rmtree(folder, ignore_errors=True)
        self.form = placed["form"]
        self.place, self.client_size = tuple(placed["place"]), tuple(placed["client"])
        self.components = {c["name"]: c for c in placed["components"]}

    def prop(self, component, key):
        """A property's text as the layout writes it, or None."""
        return self.components[component]["properties"].get(key)

    def client(self):
        """The form's screen position as the layout gives it (never scaled) and
        its client size in pixels."""
        return Rect(self.place[0], self.place[1], self.client_size[0], self.client_size[1])

    def rect(self, component):
        """Where the component lies in the form's client area, in pixels."""
        r = self.components[component]["rect"]
        if r is None:
            raise E2EFailure("%s of %s has no place of its own in the layout" %
                             (component, self.name))
        return Rect(*r)


_layouts = {}


def layout(name, dpi=LAYOUT_DPI, client_size=None):
    """The places of resources/<name>.layout (Main, ColorTable, About, InputBox,
    ScreenPicker) at dpi. A form whose layout gives its outer size (the color
    table) needs its client size, as Window.size reads it, for what is
    aligned to its edges."""
    key = (name, dpi, tuple(client_size) if client_size else None)
    if key not in _layouts:
        _layouts[key] = Layout(name, dpi, client_size)
    return _layouts[key]


def inset(rect, by):
    """rect shrunk by `by` on each side."""
    return Rect(rect[0] + by, rect[1] + by, rect[2] - 2 * by, rect[3] - 2 * by)


def center(rect):
    """The middle of rect, rounded down."""
    return rect[0] + rect[2] // 2, rect[1] + rect[3] // 2


def text_end(rect, back=10):
    """A point on the text of a right-aligned label: `back` left of the right
    edge, at half height."""
    return rect[0] + rect[2] - back, rect[1] + rect[3] // 2


# ---------------------------------------------------------------- screen


class Screenshot:
    """The whole screen as 8-bit RGB; pixel reads are plain indexing."""

    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    def pixel(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise E2EFailure("pixel %d,%d is outside the %dx%d screen" %
                             (x, y, self.width, self.height))
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])

    def pixels(self, rect):
        """Yields (x, y, (r, g, b)) for every pixel of rect (screen coordinates)."""
        x0, y0 = max(rect[0], 0), max(rect[1], 0)
        x1 = min(rect[0] + rect[2], self.width)
        y1 = min(rect[1] + rect[3], self.height)
        for y in range(y0, y1):
            row = y * self.width * 3
            for x in range(x0, x1):
                i = row + x * 3
                yield x, y, tuple(self.data[i:i + 3])

    def count(self, rect, color):
        return sum(1 for _, _, c in self.pixels(rect) if c == tuple(color))

    def colors(self, rect):
        """{color: count} of rect."""
        found = {}
        for _, _, c in self.pixels(rect):
            found[c] = found.get(c, 0) + 1
        return found

    def save_png(self, path):
        """Writes an RGB PNG (stdlib only)."""
        stride = self.width * 3
        raw = b"".join(b"\0" + bytes(self.data[y * stride:(y + 1) * stride])
                       for y in range(self.height))

        def chunk(kind, body):
            crc = zlib.crc32(kind + body) & 0xFFFFFFFF
            return len(body).to_bytes(4, "big") + kind + body + crc.to_bytes(4, "big")

        header = (self.width.to_bytes(4, "big") + self.height.to_bytes(4, "big") +
                  bytes([8, 2, 0, 0, 0]))
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                    chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))
        return path


def capture():
    """One screenshot of the whole display (about 0.1 s)."""
    out = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"],
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=20)
    if out.returncode != 0:
        raise E2EFailure("import failed: " + out.stderr.decode(errors="replace").strip())
    return parse_ppm(out.stdout)


def parse_ppm(blob):
    # P6 header: magic, width, height, maxval, each separated by whitespace.
    fields, pos = [], 0
    while len(fields) < 4:
        while blob[pos:pos + 1].isspace():
            pos += 1
        if blob[pos:pos + 1] == b"#":
            pos = blob.index(b"\n", pos) + 1
            continue
        end = pos
        while not blob[end:end + 1].isspace():
            end += 1
        fields.append(blob[pos:end])
        pos = end
    if fields[0] != b"P6" or fields[3] != b"255":
        raise E2EFailure("unexpected screenshot format %r" % fields)
    width, height = int(fields[1]), int(fields[2])
    data = memoryview(blob)[pos + 1:pos + 1 + width * height * 3]
    return Screenshot(width, height, data)


_shot_counter = [0]


def save_screenshot(label):
    """Saves the screen as <artifacts>/<label>-<n>.png; returns the path (or a reason)."""
    _shot_counter[0] += 1
    safe = "".join(ch if ch.isalnum() or ch in "-_." else "_" for ch in label)
    path = os.path.join(artifacts_dir(), "%s-%d-%d.png" % (safe, os.getpid(), _shot_counter[0]))
    try:
        capture().save_png(path)
    except Exception as e:  # a failing screenshot must not hide the real failure
        return "no screenshot (%s)" % e
    return path


# ---------------------------------------------------------------- input


def xdotool(*args, timeout=10):
    return run(["xdotool"] + [str(a) for a in args], timeout=timeout)


def mouse_move(x, y):
    """Moves the pointer to screen coordinates x, y."""
    xdotool("mousemove", x, y)


def click(x, y, button=1):
    """Moves the pointer to screen x, y and clicks (1 left, 2 middle, 3 right)."""
    xdotool("mousemove", x, y, "click", button)


def key(*keys, window=None):
    """Presses key combinations in turn, e.g. key("alt+c"), key("Return"), as
    real (XTEST) events to whatever has the focus: see Window.key.

    With window, xdotool sends them to that X window as synthetic events, which
    Wine does not turn into typed characters; prefer Window.key.
    """
    args = ["key"] + (["--window", window] if window else []) + list(keys)
    xdotool(*args)


def type_text(text, window=None):
    args = ["type"] + (["--window", window] if window else []) + ["--delay", "20", text]
    xdotool(*args, timeout=10 + len(text))


# ---------------------------------------------------------------- clipboard


def clipboard_text(timeout=2.0, expect=None):
    """The clipboard's text; retries briefly while it is empty (or not `expect`)."""
    last = [None]

    def read():
        last[0] = read_clipboard()
        if expect is None:
            return bool(last[0])
        return last[0] == expect

    what = "text on the clipboard" if expect is None else "the clipboard text %r" % expect
    try:
        wait_until(read, timeout, what)
    except E2EFailure as e:
        raise E2EFailure("%s (last read: %r)" % (e, last[0]))
    return last[0]


def read_clipboard():
    """The clipboard's text now, as X clients get it (UTF-8), or None when
    nothing offers text."""
    done = subprocess.run(["xclip", "-o", "-selection", "clipboard"], stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, timeout=5)
    return done.stdout.decode("utf-8", errors="replace") if done.returncode == 0 else None


# ---------------------------------------------------------------- windows


def _ere_escape(text):
    return "".join("\\" + ch if ch in ".[]()*+?{}|^$\\" else ch for ch in text)


def visible_ids():
    """Ids of the visible top-level windows of programs: those with a window
    class, as Wine gives each, never a window manager's frames."""
    done = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "."],
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=5)
    return {int(w) for w in done.stdout.split()}


def about_window(dpi=LAYOUT_DPI):
    """The About window, which has no title bar (its window text "About" only
    names it for window lists): the window of that name at its place and
    scaled size, or None."""
    want = layout("About", dpi).client()  # the place is screen pixels, never scaled
    for wid in visible_ids():
        if window_name(wid) == "About":
            window = Window(wid, "About")
            try:
                if window.geometry() == want:
                    return window
            except E2EFailure:
                pass  # gone meanwhile
    return None


def find_windows(title):
    """Ids of the visible X windows titled exactly `title` (case counts)."""
    done = subprocess.run(["xdotool", "search", "--onlyvisible", "--name",
                           "^%s$" % _ere_escape(title)], stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, timeout=5)
    ids = [int(line) for line in done.stdout.split()]
    # xdotool matches without regard to case.
    return [w for w in ids if window_name(w) == title]


def window_name(wid):
    done = subprocess.run(["xdotool", "getwindowname", str(wid)], stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, timeout=5)
    return done.stdout.decode("utf-8", errors="replace").rstrip("\n") if done.returncode == 0 \
        else None


def window_manager():
    """The window manager that with_wm.py runs on the display, or None."""
    return os.environ.get("DABNHUE_WM") or None


def active_window():
    """The X window that the window manager made active, or None."""
    done = subprocess.run(["xprop", "-root", "_NET_ACTIVE_WINDOW"], stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, timeout=5)
    try:
        return int(done.stdout.split()[-1], 16) or None
    except (IndexError, ValueError):
        return None


def input_focus():
    """The X window that has the keyboard focus (or its top-level), or None."""
    done = subprocess.run(["xdotool", "getwindowfocus", "-f"], stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, timeout=5)
    try:
        return int(done.stdout.split()[-1])
    except (IndexError, ValueError):
        return None


class Window:
    """A visible top-level window. With no window manager its X window is the
    Win32 client area, so window coordinates here are client coordinates."""

    def __init__(self, wid, title):
        self.id, self.title = wid, title

    def __repr__(self):
        return "Window(%d, %r)" % (self.id, self.title)

    def geometry(self):
        """Rect of the client area in screen coordinates."""
        # xwininfo, not xdotool: inside a window manager's frame xdotool
        # counts the frame's offset twice.
        out = run(["xwininfo", "-id", str(self.id)])
        values = dict(line.strip().split(":", 1) for line in out.splitlines() if ":" in line)
        return Rect(int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                    int(values["Width"]), int(values["Height"]))

    @property
    def size(self):
        g = self.geometry()
        return g.w, g.h

    def is_visible(self):
        return self.id in find_windows(self.title)

    def wait_gone(self, timeout=5):
        wait_until(lambda: not self.is_visible(), timeout, "%r to disappear" % self.title)

    def to_screen(self, x, y):
        g = self.geometry()
        return g.x + x, g.y + y

    def screen_rect(self, rect):
        g = self.geometry()
        return Rect(g.x + rect[0], g.y + rect[1], rect[2], rect[3])

    def mouse_move(self, x, y):
        mouse_move(*self.to_screen(x, y))

    def click(self, x, y, button=1):
        click(*self.to_screen(x, y), button=button)

    def focus(self):
        """Without a window manager, gives this window the X focus (nothing
        else would). With one, nothing: the keys go where it and the program
        put the focus, as on a desktop, and the test sees where they went."""
        if not window_manager():
            xdotool("windowfocus", self.id)

    def key(self, *keys):
        """Keys to this window: X focus first, then real (XTEST) key events."""
        self.focus()
        key(*keys)

    def type_text(self, text):
        self.focus()
        type_text(text)

    def capture(self):
        """A screenshot read in this window's client coordinates."""
        return WindowShot(capture(), self.geometry())

    def settled_capture(self, timeout=5):
        """A screenshot once the client area has stopped changing (two looks
        in a row agree): what the program handed to X is on the screen."""
        last = [None]

        def look():
            shot = self.capture()
            g = shot.origin
            pixels = bytes(shot.shot.data[g.y * shot.shot.width * 3:(g.y + g.h) *
                                          shot.shot.width * 3])
            settled = pixels == last[0]
            last[0] = pixels
            return shot if settled else None

        return wait_until(look, timeout, "%r to stop changing" % self.title)

    def wait_shot(self, predicate, timeout, what):
        """Captures until predicate(shot) holds; returns that shot."""
        found = []

        def look():
            shot = self.capture()
            if predicate(shot):
                found.append(shot)
                return True
            return False

        wait_until(look, timeout, what)
        return found[0]


class WindowShot:
    """A screenshot with pixel reads relative to one window's client area."""

    def __init__(self, shot, origin):
        self.shot, self.origin = shot, origin

    def _abs(self, rect):
        return Rect(self.origin.x + rect[0], self.origin.y + rect[1], rect[2], rect[3])

    def pixel(self, x, y):
        return self.shot.pixel(self.origin.x + x, self.origin.y + y)

    def pixels(self, rect):
        for x, y, c in self.shot.pixels(self._abs(rect)):
            yield x - self.origin.x, y - self.origin.y, c

    def count(self, rect, color):
        return self.shot.count(self._abs(rect), color)

    def colors(self, rect):
        return self.shot.colors(self._abs(rect))

    def save_png(self, path):
        return self.shot.save_png(path)


def wait_window(title, timeout=15, process=None, interval=POLL):
    """Waits until exactly one visible window has this title; returns it.

    With process (a Popen), fails at once when the process has ended.
    """
    def look():
        if process is not None and process.poll() is not None:
            raise E2EFailure("the program ended (exit code %s) before %r appeared" %
                             (process.returncode, title))
        ids = find_windows(title)
        return ids[0] if len(ids) == 1 else None

    return Window(wait_until(look, timeout, "a window titled %r" % title, interval), title)


# ---------------------------------------------------------------- the program


USER_FILES = ("MyColors.txt",)


class App:
    """One run of a Windows program from a private copy of its folder.

    with App(...) as app: starts it; on leaving, closes it (Alt+F4, then the
    pid if it hangs) and removes the copy. When the
    block ends in an exception a screenshot is saved first.

    dpi: the DPI of the Wine session it runs in (see set_dpi; None: whatever
    session runs); files:
    {name: str or bytes} written beside the exe before the start. in_place:
    run the exe inside source_dir itself (a folder the caller made and
    removes), for runs whose folder name matters; nothing is copied.
    prepare: called with the folder after the files are written and before
    the start, for what the program must find already there (a link...).
    """

    def __init__(self, exe, source_dir, dpi=LAYOUT_DPI, title=None, files=None,
                 keep_folder=False, in_place=False, prepare=None):
        require_env()
        self.exe, self.source_dir, self.dpi, self.title = exe, source_dir, dpi, title
        self.files = files or {}  # name -> text (bytes or str) put beside the exe
        self.keep_folder = keep_folder
        self.in_place = in_place
        self.prepare = prepare
        self.folder = None
        self.proc = None
        self.started_at = None
        self.main = None  # the main window, once waited for
        self.exit_code = None

    # -- start
    def start(self):
        if not os.path.isfile(os.path.join(self.source_dir, self.exe)):
            raise E2EFailure("%s not found in %s: build the product first (scripts/build)" %
                             (self.exe, self.source_dir))
        if self.title and find_windows(self.title):
            raise E2EFailure("a window titled %r is already on %s before the start: another "
                             "run left it there" % (self.title, os.environ["DISPLAY"]))
        if self.in_place:
            self.folder = self.source_dir
        else:
            self.folder = tempfile.mkdtemp(prefix="dabnhue-e2e-")
            for name in os.listdir(self.source_dir):
                src = os.path.join(self.source_dir, name)
                # The program's files only: a run of scripts/run in dist/ leaves
                # its own MyColors.txt there, which is no test's fixture.
                if name in USER_FILES or name.endswith(".tmp"):
                    continue
                if os.path.isfile(src):
                    shutil.copy2(src, self.folder)
        for name, content in self.files.items():
            mode = "wb" if isinstance(content, bytes) else "w"
            with open(os.path.join(self.folder, name), mode) as f:
                f.write(content)
        if self.prepare:
            self.prepare(self.folder)
        if self.dpi is not None:
            set_dpi(self.dpi)
        else:
            ensure_session()
        self._log = open(os.path.join(self.folder, "wine-output.log"), "wb")
        self.started_at = time.monotonic()
        # Own session: a signal sent to the test never reaches Wine's processes.
        self.proc = subprocess.Popen(["wine", self.exe], cwd=self.folder, stdin=subprocess.DEVNULL,
                                     stdout=self._log, stderr=subprocess.STDOUT,
                                     start_new_session=True)
        return self

    def wait_window(self, title=None, timeout=15, interval=POLL):
        """Waits for a window of this program; the first one becomes `main`."""
        window = wait_window(title or self.title, timeout, self.proc, interval)
        if self.main is None:
            self.main = window
            if window_manager():
                # Keys typed before the manager has given the new window
                # the focus are lost: wait for it as a person does.
                # The manager names the active window before the program
                # has taken the X focus: keys in between go elsewhere.
                wait_until(lambda: active_window() == window.id and input_focus() == window.id,
                           5, "the window manager to activate %r" % window.title)
        return window

    def path(self, name):
        return os.path.join(self.folder, name)

    def read_file(self, name, mode="rb"):
        with open(self.path(name), mode) as f:
            return f.read()

    @property
    def running(self):
        return self.proc is not None and self.proc.poll() is None

    # -- end
    def wait_exit(self, timeout=10):
        """Waits for the process to end; returns its exit code."""
        wait_until(lambda: not self.running, timeout, "%s to end" % self.exe)
        self.exit_code = self.proc.returncode
        return self.exit_code

    def close(self, timeout=10):
        """Alt+F4 to the main window, then waits for the process to end."""
        if not self.running:
            return self.wait_exit(0)
        window = self.main
        if window is None and self.title:
            ids = find_windows(self.title)
            window = Window(ids[0], self.title) if ids else None
        if window is None:
            raise E2EFailure("no window of %s to close" % self.exe)
        window.key("alt+F4")  # the window's own close path, as a user's keys
        return self.wait_exit(timeout)

    def kill(self):
        """Ends the started process (its pid only)."""
        if self.running:
            os.kill(self.proc.pid, signal.SIGKILL)
            self.proc.wait(timeout=10)
        if self.proc is not None:
            self.exit_code = self.proc.returncode

    def cleanup(self, failed=False):
        try:
            if self.running:
                try:
                    self.close(timeout=10)
                except E2EFailure as e:
                    sys.stderr.write("%s; ending pid %d\n" % (e, self.proc.pid))
                    self.kill()
        finally:
            if self.proc is not None:
                self._log.close()
            if self.in_place:
                pass  # the caller's folder
            elif self.folder and not (self.keep_folder or failed):
                shutil.rmtree(self.folder, ignore_errors=True)
            elif self.folder:
                sys.stderr.write("kept the run's folder %s\n" % self.folder)

    def __enter__(self):
        try:
            return self.start()
        except BaseException:
            self.cleanup(failed=True)
            raise

    def __exit__(self, exc_type, exc, tb):
        if exc_type is not None:
            sys.stderr.write("screenshot at failure: %s\n" % save_screenshot(self.exe))
        self.cleanup(failed=exc_type is not None)
        return False


def DabnHue(dpi=LAYOUT_DPI, files=None, **kwargs):
    """The product from DABNHUE_DIST (DabnHue.exe and HTMLcolors.txt)."""
    return App("DabnHue.exe", dist_dir(), dpi=dpi, title=MAIN_TITLE, files=files, **kwargs)


# ---------------------------------------------------------------- tests


class E2ETestCase(unittest.TestCase):
    """A TestCase that saves a screenshot at the moment a test or subtest fails,
    while the program is still on the screen."""

    def run(self, result=None):
        method = getattr(self, self._testMethodName)

        @functools.wraps(method)
        def guarded(*args, **kwargs):
            try:
                return method(*args, **kwargs)
            except unittest.SkipTest:
                raise
            except BaseException:
                sys.stderr.write("screenshot at failure: %s\n" % save_screenshot(self.id()))
                raise

        setattr(self, self._testMethodName, guarded)
        return super().run(result)

    @contextlib.contextmanager
    def subTest(self, msg=unittest.case._subtest_msg_sentinel, **params):
        with super().subTest(msg, **params):
            try:
                yield
            except unittest.SkipTest:
                raise
            except BaseException:
                sys.stderr.write("screenshot at failure: %s\n" %
                                 save_screenshot("%s-%s" % (self.id(), params or msg)))
                raise


def start_program(dpi=LAYOUT_DPI):
    """Starts the product and waits for its main window, with the pointer far
    from it (nothing hovered); returns (app, window)."""
    app = DabnHue(dpi=dpi).__enter__()
    try:
        window = app.wait_window()
        mouse_move(1200, 1000)
    except BaseException as e:
        app.__exit__(type(e), e, None)
        raise
    return app, window


def stop_program(app):
    """Alt+F4 (the pid if it hangs), then the folder goes; the exit code."""
    try:
        return app.close()
    finally:
        app.cleanup()


class ProgramPerTest(E2ETestCase):
    """A fresh program for each test, at DPI: self.app, self.window."""
    DPI = LAYOUT_DPI

    def setUp(self):
        self.app, self.window = start_program(self.DPI)

    def tearDown(self):
        code = stop_program(self.app)
        self.assertEqual(code, 0, "Alt+F4 ended the program with exit code %d" % code)


class ProgramPerClass(E2ETestCase):
    """One program for all tests of the class, at DPI: cls.app, cls.window."""
    DPI = LAYOUT_DPI

    @classmethod
    def setUpClass(cls):
        cls.app, cls.window = start_program(cls.DPI)

    @classmethod
    def tearDownClass(cls):
        code = stop_program(cls.app)
        if code != 0:
            raise AssertionError("Alt+F4 ended the program with exit code %d" % code)


def helper_exe(file_name):
    """The path of a helper program (or library) from tests/e2e/helpers, built
    with the Windows build: DABNHUE_E2E_HELPERS names the folder."""
    folder = os.environ.get("DABNHUE_E2E_HELPERS") or os.path.join(
        os.environ.get("DABNHUE_BUILD", os.path.join(CHECKOUT, "build", "win32")),
        "tests", "e2e", "helpers")
    path = os.path.join(folder, file_name)
    if not os.path.isfile(path):
        raise E2EFailure("%s not found in %s: build the win32 tree (ctest's e2e_build_dist "
                         "does)" % (file_name, folder))
    return path


def main():
    """Runs the calling module's tests, prints one closing line, exits 0 only on success."""
    name = os.path.splitext(os.path.basename(sys.modules["__main__"].__file__))[0]
    started = time.monotonic()
    program = unittest.main(module="__main__", exit=False, verbosity=2)
    result = program.result
    bad = len(result.failures) + len(result.errors) + len(result.unexpectedSuccesses)
    print("%s: %s, %d tests, %d failed, %.1f s" %
          (name, "PASSED" if bad == 0 and result.testsRun else "FAILED", result.testsRun, bad,
           time.monotonic() - started))
    sys.exit(0 if bad == 0 and result.testsRun else 1)
