"""The real DabnHue.exe read by a screen reader: a small helper program walks
its windows through Active Accessibility from a second process, while the
program is used with mouse and keys. What it reads follows what the program
shows; the default actions it runs do what clicks do; its hit tests and the
focus find what lies there."""

import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import harness as h  # noqa: E402
from msaa import (BAR, BUTTON, INVISIBLE, ITEM, LINK, LIST, TAB, TABS, TEXT, Element,  # noqa: E402
                  ask, main_rows, named, top_rows, walk)

DPI = h.LAYOUT_DPI
MAIN = h.layout("Main", DPI)


class ReadFromAnotherProcess(h.ProgramPerTest):
    DPI = DPI

    def test_main_window_follows_mouse_and_keys(self):
        main = self.window
        start = main_rows("#D00F35", 208, 15, 53, "RGB(208, 15, 53)", "3477456",
                          "rgb <0.81569, 0.05882, 0.20784>")
        elements = h.wait_until(lambda: (lambda e: e if top_rows(e) == start else None)(
            walk(h.MAIN_TITLE)), 5, "the start color read by the walker")
        banner = named(elements, "Color Picker Mode", TEXT)
        self.assertTrue(banner.state & INVISIBLE)

        # Each element lies where it is drawn: a hit test at its middle finds it.
        for e in elements:
            if e.state & INVISIBLE:
                continue
            with self.subTest(e.name):
                hit = Element(ask(h.MAIN_TITLE, "hit", *e.center()).strip())
                self.assertEqual(hit.row, e.row)
        # The big swatch: the walker's rectangle is the layout's, on screen.
        view = named(elements, "Current color")
        want = main.screen_rect(MAIN.rect("PanColView"))
        self.assertEqual(view.rect, want)

        # A click on the Gray 192 mark, as a person does: everything follows.
        mark = named(elements, "Gray 192")
        h.click(*mark.center())
        gray = main_rows("#C0C0C0", 192, 192, 192, "RGB(192, 192, 192)", "12632256",
                         "rgb <0.75294, 0.75294, 0.75294>")
        h.wait_until(lambda: top_rows(walk(h.MAIN_TITLE)) == gray, 5,
                     "the walker to read Gray 192 everywhere")

        # Keys: Alt+G focuses the green field, the walker finds the focus there.
        main.key("alt+g")
        h.wait_until(lambda: Element(ask(h.MAIN_TITLE, "focus").strip()).name == "G", 5,
                     "the focus in the G field")
        main.type_text("7")  # over the whole text, which the access key selected
        main.key("Return")
        h.wait_until(lambda: named(walk(h.MAIN_TITLE), "Green", BAR).value == "7", 5,
                     "the green scroll bar at 7")

        # "Copy" on the hexadecimal notation copies as a click does.
        elements = walk(h.MAIN_TITLE)
        hex_link = named(elements, "#C007C0", LINK)
        self.assertEqual(hex_link.action, "Copy")
        ask(h.MAIN_TITLE, "do", hex_link.path)
        self.assertEqual(h.clipboard_text(expect="#C007C0"), "#C007C0")
        # "Press" on a mark sets its gray.
        ask(h.MAIN_TITLE, "do", named(elements, "Gray 64").path)
        h.wait_until(lambda: named(walk(h.MAIN_TITLE), "Red", BAR).value == "64", 5,
                     "Gray 64 pressed by the walker")

    def test_objects_tell_their_window_and_move_in_reading_order(self):
        """As a screen reader asks: which window each object belongs to, and
        where each direction goes from each element."""
        elements = [e for e in walk(h.MAIN_TITLE) if e.depth == 0]
        for e in elements:
            if e.state & INVISIBLE:
                continue
            with self.subTest(e.name):
                got = ask(h.MAIN_TITLE, "windows", *e.center()).split()
                self.assertNotEqual(got[3], "0")
                self.assertEqual(got, [got[3]] * 4)
        first, last = (Element(ask(h.MAIN_TITLE, "nav", 0, d).strip()) for d in (7, 8))
        self.assertEqual((first.row, last.row), (elements[0].row, elements[-1].row))
        for i, e in enumerate(elements):
            with self.subTest(e.name):
                after = ask(h.MAIN_TITLE, "nav", i + 1, 5).strip()  # NAVDIR_NEXT
                before = ask(h.MAIN_TITLE, "nav", i + 1, 6).strip()  # NAVDIR_PREVIOUS
                self.assertEqual(after if after == "none" else Element(after).row,
                                 elements[i + 1].row if i + 1 < len(elements) else "none")
                self.assertEqual(before if before == "none" else Element(before).row,
                                 elements[i - 1].row if i > 0 else "none")
        ids = {e.name: i + 1 for i, e in enumerate(elements)}
        up, down, left, right = 1, 2, 3, 4
        for start, direction, name in [("Red", right, "Copy Red value"),
                                       ("Copy Red value", left, "Red"), ("Red", down, "Green"),
                                       ("Copy Blue value", up, "Copy Green value")]:
            with self.subTest("%s %d" % (start, direction)):
                got = Element(ask(h.MAIN_TITLE, "nav", ids[start], direction).strip())
                self.assertEqual(got.name, name)

    def test_color_table_lists_its_entries(self):
        main = self.window
        main.key("alt+c")
        table = self.app.wait_window("Color Table")
        elements = walk("Color Table")
        # The strip is drawn in the table's window: a point on it gives that window.
        got = ask("Color Table", "windows", *elements[0].center()).split()
        self.assertEqual(got, [got[3]] * 4)
        self.assertEqual(top_rows(elements), [
            (BUTTON, "Add current color to My Colors", "", ""), (TABS, "", "", ""),
            (LIST, "My Colors", "", ""), (LIST, "HTML Colors", "", "")])
        tabs = [e.row for e in elements if e.role == TAB]
        self.assertEqual(tabs, [(TAB, "My Colors", "", ""), (TAB, "HTML Colors", "", "")])
        html = [e for e in elements if e.role == ITEM and e.path.startswith(
            named(elements, "HTML Colors", LIST).path + ".")]
        with open(os.path.join(h.dist_dir(), "HTMLcolors.txt"), encoding="latin-1") as f:
            lines = [ln.rstrip("\r\n") for ln in f if "," in ln]
        self.assertEqual([(e.name, e.value) for e in html][:5],
                         [(ln.split(",", 1)[1], "#" + ln[:6].upper()) for ln in lines][:5])
        self.assertEqual(len(html), len(lines))
        self.assertTrue(all(e.action == "Apply" for e in html))

        # "Switch" to the HTML page, then "Apply" its first entry.
        ask("Color Table", "do", [e for e in elements if e.role == TAB][1].path)
        ask("Color Table", "do", html[0].path)
        r, g, b = (int(html[0].value[i:i + 2], 16) for i in (1, 3, 5))
        h.wait_until(lambda: named(walk(h.MAIN_TITLE), "Current color").value == html[0].value,
                     5, "the main window at %s" % html[0].value)
        first = [e for e in walk("Color Table") if e.role == ITEM and e.name == html[0].name][0]
        self.assertTrue(first.state & 0x2, "the applied entry is selected")  # STATE_SYSTEM_SELECTED
        self.assertEqual(named(walk(h.MAIN_TITLE), "Red", BAR).value, str(r))
        table.key("alt+F4")  # the table has the keys; closed, it hides
        table.wait_gone(5)


if __name__ == "__main__":
    h.main()
