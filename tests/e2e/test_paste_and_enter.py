"""The real DabnHue.exe's entry fields take pasted text through their masks,
and Enter presses the focused button, used from outside like a person would.

The clipboard is filled by another program (xclip). Every way of pasting is
tried: Ctrl+V, Shift+Insert, the field's context menu and a WM_PASTE sent by
another program; into the hexadecimal field and a decimal field, with texts
that hold characters the masks refuse and a line end.
"""

import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import harness as h  # noqa: E402
from clipboard import OutsideClipboard  # noqa: E402
from table import wait_big_swatch  # noqa: E402
from win32 import main_state  # noqa: E402

DPI = h.LAYOUT_DPI
MAIN = h.layout("Main", DPI)
# Entry fields in panConvert (aligned to the bottom of the client).
FIELDS = {name: MAIN.rect(name) for name in ("txtHEX", "txtR")}
# The fields in the order main_state() and the sendpaste helper number them.
FIELD_INDEX = {"txtHEX": 0, "txtR": 1}


def send_paste_exe():
    return h.helper_exe("sendpaste.exe")


class Paste(h.ProgramPerClass):
    """One program for all cases: each case focuses the field by its access
    key, which selects its whole text, so the paste replaces it."""

    def field_text(self, field):
        state = main_state()
        return state.hex if field == "txtHEX" else state.rgb[FIELD_INDEX[field] - 1]

    def focus_and_select_all(self, field):
        self.window.key("alt+x" if field == "txtHEX" else "alt+r")

    # The ways of pasting, each into the focused field.
    def ctrl_v(self, field):
        h.key("ctrl+v")

    def shift_insert(self, field):
        h.key("shift+Insert")

    def context_menu(self, field):
        x, y, w, hgt = FIELDS[field]
        before = set(h.visible_ids())
        self.window.click(x + w // 2, y + hgt // 2, button=3)
        h.wait_until(lambda: set(h.visible_ids()) - before - {self.window.id}, 3,
                     "the context menu of %s" % field)
        h.key("p")  # "&Paste"

    def wm_paste(self, field):
        h.run(["wine", send_paste_exe(), h.MAIN_TITLE, str(FIELD_INDEX[field])], timeout=30)

    def paste(self, way, field, clip, expected):
        self.focus_and_select_all(field)
        with OutsideClipboard(clip):
            getattr(self, way)(field)
            h.wait_until(lambda: self.field_text(field) == expected, 3,
                         "%r in %s after pasting %r by %s (it holds %r)" %
                         (expected, field, clip, way, self.field_text(field)))

    def assert_color_view(self, color, what):
        wait_big_swatch(self.window, color, "the big swatch to show %s (%s)" % (color, what), DPI)

    def test_every_way_of_pasting_takes_only_what_the_mask_allows(self):
        # way, hex text pasted -> field -> color after Enter, decimal text -> field
        cases = [
            ("ctrl_v", "#00FF80\r\n", "00FF80", (0, 255, 128), "R: 12x\n", "12"),
            ("shift_insert", "d00f35\n", "d00f35", (208, 15, 53), " 2 5 5 ", "255"),
            ("context_menu", "RGB(0, 12, 34)", "RGB012", None, "1234", "123"),
            ("wm_paste", "$4080C0FF\r\n", "4080C0", (64, 128, 192), "#7\r\n", "7"),
        ]
        for way, hex_clip, hex_field, color, dec_clip, dec_field in cases:
            with self.subTest(way):
                self.paste(way, "txtHEX", hex_clip, hex_field)
                if color:
                    self.window.key("Return")
                    self.assert_color_view(color, "%r pasted by %s and Enter" % (hex_clip, way))
                self.paste(way, "txtR", dec_clip, dec_field)
                self.window.key("Return")
                h.wait_until(lambda: main_state().bars[0] == int(dec_field), 3,
                             "red at %s after Enter in txtR" % dec_field)

    def test_paste_fills_only_the_room_left(self):
        # "20" typed over the selected "208": one place left of three.
        self.window.key("alt+r")
        self.window.type_text("20")
        h.wait_until(lambda: self.field_text("txtR") == "20", 3, "'20' in txtR")
        with OutsideClipboard("987\n"):
            h.key("ctrl+v")
            h.wait_until(lambda: self.field_text("txtR") == "209", 3,
                         "'209' in txtR (it holds %r)" % self.field_text("txtR"))


class EnterOnButtons(h.ProgramPerTest):
    """A fresh program per button: Tab from the first control (scrRed) to the
    button, then Enter, which opens what the button opens."""

    def press_enter_on(self, tabs):
        before = set(h.visible_ids())
        self.window.key(*tabs)
        self.window.key("Return")
        return h.wait_until(lambda: set(h.visible_ids()) - before, 5,
                            "a window opened by Enter after %s" % " ".join(tabs))

    def assert_enter_opens(self, name, tabs, title, close):
        """Tab to the button, Enter: exactly one window titled `title` opens
        (the borderless About window's text is "About" too); `close` closes
        it again."""
        opened = self.press_enter_on(tabs)
        titles = [h.window_name(w) for w in opened]
        self.assertEqual(titles, [title], "Enter on %s opened %s" % (name, titles))
        window = h.Window(next(iter(opened)), title)
        if callable(close):
            close(window)
        else:
            window.key(close)
        window.wait_gone(6)

    def test_enter_on_btnWinCol_opens_the_color_dialog(self):
        self.assert_enter_opens("btnWinCol", ["Tab"] * 3, "Color", "Escape")

    def test_enter_on_Button1_starts_the_picker(self):
        def exit_picker(picker):  # its popup menu's "E&xit"
            picker.click(600, 500, button=3)
            h.key("x")

        self.assert_enter_opens("Button1", ["Tab"] * 4, "frmDT", exit_picker)

    def test_enter_on_btnNamedColors_shows_the_color_table(self):
        self.assert_enter_opens("btnNamedColors", ["Tab"] * 5, "Color Table", "alt+F4")

    def test_enter_on_btnAbout_opens_the_about_window(self):
        # Shift+Tab from the first control wraps around to the last.
        self.assert_enter_opens("btnAbout", ["shift+Tab"], "About", "Escape")


if __name__ == "__main__":
    h.main()
