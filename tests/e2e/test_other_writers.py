"""MyColors.txt under other writers, on the real DabnHue.exe: two copies of the
program from one folder and an "editor" (this test) that writes the file
between their start and exit, and a file another program holds open at start
or at exit. Each ends with the file's bytes, and where it matters with the
next start showing no error."""

import os
import subprocess
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import harness as h  # noqa: E402
import table as ct  # noqa: E402
import win32  # noqa: E402
from copies import ORANGE, TWO, Folder, check_next_start, exit_copy, item_menu  # noqa: E402

DPI = ct.DPI
MARK = b"\xef\xbb\xbf"
GREEN = (0x00, 0xFF, 0x00)
RED = (0xFF, 0x00, 0x00)
BLUE = (0x00, 0x00, 0xFF)
START = h.START_COLOR  # which "> > >" adds


class Hold:
    """Another Windows program that holds the file open while it lives."""

    def __init__(self, path, share):
        exe = h.helper_exe("holdfile.exe")
        self.proc = subprocess.Popen(["wine", exe, h.wine_path(path), share],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, start_new_session=True)
        line = self.proc.stdout.readline()
        if line.strip() != b"held":
            self.proc.kill()
            raise h.E2EFailure("the helper could not open %s" % path)

    def release(self):
        if self.proc.poll() is None:
            self.proc.stdin.close()
            self.proc.wait(timeout=15)
        self.proc.stdout.close()


