"""The real DabnHue.exe run from a folder where other files landed unasked, as
a download folder is: beside the exe lies a library under the name of each
system library that the program loads once it runs. Each is the same small
marker library, which writes <its file name>.loaded beside itself when it is
loaded. Wine is told to prefer a copy found on the search path to its own
(native before builtin), so that it searches the exe's folder as Windows
does. The program is used in every window, the color dialog included, and
copies a notation; no marker may appear, and everything must still work.

The names are those that Wine's load trace (WINEDEBUG=+loaddll) shows the
program loading after its first line, at start, in the color dialog and while
the windows are drawn. Before that line Wine looks for version.dll and
imm32.dll, imports of its own libraries, in the exe's folder too; no program
code can stop that, and they are not planted.
"""

import os
import shutil
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import harness as h  # noqa: E402
import msaa  # noqa: E402
import table as ct  # noqa: E402

DPI = h.LAYOUT_DPI
START = h.START_COLOR
PLANTED = ["comctl32.dll", "comdlg32.dll", "uxtheme.dll", "msimg32.dll", "ole32.dll",
           "combase.dll", "rpcrt4.dll", "shell32.dll", "shlwapi.dll", "shcore.dll",
           "winspool.drv", "compstui.dll", "oleacc.dll", "oleaut32.dll"]

MAIN = h.layout("Main", DPI)
COLOR_VIEW = ct.big_swatch(DPI)
HEX_LABEL = MAIN.rect("lblhex")
ALICE_BLUE = (0xF0, 0xF8, 0xFF)
MENU_AT = (900, 700)  # where the picker's popup menu is opened


def marker_dll():
    """The marker library (helpers/marker.c): it leaves <its path>.loaded beside itself."""
    return h.helper_exe("marker.dll")


def native_first(names):
    """WINEDLLOVERRIDES that keeps the suite's own entries and prefers a
    library found on the search path for each of names."""
    own = os.environ.get("WINEDLLOVERRIDES", "")
    stems = ",".join(os.path.splitext(n)[0] if n.endswith(".dll") else n for n in names)
    return ";".join(part for part in (own, stems + "=n,b") if part)


class PlantedLibraries(h.E2ETestCase):
    def setUp(self):
        self.marker = marker_dll()
        self.saved_overrides = os.environ.get("WINEDLLOVERRIDES")
        os.environ["WINEDLLOVERRIDES"] = native_first(PLANTED)

    def tearDown(self):
        if self.saved_overrides is None:
            os.environ.pop("WINEDLLOVERRIDES", None)
        else:
            os.environ["WINEDLLOVERRIDES"] = self.saved_overrides

    def plant(self, folder):
        for name in PLANTED:
            shutil.copyfile(self.marker, os.path.join(folder, name))

    def assert_no_marker(self, step):
        loaded = sorted(name[:-len(".loaded")] for name in os.listdir(self.app.folder)
                        if name.endswith(".loaded"))
        self.assertEqual(loaded, [], "%s: the program loaded these from its own folder" % step)

    def wait_window(self, title, step):
        """The program's window titled `title`; when it does not come, a
        marker that appeared meanwhile is the better reason to give."""
        try:
            return self.app.wait_window(title)
        except h.E2EFailure:
            self.assert_no_marker(step)
            raise

    def click_main(self, rect):
        """A click near the right end of a right-aligned label's text."""
        self.main.click(*h.text_end(rect))

    def activate_main(self):
        # A click on the big swatch, which does nothing: the keys that follow
        # go to the main window again.
        self.main.click(*h.center(COLOR_VIEW))

    def test_every_window_used_with_libraries_planted_beside_the_exe(self):
        with h.DabnHue(dpi=DPI, prepare=self.plant) as app:
            self.app = app
            self.use_every_window(app)

    def use_every_window(self, app):
        self.main = main = app.wait_window()
        h.mouse_move(1270, 1010)
        main.wait_shot(lambda s: s.count(COLOR_VIEW, START) == COLOR_VIEW.w * COLOR_VIEW.h, 5,
                       "the start color drawn in the main window")
        self.assert_no_marker("start and first frame")

        # The color dialog: 0 typed over the selected red, Enter is OK.
        main.key("alt+w")
        dialog = self.wait_window("Color", "the color dialog")
        self.assert_no_marker("the color dialog")
        dialog.type_text("0")
        dialog.key("Return")
        dialog.wait_gone(5)
        main.wait_shot(lambda s: s.count(COLOR_VIEW, (0, 15, 53)) == COLOR_VIEW.w * COLOR_VIEW.h,
                       5, "the dialog's color (0, 15, 53) in the main window")

        self.activate_main()
        main.key("alt+p")
        picker = self.wait_window("frmDT", "the picker")
        self.assert_no_marker("the picker")
        h.click(*MENU_AT, button=3)
        h.wait_until(lambda: h.capture().count((MENU_AT[0], MENU_AT[1], 200, 100), (0, 0, 0))
                     < 20000, 3, "the picker's popup menu")
        h.key("x")  # E&xit
        picker.wait_gone(5)

        self.activate_main()
        main.key("alt+c")
        table = self.wait_window("Color Table", "the color table")
        ct.show_page(table, h.layout("ColorTable", DPI, table.size), "tsHTML", DPI)
        every = (0, 0) + table.size
        table.wait_shot(lambda s: s.count(every, ALICE_BLUE) > 100, 5,
                        "AliceBlue on the HTML Colors page")
        self.assert_no_marker("the color table")
        table.key("alt+F4")
        table.wait_gone(5)

        self.activate_main()
        main.key("alt+a")
        about = h.wait_until(lambda: h.about_window(DPI), 10, "the About window")
        self.assert_no_marker("the About window")
        about.key("Escape")
        about.wait_gone(5)

        # A screen reader reads the main window from another process: the
        # program loads the accessibility libraries only now.
        self.activate_main()
        rows = msaa.top_rows(msaa.walk(h.MAIN_TITLE))
        self.assertEqual(rows[0], (msaa.GRAPHIC, "Current color", "#000F35", ""))
        self.assert_no_marker("a screen reader")

        self.click_main(HEX_LABEL)
        self.assertEqual(h.clipboard_text(expect="#000F35"), "#000F35")

        self.assertEqual(app.close(), 0, "Alt+F4 ended the program with an error")
        self.assert_no_marker("the end of the run")


if __name__ == "__main__":
    h.main()
