"""The start-up benchmark's floor (bench/startup/floor_window.cpp, the main
window written straight in Win32) is the product's main window as it first
shows: the same child windows (class, ID, style, extended style, place,
stacking, text) and the same pixels, at 96, 120 and 144 dpi. So the floor
follows the product: a window added to or dropped from the main window, or a
change of what it first shows, fails here until the floor is changed too.

A Win32 helper lists the window tree (win32.py); the first frame is the
moment each program reports itself."""

import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import harness as h  # noqa: E402
from win32 import window_tree  # noqa: E402

FLOOR_TITLE = "Floor window"
TRACE = "painted-trace.txt"


def floor_dir():
    folder = os.path.join(os.environ.get("DABNHUE_BUILD",
                                         os.path.join(h.CHECKOUT, "build", "win32")),
                          "bench", "startup")
    if not os.path.isfile(os.path.join(folder, "bench_floor_window.exe")):
        raise h.E2EFailure("bench_floor_window.exe not found in %s: build the win32 tree" % folder)
    return folder


def first_frame(app, timeout=15):
    """Waits for the program's report of its first complete frame."""
    h.wait_until(lambda: os.path.exists(app.path(TRACE)) and os.path.getsize(app.path(TRACE)),
                 timeout, "%s to report its first frame" % app.exe)


def look(app, title):
    """(window tree, client pixels) of the program's main window after its first frame."""
    with app:
        window = app.wait_window()
        first_frame(app)
        shot = window.settled_capture()  # what the first frame handed to X
        w, hgt = window.size
        pixels = list(shot.pixels(h.Rect(0, 0, w, hgt)))
        found = window_tree(title)
        app.kill()  # the floor has no close path of its own beyond DefWindowProc
    return found, (w, hgt), pixels


class FloorIsTheMainWindow(h.E2ETestCase):
    def setUp(self):
        self.old_trace = os.environ.get("DABNHUE_TRACE_PAINTED")
        os.environ["DABNHUE_TRACE_PAINTED"] = TRACE

    def tearDown(self):
        if self.old_trace is None:
            os.environ.pop("DABNHUE_TRACE_PAINTED", None)
        else:
            os.environ["DABNHUE_TRACE_PAINTED"] = self.old_trace

    def test_same_windows_and_pixels_at_each_dpi(self):
        with open(os.path.join(h.dist_dir(), "HTMLcolors.txt"), "rb") as f:
            html = f.read()
        for dpi in (96, 120, 144):
            with self.subTest(dpi=dpi):
                product = look(h.DabnHue(dpi=dpi), h.MAIN_TITLE)
                floor = look(h.App("bench_floor_window.exe", floor_dir(), dpi=dpi,
                                   title=FLOOR_TITLE, files={"HTMLcolors.txt": html}),
                             FLOOR_TITLE)
                self.assertEqual(floor[0], product[0], "window trees at %d dpi" % dpi)
                self.assertEqual(floor[1], product[1], "client sizes at %d dpi" % dpi)
                differing = [(p[0], p[1], p[2], q[2]) for p, q in zip(product[2], floor[2])
                             if p[2] != q[2]]
                self.assertEqual(differing[:10], [], "%d pixels differ at %d dpi (x, y, "
                                 "product, floor)" % (len(differing), dpi))


if __name__ == "__main__":
    h.main()
