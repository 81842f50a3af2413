"""MyColors.txt as the real DabnHue.exe leaves it when the file is unusual: a
read-only file, a symbolic link, text behind a character 26, a file with the
UTF-8 byte order mark, a rename that is cancelled, two copies of the program
on one file, and the error box for a line with a NUL in it."""

import os
import shutil
import stat
import sys
import tempfile

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import harness as h  # noqa: E402
import table as ct  # noqa: E402
import win32  # noqa: E402

DPI = ct.DPI
ADDED = b"D00F35,Neu\r\n"
ORANGE = (0xFF, 0xA5, 0x00)


def exit_with_error_box(app):
    """Alt+F4 to the main window; returns the texts of the error box that
    the exit shows, after pressing OK, once the program has ended."""
    # A click first: after the input box the table is the active window again,
    # and Alt+F4 would only hide it.
    ct.click_main(app)
    app.main.key("alt+F4")
    box = h.wait_window(win32.MESSAGE_TITLE, 10, app.proc)
    texts = win32.message_text(box)
    box.key("Return")
    app.wait_exit(10)
    return texts


class ColorFiles(h.E2ETestCase):
    def add_and_close(self, app, name="Neu"):
        app.wait_window()
        table = ct.Table(app)
        table.add_current_color(name)
        self.assertEqual(ct.close_from_main(app), 0)

    def test_read_only_file_is_not_written_and_the_error_is_shown(self):
        stored = b"FFA500,Orange\r\n"
        with h.DabnHue(dpi=DPI, files={"MyColors.txt": stored}) as app:
            os.chmod(app.path("MyColors.txt"), 0o444)
            before = sorted(os.listdir(app.folder))
            app.wait_window()
            ct.Table(app).add_current_color("Neu")
            texts, buttons = exit_with_error_box(app)
            self.assertEqual(texts, ["Datei %s kann nicht erstellt werden." %
                                     h.wine_path(app.path("MyColors.txt"))])
            self.assertEqual(buttons, ["OK"])
            self.assertEqual(app.read_file("MyColors.txt"), stored)
            self.assertEqual(stat.S_IMODE(os.stat(app.path("MyColors.txt")).st_mode), 0o444)
            self.assertEqual(sorted(os.listdir(app.folder)), before, "files left behind")
            os.chmod(app.path("MyColors.txt"), 0o644)

    def test_symbolic_link_stays_a_link_and_its_target_is_updated(self):
        stored = b"FFA500,Orange\r\n"
        def link(folder):
            # Before the start: the program reads, or creates, MyColors.txt at once.
            os.mkdir(os.path.join(folder, "store"))
            os.rename(os.path.join(folder, "real colors.txt"),
                      os.path.join(folder, "store", "real colors.txt"))
            os.symlink("store/real colors.txt", os.path.join(folder, "MyColors.txt"))

        with h.DabnHue(dpi=DPI, files={"real colors.txt": stored}, prepare=link) as app:
            self.add_and_close(app)
            self.assertTrue(os.path.islink(app.path("MyColors.txt")))
            self.assertEqual(os.readlink(app.path("MyColors.txt")), "store/real colors.txt")
            self.assertEqual(app.read_file("store/real colors.txt"), stored + ADDED)
            self.assertEqual(os.listdir(app.path("store")), ["real colors.txt"])

    def test_text_after_character_26_is_kept(self):
        stored = b"FFA500,Orange\r\n\x1aNotizen: nicht l\xf6schen\r\n"
        with h.DabnHue(dpi=DPI, files={"MyColors.txt": stored}) as app:
            self.add_and_close(app)
            self.assertEqual(app.read_file("MyColors.txt"),
                             b"FFA500,Orange\r\n" + ADDED + b"\x1aNotizen: nicht l\xf6schen\r\n")

    def test_utf8_file_with_byte_order_mark_is_read_and_written_as_utf8(self):
        stored = b"\xef\xbb\xbfFFA500,Orange\r\n00FF00,Gr\xc3\xbcn \xe6\x97\xa5\r\n"
        with h.DabnHue(dpi=DPI, files={"MyColors.txt": stored}) as app:
            app.wait_window()
            table = ct.Table(app)
            mine = table.wait_swatch(ORANGE, "Orange, not FFFFFA, first in My Colors")
            shot = table.window.capture()
            self.assertEqual(shot.count((mine[0], mine[1] + ct.ITEM_H, ct.SWATCH, ct.SWATCH),
                                        (0, 255, 0)), ct.SWATCH * ct.SWATCH)
            # (Typed text stays ASCII: xdotool's non-ASCII keys reach Wine unreliably.)
            table.add_current_color("Neu")
            self.assertEqual(ct.close_from_main(app), 0)
            self.assertEqual(app.read_file("MyColors.txt"), stored + ADDED)

    def test_rename_then_cancel_keeps_the_name(self):
        stored = b"FFA500,Orange\r\n00FF00,Green\r\n"
        with h.DabnHue(dpi=DPI, files={"MyColors.txt": stored}) as app:
            app.wait_window()
            table = ct.Table(app)
            mine = table.wait_swatch(ORANGE, "Orange in My Colors")
            item = (mine[0] + 60, mine[1] + ct.ITEM_H + ct.SWATCH // 2)  # Green
            table.window.click(*item)
            table.window.click(*item, button=3)
            h.key("r")  # &Rename Color
            box = app.wait_window("New Color")
            box.key("Escape")
            box.wait_gone(5)
            table.add_current_color("Neu")  # a change, so that the file is written
            self.assertEqual(ct.close_from_main(app), 0)
            self.assertEqual(app.read_file("MyColors.txt"), stored + ADDED)

    def test_two_copies_from_one_folder_keep_each_others_colors(self):
        folder = tempfile.mkdtemp(prefix="dabnhue-e2e-two-")
        try:
            for name in os.listdir(h.dist_dir()):
                if os.path.isfile(os.path.join(h.dist_dir(), name)):
                    shutil.copy2(os.path.join(h.dist_dir(), name), folder)
            with open(os.path.join(folder, "MyColors.txt"), "wb") as f:
                f.write(b"FFA500,Orange\r\n")
            first = h.App("DabnHue.exe", folder, dpi=DPI, title=h.MAIN_TITLE, in_place=True)
            # No title: the first copy's window of that title is on the screen.
            second = h.App("DabnHue.exe", folder, dpi=DPI, in_place=True)
            # Both load the file; the second saves first, then the first.
            with first:
                first.wait_window()
                with second:
                    ids = h.wait_until(
                        lambda: [w for w in h.find_windows(h.MAIN_TITLE) if w != first.main.id]
                        or None, 15, "the second copy's main window")
                    second.main = h.Window(ids[0], h.MAIN_TITLE)
                    ct.Table(second).add_current_color("Zweite")
                    # The second copy's main window is the top one: the click reaches it.
                    self.assertEqual(ct.close_from_main(second), 0)
                    with open(os.path.join(folder, "MyColors.txt"), "rb") as f:
                        self.assertEqual(f.read(), b"FFA500,Orange\r\nD00F35,Zweite\r\n")
                ct.Table(first).add_current_color("Erste")
                self.assertEqual(ct.close_from_main(first), 0)
            with open(os.path.join(folder, "MyColors.txt"), "rb") as f:
                self.assertEqual(f.read(),
                                 b"FFA500,Orange\r\nD00F35,Erste\r\nD00F35,Zweite\r\n")
        finally:
            shutil.rmtree(folder, ignore_errors=True)

    def test_error_text_with_a_nul_is_shown_whole(self):
        stored = b"FF\x00500,Orange\r\n"
        with h.DabnHue(dpi=DPI, files={"MyColors.txt": stored}) as app:
            box = h.wait_window(win32.MESSAGE_TITLE, 15, app.proc)
            self.assertEqual(win32.message_text(box),
                             (["'<NUL>' ist kein g\u00fcltiger Integerwert."], ["OK"]))
            box.key("Return")
            box.wait_gone(5)
            app.wait_window()
            self.assertEqual(app.close(), 0)
            self.assertEqual(app.read_file("MyColors.txt"), stored)

    def test_list_errors_come_before_the_main_window_and_html_first(self):
        # HTMLcolors.txt fails at its second line, so MyColors.txt is not
        # read: no second error box, no Orange in My Colors, the file kept.
        html = b"F0F8FF,AliceBlue\r\n#00FF00,Green\r\n0000FF,Blue\r\n"
        stored = b"FFA500,Orange\r\nGG0000,Odd\r\n"
        with h.DabnHue(dpi=DPI, files={"HTMLcolors.txt": html, "MyColors.txt": stored}) as app:
            box = h.wait_window(win32.MESSAGE_TITLE, 15, app.proc)
            self.assertEqual(win32.message_text(box),
                             (["'#' ist kein g\u00fcltiger Integerwert."], ["OK"]))
            self.assertEqual(h.find_windows(h.MAIN_TITLE), [],
                             "the main window shows before the error")
            box.key("Return")
            box.wait_gone(5)
            app.wait_window()
            table = ct.Table(app)
            # My Colors is in front and empty; HTML Colors has the line before the error.
            table.window.wait_shot(lambda s: s.count((0, 0) + table.window.size, ORANGE) == 0,
                                   3, "no Orange in My Colors")
            table.show_page("tsHTML", (0xF0, 0xF8, 0xFF), "AliceBlue in HTML Colors")
            self.assertEqual(h.find_windows(win32.MESSAGE_TITLE), [], "a second error box")
            self.assertEqual(ct.close_from_main(app), 0)
            self.assertEqual(app.read_file("MyColors.txt"), stored)


if __name__ == "__main__":
    h.main()
