"""The real DabnHue.exe's color table: shown with Alt+C beside the main window,
an HTML color applied by a double-click and copied from the main window, the
current color added to My Colors through "> > >" and the input box, and
MyColors.txt as the program leaves it at the end of a run."""

import os
import re
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import harness as h  # noqa: E402
from table import (ALICE_BLUE, DPI, ITEM_H, SWATCH, Table, close_from_main,  # noqa: E402
                   double_click, main_places)
from win32 import focus_state  # noqa: E402

ORANGE = (0xFF, 0xA5, 0x00)
ORANGE_INDEX = 99  # its line in HTMLcolors.txt, counted from 0


def top_level_of(wid):
    """The child of the root window that holds X window wid (a window
    manager's frame, or wid itself)."""
    while True:
        out = subprocess.run(["xwininfo", "-id", str(wid), "-tree"], stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, timeout=5).stdout.decode(errors="replace")
        root = re.search(r"Root window id: (0x[0-9a-f]+)", out)
        parent = re.search(r"Parent window id: (0x[0-9a-f]+)", out)
        if not root or not parent or parent.group(1) == root.group(1):
            return wid
        wid = int(parent.group(1), 16)


def stacked_above(upper, lower):
    """Whether X window upper shows above lower on the display."""
    out = subprocess.run(["xwininfo", "-root", "-children"], stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, timeout=5).stdout.decode(errors="replace")
    order = [int(m, 16) for m in re.findall(r"^\s+(0x[0-9a-f]+) ", out, re.M)]  # top first
    a, b = top_level_of(upper), top_level_of(lower)
    return a in order and b in order and order.index(a) < order.index(b)


def title_color(window):
    """The colour of the window manager's title bar of window near its left
    end (past the icon, before the centred title), or None."""
    g = window.geometry()
    if g.y < 4:
        return None
    return h.capture().pixel(g.x + 24, g.y - 3)


