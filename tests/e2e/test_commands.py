"""The real DabnHue.exe's main window commands, driven like a user: one-click
copies of the notations and components, the hexadecimal and POV-Ray format
menus, the hexadecimal field with its two messages, and the five gray marks.

What the screen cannot tell (texts of message boxes and entry fields, scroll
bar positions) is read by a Win32 helper that lists the child windows of a
top-level window (win32.py).
"""

import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import harness as h  # noqa: E402
from table import wait_big_swatch  # noqa: E402
from win32 import MESSAGE_TITLE, main_state, message_text  # noqa: E402

DPI = h.LAYOUT_DPI
START = h.START_COLOR
SIX_CHARACTERS = "Der Wert mu\u00df aus 6 Zeichen bestehen"
HEX_LETTERS = "Die Buchstaben im Hexadezimalsystem lauten A, B, C, D, E, oder F !!!"

# Client coordinates of the main window, in pixels.
MAIN = h.layout("Main", DPI)
# The link labels: right-aligned text, so they are clicked near their right end.
LABELS = {name: MAIN.rect(name) for name in ("lblRGB", "lblhex", "lbl32bit", "lblPov")}
SWATCHES = {name: MAIN.rect(name) for name in ("panRed", "PanGreen", "PanBlue")}
GRAY_MARKS = [  # name, rect, gray
    (name, MAIN.rect(name), gray)
    for name, gray in [("Shape4", 0), ("Shape3", 64), ("Shape1", 128), ("Shape2", 192),
                       ("Shape5", 255)]]


# ---------------------------------------------------------------- screen helpers