class OtherWriters(h.E2ETestCase):
    def test_last_line_without_line_end_and_two_copies_adding(self):
        with Folder(b"FFA500,Orange\r\n00FF00,Green") as folder:
            # The copy started last is on top, and acts first.
            first, second = folder.start(), folder.start()
            ct.Table(second).add_current_color("Zweite")
            exit_copy(second)
            self.assertEqual(folder.read(), b"FFA500,Orange\r\n00FF00,Green\r\nD00F35,Zweite\r\n")
            ct.Table(first).add_current_color("Erste")
            exit_copy(first)
            self.assertEqual(folder.read(), b"FFA500,Orange\r\n00FF00,Green\r\nD00F35,Erste\r\n"
                                            b"D00F35,Zweite\r\n")
            # An editor adds only the missing line end: still one line end each.
            folder.write(b"FFA500,Orange\r\n00FF00,Green")
            app = folder.start()
            folder.write(b"FFA500,Orange\r\n00FF00,Green\r\n")
            ct.Table(app).add_current_color("Neu")
            exit_copy(app)
            self.assertEqual(folder.read(), b"FFA500,Orange\r\n00FF00,Green\r\nD00F35,Neu\r\n")
            check_next_start(folder, ORANGE, "Orange first, no error")

    def test_byte_order_mark_written_by_an_editor(self):
        with Folder(b"") as folder:
            app = folder.start()
            folder.write(MARK + b"FFA500,Gr\xc3\xbcn\r\n")
            ct.Table(app).add_current_color("Neu")
            exit_copy(app)
            self.assertEqual(folder.read(), MARK + b"D00F35,Neu\r\nFFA500,Gr\xc3\xbcn\r\n")
            app = folder.start()
            table = ct.Table(app)
            x, y = table.wait_swatch(START, "Neu first, not FFFFFA")
            shot = table.window.capture()
            self.assertEqual(shot.count((x, y + ct.ITEM_H, ct.SWATCH, ct.SWATCH), ORANGE),
                             ct.SWATCH * ct.SWATCH, "Grün's orange second")
            self.assertEqual(h.find_windows(win32.MESSAGE_TITLE), [])
            self.assertEqual(ct.close_from_main(app), 0)

    def test_delete_in_a_utf8_file_keeps_the_other_line(self):
        stored = MARK + "FF0000,\u8d64\r\nFF0000,\u6731\r\n".encode()
        with Folder(stored) as folder:
            app = folder.start()
            table = ct.Table(app)
            item_menu(table, RED, 0, "d")  # &Delete Color on the first
            exit_copy(app)
            self.assertEqual(folder.read(), MARK + "FF0000,\u6731\r\n".encode())

    def test_file_held_open_at_exit_is_left_alone_with_nothing_beside_it(self):
        with Folder(TWO) as folder:
            app = folder.start()
            ct.Table(app).add_current_color("Neu")
            before = sorted(os.listdir(folder.path))
            hold = Hold(folder.file(), "read")
            try:
                app.main.click(*h.center(ct.big_swatch(DPI)))
                app.main.key("alt+F4")
                box = h.wait_window(win32.MESSAGE_TITLE, 10, app.proc)
                texts, buttons = win32.message_text(box)
                self.assertEqual(len(texts), 1)
                self.assertTrue(texts[0].startswith("E/A-Fehler "), texts)
                box.key("Return")
                app.wait_exit(10)
            finally:
                hold.release()
            self.assertEqual(folder.read(), TWO)
            self.assertEqual(sorted(os.listdir(folder.path)), before, "files left beside it")

    def test_file_held_open_at_start_keeps_the_users_order(self):
        with Folder(TWO) as folder:
            hold = Hold(folder.file(), "none")
            try:
                app = folder.start(error_box="E/A-Fehler 32.")
            finally:
                hold.release()
            ct.Table(app).add_current_color("Neu")
            exit_copy(app)
            self.assertEqual(folder.read(), TWO + b"D00F35,Neu\r\n")

    def test_deleted_in_one_copy_stays_deleted_when_the_other_saves(self):
        with Folder(TWO) as folder:
            # The copy started last is on top, and acts first.
            later, first = folder.start(), folder.start()
            item_menu(ct.Table(first), ORANGE, 0, "d")
            exit_copy(first)
            self.assertEqual(folder.read(), b"00FF00,Green\r\n")
            ct.Table(later).add_current_color("Neu")
            exit_copy(later)
            self.assertEqual(folder.read(), b"00FF00,Green\r\nD00F35,Neu\r\n")

    def test_an_editor_that_moves_lines_moves_the_same_lines(self):
        abcd = b"FF0000,A\r\n00FF00,B\r\n0000FF,C\r\nFFFFFF,D\r\n"
        swapped = b"00FF00,B\r\nFF0000,A\r\n0000FF,C\r\nFFFFFF,D\r\n"
        cases = [
            ("swapped there, deleted here", swapped, (RED, "d"),
             b"00FF00,B\r\n0000FF,C\r\nFFFFFF,D\r\n"),
            ("sorted backwards there, deleted here",
             b"FFFFFF,D\r\n0000FF,C\r\n00FF00,B\r\nFF0000,A\r\n", (BLUE, "d"),
             b"FFFFFF,D\r\n00FF00,B\r\nFF0000,A\r\n"),
            ("swapped there, renamed here", swapped, (RED, "r"),
             b"00FF00,B\r\nFF0000,A2\r\n0000FF,C\r\nFFFFFF,D\r\n"),
        ]
        for what, edited, (color, letter), saved in cases:
            with self.subTest(what), Folder(abcd) as folder:
                app = folder.start()
                folder.write(edited)
                table = ct.Table(app)
                item_menu(table, color, 0, letter)
                if letter == "r":
                    box = app.wait_window("New Color")
                    box.click(*h.center(table.input_box.rect("txtValue")))
                    box.type_text("A2")
                    box.key("Return")
                    box.wait_gone(5)
                exit_copy(app)
                self.assertEqual(folder.read(), saved)

    def test_two_copies_each_deleting_one_of_two_equal_lines_keep_one(self):
        with Folder(b"FF0000,Red\r\nFF0000,Red\r\n") as folder:
            # The copy started last is on top, and acts first.
            a, b = folder.start(), folder.start()
            item_menu(ct.Table(b), RED, 0, "d")
            exit_copy(b)
            self.assertEqual(folder.read(), b"FF0000,Red\r\n")
            item_menu(ct.Table(a), RED, 0, "d")
            exit_copy(a)
            self.assertEqual(folder.read(), b"FF0000,Red\r\n")

    def test_hundreds_of_colors_sorted_the_other_way_lose_and_double_nothing(self):
        # Far more differences than the exact line match goes to: each line
        # is there once, but the one deleted here.
        lines = [b"FF0000,Erste\r\n"] + [b"%06X,Farbe %d\r\n" % (0x102030 + 7 * i, i)
                                            for i in range(700)]
        with Folder(b"".join(lines)) as folder:
            app = folder.start()
            folder.write(b"".join(reversed(lines)))
            item_menu(ct.Table(app), RED, 0, "d")
            exit_copy(app)
            self.assertEqual(folder.read(), b"".join(reversed(lines[1:])))


if __name__ == "__main__":
    h.main()