class ColorTable(h.E2ETestCase):
    def test_html_color_applied_copied_and_added_to_my_colors(self):
        with h.DabnHue(dpi=DPI) as app:
            main = app.wait_window()
            table = Table(app)

            m, t = main.geometry(), table.window.geometry()
            self.assertEqual((t.w, t.h), (206, 490), "table client size")
            gap = t.x - (m.x + m.w)  # the two window frames between the client areas
            self.assertTrue(0 < gap <= 12, "table not touching the main window's right: %s %s"
                            % (m, t))
            self.assertLessEqual(abs(t.y - m.y), 4, "tops differ: %s %s" % (m, t))
            self.assertLessEqual(abs((t.y + t.h) - (m.y + m.h)), 4,
                                 "heights differ: %s %s" % (m, t))

            items = table.show_page("tsHTML", ALICE_BLUE, "AliceBlue first in HTML Colors")
            # Down from the first item: the list scrolls Orange into view.
            table.window.click(items[0] + 100, items[1] + ITEM_H // 2)
            h.key(*["Down"] * ORANGE_INDEX)
            x, y = table.wait_swatch(ORANGE, "Orange scrolled into view")
            double_click(table.window, x + 60, y + SWATCH // 2)
            table.main_swatch_is(ORANGE)
            table.copy_hex()
            self.assertEqual(h.clipboard_text(expect="#FFA500"), "#FFA500")

            # HTML Colors still in front: the new entries go to My Colors all the same.
            table.add_current_color("My orange")
            table.add_current_color(None)  # Cancel: an entry without a name
            mine = table.show_page("tsMine", ORANGE, "the added Orange in My Colors")
            shot = table.window.capture()
            second = (mine[0] + 2, mine[1] + ITEM_H + 2, SWATCH, SWATCH)
            self.assertEqual(shot.count(second, ORANGE), SWATCH * SWATCH,
                             "the cancelled entry is not drawn as the second item")

            self.assertEqual(close_from_main(app), 0)
            self.assertEqual(app.read_file("MyColors.txt"),
                             b"FFA500,My orange\r\nFFA500,\r\n")

    def test_menu_from_the_keyboard_opens_at_the_selected_row(self):
        with h.DabnHue(dpi=DPI) as app:
            app.wait_window()
            table = Table(app)
            items = table.show_page("tsHTML", ALICE_BLUE, "AliceBlue first in HTML Colors")
            row = (items[0] + 100, items[1] + 2 * ITEM_H + ITEM_H // 2)  # the third item
            table.window.click(*row)
            t = table.window.geometry()
            for key in ("shift+F10", "Menu"):
                with self.subTest(key=key):
                    # Far from the row: the menu must not follow the pointer.
                    h.mouse_move(1200, 1000)
                    before = h.visible_ids()
                    h.key(key)
                    menu = h.Window(h.wait_until(
                        lambda: next(iter(h.visible_ids() - before), None), 3,
                        "the list's menu after %s" % key), "")
                    m = menu.geometry()
                    # At the middle of the row: its height's middle, inside the list.
                    self.assertEqual(m.y, t.y + row[1], "menu at %s, table at %s" % (m, t))
                    self.assertTrue(t.x + items[0] < m.x < t.x + t.w, "menu at %s" % (m,))
                    h.key("Escape")
                    menu.wait_gone(5)
            self.assertEqual(close_from_main(app), 0)

    def test_the_name_box_shows_above_every_window_active_with_ok_as_its_default(self):
        for dpi in (96, 120, 144):
            with self.subTest(dpi=dpi):
                self.name_box_shown_active(dpi)

    def name_box_shown_active(self, dpi):
        with h.DabnHue(dpi=dpi) as app:
            app.wait_window()
            table = Table(app, dpi)
            wm = h.window_manager()
            if wm:
                h.wait_until(lambda: h.active_window() == table.window.id, 3, "the table active")
                active_title = h.wait_until(lambda: title_color(table.window), 3,
                                            "the table's title")
            for closing in ("alt+F4", "Return"):
                with self.subTest(closing=closing):
                    table.window.click(*table.add_strip())
                    box = app.wait_window("New Color")
                    h.wait_until(lambda: stacked_above(box.id, app.main.id), 3,
                                 "the name box above the main window, which stays on top")
                    self.assertTrue(stacked_above(box.id, table.window.id))
                    h.wait_until(lambda: focus_state("New Color") == {
                        "active": "1", "visible": "1", "focus": "Edit ", "selection": "0 0",
                        "default": ["OK"]},
                        3, "the box active, its field focused, OK its default (%s)" %
                        focus_state("New Color"))
                    if wm:
                        # Shown active where it takes the keys: the manager's
                        # active window, the X focus and the title's colour.
                        h.wait_until(lambda: h.active_window() == box.id and
                                     h.input_focus() == box.id, 3,
                                     "the box the active window (%s, focus %s)" %
                                     (h.active_window(), h.input_focus()))
                        h.wait_until(lambda: title_color(box) == active_title, 3,
                                     "the box's title shown active (%s, active %s)" %
                                     (title_color(box), active_title))
                        self.assertNotEqual(title_color(table.window), active_title,
                                            "the table's title shown active under the box")
                    h.type_text("Named")
                    # Alt+F4 goes to the window shown active: the box, which
                    # it closes as Cancel; the table stays.
                    h.key(closing)
                    box.wait_gone(5)
                    self.assertTrue(table.window.is_visible(), "%s closed the table" % closing)
                    if wm:
                        h.wait_until(lambda: h.active_window() == table.window.id, 3,
                                     "the table active again")

            # "Named Colors" while the table shows: nothing changes but that
            # the click made the main window active, and it takes the keys.
            button = h.center(main_places(dpi).rect("btnNamedColors"))
            app.main.click(*button)
            h.wait_until(lambda: focus_state()["active"] == "1", 3, "the main window active")
            time.sleep(0.3)  # what a table brought forward again would take that long to do
            self.assertEqual(focus_state()["active"], "1", "the table came forward again")
            if wm:
                self.assertEqual(h.active_window(), app.main.id)
                self.assertEqual(h.input_focus(), app.main.id)
                h.wait_until(lambda: title_color(app.main) == active_title, 3,
                             "the main window's title shown active")
                self.assertNotEqual(title_color(table.window), active_title)
            self.assertTrue(table.window.is_visible())
            self.assertEqual(app.close(), 0)
            self.assertEqual(app.read_file("MyColors.txt"), b"D00F35,\r\nD00F35,Named\r\n")

    def test_alt_f4_after_the_input_box_hides_the_table_and_the_program_goes_on(self):
        # The box closed each way; no test step moves the keyboard focus.
        ways = [("Enter", "First"), ("Escape", None), ("click on OK", "Third"),
                ("click on Cancel", None)]
        with h.DabnHue(dpi=DPI) as app:
            app.wait_window()
            for way, name in ways:
                with self.subTest(way=way):
                    table = Table(app)
                    table.window.click(*table.add_strip())
                    box = app.wait_window("New Color")
                    if name:
                        h.type_text(name)
                    if way == "Enter":
                        h.key("Return")
                    elif way == "Escape":
                        h.key("Escape")
                    else:
                        button = "btnOK" if name else "btnCancel"
                        box.click(*h.center(table.input_box.rect(button)))
                    box.wait_gone(5)
                    h.key("alt+F4")
                    table.window.wait_gone(5)
                    self.assertTrue(app.running, "Alt+F4 ended the program")
                    self.assertTrue(app.main.is_visible())
            self.assertEqual(app.close(), 0)
            self.assertEqual(app.read_file("MyColors.txt"),
                             b"D00F35,First\r\nD00F35,\r\nD00F35,Third\r\nD00F35,\r\n")

    def test_run_without_changes_leaves_my_colors_file_untouched(self):
        # Content that a rewrite would change: lowercase digits, a ";" as the
        # separator, a lone LF inside a name and no line end at the end.
        content = b"00ff7f,spring green\r\nFF00FF;Magenta\nmit LF\r\n8000FF,no line end"
        old = 1000000000  # 2001-09-09
        with h.DabnHue(dpi=DPI, files={"MyColors.txt": content}) as app:
            os.utime(app.path("MyColors.txt"), (old, old))
            before = sorted(os.listdir(app.folder))
            app.wait_window()
            table = Table(app)
            mine = table.wait_swatch((0, 255, 127), "the first entry in My Colors")
            for index, color in enumerate([(0, 255, 127), (255, 0, 255), (128, 0, 255)]):
                rect = (mine[0], mine[1] + index * ITEM_H, SWATCH, SWATCH)
                with self.subTest(item=index):
                    self.assertEqual(table.window.capture().count(rect, color), SWATCH * SWATCH)

            # Applying an entry is no change to My Colors.
            double_click(table.window, mine[0] + 60, mine[1] + ITEM_H + SWATCH // 2)
            table.main_swatch_is((255, 0, 255))
            table.copy_hex()
            h.clipboard_text(expect="#FF00FF")

            started = time.time()
            self.assertEqual(close_from_main(app), 0)
            stat = os.stat(app.path("MyColors.txt"))
            self.assertEqual(app.read_file("MyColors.txt"), content)
            self.assertEqual(int(stat.st_mtime), old,
                             "MyColors.txt rewritten %.1f s after the close began" %
                             (stat.st_mtime - started))
            self.assertEqual(sorted(os.listdir(app.folder)), before, "files left behind")


if __name__ == "__main__":
    h.main()