class Commands(h.ProgramPerTest):
    """A fresh program per test: every test starts from the start color and
    the default formats."""

    # -- helpers

    def click_label(self, name):
        x, y, w, hgt = LABELS[name]
        self.window.click(x + w - 12, y + 8)

    def click_center(self, rect):
        self.window.click(rect[0] + rect[2] // 2, rect[1] + rect[3] // 2)

    def assert_copies(self, click, text):
        """One click puts text on the clipboard, which held another text before.

        The other text is the program's own copy of another label when needed:
        under this Wine, handing the clipboard back and forth with an X client
        (xclip) now and then leaves Wine unable to take it back for the rest of
        the session.
        """
        if h.read_clipboard() == text:
            decoy = "lblhex" if text.startswith("RGB(") else "lblRGB"
            self.click_label(decoy)
            h.wait_until(lambda: h.read_clipboard() not in (None, text), 3,
                         "the %s text on the clipboard" % decoy)
        click()
        h.clipboard_text(expect=text, timeout=3)

    def assert_color_view(self, color, what):
        wait_big_swatch(self.window, color, "the big swatch to show %s (%s)" % (color, what), DPI)

    def open_menu(self, label):
        """Right click on a label; returns the popup menu's window."""
        before = h.visible_ids()
        x, y, w, _ = LABELS[label]
        self.window.click(x + w - 12, y + 8, button=3)
        wid = h.wait_until(lambda: next(iter(h.visible_ids() - before - {self.window.id}), None),
                           3, "the popup menu of %s" % label)
        return h.Window(wid, "")

    def checked_rows(self, menu, rows):
        """Rows of an open menu with a check mark: marks in the left margin."""
        g = menu.geometry()
        shot = menu.capture()
        row_h = g.h / rows
        checked = []
        for row in range(rows):
            band = h.Rect(3, int(row * row_h) + 3, 16, int(row_h) - 6)
            colors = shot.colors(band)
            background = max(colors, key=colors.get)
            if sum(n for c, n in colors.items() if c != background) > 5:
                checked.append(row)
        return checked

    def choose(self, menu, rows, row):
        g = menu.geometry()
        h.click(g.x + g.w // 2, g.y + int((row + 0.5) * g.h / rows))
        menu.wait_gone(5)

    # -- tests

    def test_a_click_copies_each_notation_and_component(self):
        cases = [("lblRGB", "RGB(208, 15, 53)"), ("lblhex", "#D00F35"),
                 ("lbl32bit", "3477456"), ("lblPov", "rgb <0.81569, 0.05882, 0.20784>"),
                 ("panRed", "208"), ("PanGreen", "15"), ("PanBlue", "53")]
        for name, text in cases:
            with self.subTest(name):
                if name in LABELS:
                    self.assert_copies(lambda: self.click_label(name), text)
                else:
                    self.assert_copies(lambda: self.click_center(SWATCHES[name]), text)

    def test_hex_menu_checks_the_chosen_format_and_the_label_follows(self):
        cases = [(1, "$D00F35"), (2, "D00F35"), (3, 'BGCOLOR="#D00F35"'), (0, "#D00F35")]
        checked = 0  # the default is checked at start
        for row, text in cases:
            with self.subTest(row=row):
                menu = self.open_menu("lblhex")
                self.assertEqual(self.checked_rows(menu, 4), [checked],
                                 "check marks before choosing row %d" % row)
                self.choose(menu, 4, row)
                checked = row
                self.assert_copies(lambda: self.click_label("lblhex"), text)
        menu = self.open_menu("lblhex")
        self.assertEqual(self.checked_rows(menu, 4), [0])
        h.key("Escape")
        menu.wait_gone(5)
        self.assertEqual(main_state().bars, START, "a format choice moved the scroll bars")

    def test_hex_menu_by_keyboard(self):
        menu = self.open_menu("lblhex")
        h.key("Down", "Down", "Return")  # the first Down selects the first item
        menu.wait_gone(5)
        self.assert_copies(lambda: self.click_label("lblhex"), "$D00F35")

    def test_pov_menu_filter_format(self):
        menu = self.open_menu("lblPov")
        self.assertEqual(self.checked_rows(menu, 5), [0])
        self.choose(menu, 5, 2)  # "POV-Ray Filter"
        self.assert_copies(lambda: self.click_label("lblPov"),
                           "rgbf <0.81569, 0.05882, 0.20784, 0.5>")
        # The other notations keep their formats; the bars stay.
        self.assert_copies(lambda: self.click_label("lblhex"), "#D00F35")
        self.assertEqual(main_state().bars, START)

    def test_hex_field_enter_applies_the_color(self):
        self.window.key("alt+x")
        self.window.type_text("00ff00")
        h.wait_until(lambda: main_state().hex == "00ff00", 3, "'00ff00' in the hex field")
        self.window.key("Return")
        self.assert_color_view((0, 255, 0), "after 00ff00 and Enter")
        state = main_state()
        self.assertEqual(state.bars, (0, 255, 0))
        self.assertEqual(state.rgb, ("0", "255", "0"))
        self.assertEqual(state.hex, "00ff00", "the field keeps its text while focused")
        # Leaving the field empties it.
        self.window.key("Tab")
        h.wait_until(lambda: main_state().hex == "", 3, "the hex field to be emptied on leaving")
        self.assert_copies(lambda: self.click_label("lblhex"), "#00FF00")
        self.assert_copies(lambda: self.click_center(SWATCHES["PanGreen"]), "255")

    def test_invalid_hex_values_show_a_message_and_change_nothing(self):
        cases = [("12345", SIX_CHARACTERS, "12345"), ("12G456", HEX_LETTERS, ""),
                 ("GGGGGG", HEX_LETTERS, "")]
        for typed, message, left in cases:
            with self.subTest(typed):
                self.window.key("alt+x")
                self.window.type_text(typed)
                h.wait_until(lambda: main_state().hex.upper() == typed.upper(), 3,
                             "%r in the hex field" % typed)
                self.window.key("Return")
                box = h.wait_window(MESSAGE_TITLE, 5, self.app.proc)
                self.assertEqual(message_text(box), ([message], ["OK"]))
                box.key("Return")
                box.wait_gone(6)
                state = main_state()
                self.assertEqual(state.hex, left, "the hex field after the message")
                self.assertEqual(state.bars, START)
                self.assertEqual(state.rgb, ("208", "15", "53"))
                self.assert_color_view(START, "after %r" % typed)
                self.window.key("Tab")  # leave the field: it is emptied
                h.wait_until(lambda: main_state().hex == "", 3, "an empty hex field")
        # The program goes on: a valid value still applies.
        self.window.key("alt+x")
        self.window.type_text("c0ffee")
        self.window.key("Return")
        self.assert_color_view((0xC0, 0xFF, 0xEE), "after c0ffee")

    def test_gray_marks_set_their_gray(self):
        for name, mark, gray in GRAY_MARKS:
            with self.subTest(name):
                # The mark's black inside, clear of its 2-pixel outline.
                self.window.click(mark.x + 2, mark.y + 3)
                self.assert_color_view((gray,) * 3, "after a click on %s" % name)
                state = main_state()
                self.assertEqual(state.bars, (gray,) * 3)
                self.assertEqual(state.rgb, (str(gray),) * 3)
        self.assert_copies(lambda: self.click_label("lblhex"), "#FFFFFF")
        mark = MAIN.rect("Shape2")  # Tag 3
        self.window.click(mark.x + 2, mark.y + 3)
        self.assert_color_view((192, 192, 192), "after Shape2")
        expected = [("lblRGB", "RGB(192, 192, 192)"), ("lblhex", "#C0C0C0"),
                    ("lbl32bit", "12632256"), ("lblPov", "rgb <0.75294, 0.75294, 0.75294>")]
        for name, text in expected:
            with self.subTest(name):
                self.assert_copies(lambda: self.click_label(name), text)


if __name__ == "__main__":
    h.main()
