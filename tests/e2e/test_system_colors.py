"""The system colors changed by another program (SetSysColors, as a switch
to high contrast or a new theme changes them) while the real DabnHue.exe
runs: the main window and the color table, both open, show the new face,
window and text colors at once, without being touched. The colors are put
back after each run.

Whether the system can show it is asked first, of a window of a small
program of its own: Wine 8 and Wine 10 send it WM_SYSCOLORCHANGE but keep
the old colors in a program that already runs (GetSysColor there answers
as before; only programs started after the change get the new ones), so no
running program can show the new colors there and the test is skipped with
what the system did. The GUI test of the same behaviour sets the colors
within the program's own process, where they do change."""

import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import harness as h  # noqa: E402
import table as ct  # noqa: E402

COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_BTNFACE = 5, 8, 15
NEW = {COLOR_BTNFACE: (40, 150, 60), COLOR_WINDOW: (250, 230, 120),
       COLOR_WINDOWTEXT: (160, 0, 150)}


def syscolors():
    return h.helper_exe("syscolors.exe")


def colorref(rgb):
    r, g, b = rgb
    return "%06x" % (b << 16 | g << 8 | r)


def set_colors(colors):
    """Sets {index: "bbggrr"}; returns the colors as they were, the same way."""
    out = h.run(["wine", syscolors()] + ["%d:%s" % kv for kv in colors.items()], timeout=30)
    return dict((int(i), c) for i, c in (line.strip().split(":") for line in out.split()))


def what_a_running_program_sees():
    """None when a running program gets the new colors, else what it got."""
    with tempfile.TemporaryFile() as out:
        watcher = subprocess.Popen(["wine", syscolors(), "watch", "4000"], stdout=out,
                                   stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
        try:
            def said():
                out.seek(0)
                return out.read().decode(errors="replace").split("\n")

            h.wait_until(lambda: any(l.startswith("ready") for l in said()), 15, "the watcher")
            old = set_colors({COLOR_BTNFACE: colorref(NEW[COLOR_BTNFACE])})
            try:
                h.wait_until(lambda: any(l.startswith("changed") for l in said()), 3,
                             "WM_SYSCOLORCHANGE at a running program")
            except h.E2EFailure:
                return "a running program gets no WM_SYSCOLORCHANGE"
            finally:
                set_colors(old)
                watcher.wait(timeout=15)
            changed = [l.split()[1] for l in said() if l.startswith("changed")]
            if colorref(NEW[COLOR_BTNFACE]) in changed:
                return None
            return ("a running program gets WM_SYSCOLORCHANGE, but GetSysColor(COLOR_BTNFACE) "
                    "there still answers %s, not the %s just set" %
                    (changed[0], colorref(NEW[COLOR_BTNFACE])))
        finally:
            if watcher.poll() is None:
                watcher.kill()
                watcher.wait(timeout=10)


class SystemColorsChangeWhileRunning(h.E2ETestCase):
    DPI = 120

    def test_main_window_and_table_show_the_new_colors_at_once(self):
        h.set_dpi(self.DPI)
        seen = what_a_running_program_sees()
        if seen is not None:
            self.skipTest("this system keeps a running program's colors: " + seen)
        with h.DabnHue(dpi=self.DPI) as app:
            main = app.wait_window()
            h.mouse_move(1200, 1000)
            table = ct.Table(app, self.DPI)
            places = h.layout("Main", self.DPI)
            face_at = places.rect("panConvert")
            label = places.rect("Label1")  # "Hex Value (no '#')"
            strip = table.places.rect("Label1")
            mine = table.places.rect("PageControl1")  # amid the empty list of My Colors
            old = set_colors(dict((i, colorref(c)) for i, c in NEW.items()))
            try:
                main.wait_shot(lambda s: s.pixel(face_at.x + 2, face_at.y + 2) ==
                               NEW[COLOR_BTNFACE] and s.count(label, NEW[COLOR_WINDOWTEXT]) > 0,
                               3, "the main window's face and text in the new colors")
                table.window.wait_shot(
                    lambda s: s.pixel(strip.x + 1, strip.y + 1) == NEW[COLOR_BTNFACE] and
                    s.pixel(*h.center(mine)) == NEW[COLOR_WINDOW], 3,
                    "the color table's face and list in the new colors")
            finally:
                set_colors(old)
            table.window.key("alt+F4")
            table.window.wait_gone(6)


if __name__ == "__main__":
    h.main()
