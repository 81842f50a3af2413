"""Copies of the real program that share one folder, as when a person starts
it twice from where it is kept: each copy reads and writes the folder's
MyColors.txt."""

import os
import shutil
import sys
import tempfile

import harness as h
import table as ct
import win32

DPI = h.LAYOUT_DPI
ORANGE = (0xFF, 0xA5, 0x00)
TWO = b"FFA500,Orange\r\n00FF00,Green\r\n"  # a stored list, Orange first


class Folder:
    """A folder with the program and MyColors.txt, for copies that share it."""

    def __init__(self, stored):
        self.path = tempfile.mkdtemp(prefix="dabnhue-e2e-writers-")
        for name in os.listdir(h.dist_dir()):
            if os.path.isfile(os.path.join(h.dist_dir(), name)) and name not in h.USER_FILES:
                shutil.copy2(os.path.join(h.dist_dir(), name), self.path)
        if stored is not None:
            self.write(stored)
        self.copies = []

    def file(self):
        return os.path.join(self.path, "MyColors.txt")

    def write(self, data):
        """What an editor does: the whole file written anew."""
        with open(self.file(), "wb") as f:
            f.write(data)

    def read(self):
        with open(self.file(), "rb") as f:
            return f.read()

    def start(self, error_box=None):
        """One more copy of the program; its main window is the new one.
        With error_box, the start shows that text first, and OK is pressed."""
        others = [c.main.id for c in self.copies if c.running]
        app = h.App("DabnHue.exe", self.path, dpi=DPI, in_place=True)
        app.start()
        self.copies.append(app)
        if error_box is not None:
            box = h.wait_window(win32.MESSAGE_TITLE, 15, app.proc)
            self.assert_text(win32.message_text(box), ([error_box], ["OK"]))
            box.key("Return")
            box.wait_gone(5)
        ids = h.wait_until(lambda: [w for w in h.find_windows(h.MAIN_TITLE) if w not in others]
                           or None, 15, "the new copy's main window")
        app.main = h.Window(ids[0], h.MAIN_TITLE)
        return app

    @staticmethod
    def assert_text(got, want):
        if got != want:
            raise h.E2EFailure("message box %r, not %r" % (got, want))

    def close(self):
        for app in self.copies:
            app.cleanup()
        shutil.rmtree(self.path, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, exc_type, *exc):
        if exc_type is not None:
            sys.stderr.write("screenshot at failure: %s\n" % h.save_screenshot("writers"))
        self.close()
        return False


def exit_copy(app):
    """Alt+F4 from the main window; the copy writes the file and ends."""
    if ct.close_from_main(app) != 0:
        raise h.E2EFailure("the copy did not end cleanly")


def item_menu(table, color, index, letter):
    """Selects My Colors' item `index` (counted from the topmost swatch of
    color) and picks a command of its popup menu by its letter."""
    x, y = table.wait_swatch(color, "%s in My Colors" % (color,))
    item = (x + 60, y + index * ct.ITEM_H + ct.SWATCH // 2)
    table.window.click(*item)
    table.window.click(*item, button=3)
    h.key(letter)


def check_next_start(folder, color, what):
    """A further copy starts without an error box and shows color first."""
    app = folder.start()
    table = ct.Table(app)
    table.wait_swatch(color, what)
    if h.find_windows(win32.MESSAGE_TITLE):
        raise h.E2EFailure("an error box at the next start")
    exit_copy(app)
