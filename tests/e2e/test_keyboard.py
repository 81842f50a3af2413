"""The real DabnHue.exe by keyboard, typed as a person types (nothing is
selected first): a field that Tab, Shift+Tab or its access key focuses has
its whole text selected, so typing replaces it; arrow keys on a button move
the focus; the focused button shows the default button's look. At 96, 120 and
144 dpi.

A Win32 helper (win32.py) reads what the keys left: the focused control, an edit's
selection, the buttons shown as default and the window that is active.
"""

import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import harness as h  # noqa: E402
from win32 import MESSAGE_TITLE, focus_state, main_state, shown_in_win32  # noqa: E402


class KeyboardAt120(h.ProgramPerTest):
    DPI = 120

    def test_a_field_focused_from_the_keyboard_takes_what_is_typed_in_place_of_its_text(self):
        # Each case goes on from where the one before left the focus:
        # keys to a field, the digit typed there, the bar it sets with Enter.
        cases = [
            (("Tab",) * 8, "7", 1),  # from scrRed to TxtG
            (("alt+b",), "9", 2),
            (("alt+r",), "4", 0),
            (("Tab", "Tab"), "3", 2),  # from txtR to txtB
            (("shift+Tab",), "2", 1),  # back to TxtG
        ]
        for keys, digit, bar in cases:
            with self.subTest(keys=keys):
                self.window.key(*keys)
                h.wait_until(lambda: focus_state().get("focus", "").startswith("Edit"), 3,
                             "an edit to have the focus after %s" % (keys,))
                state = focus_state()
                text = state["focus"].split(" ", 1)[1]
                self.assertEqual(state.get("selection"), "0 %d" % len(text),
                                 "the whole of %r selected after %s" % (text, keys))
                self.window.type_text(digit)
                self.window.key("Return")
                h.wait_until(lambda: main_state().bars[bar] == int(digit), 3,
                             "bar %d at %s after %s, %s, Enter (bars %s)" %
                             (bar, digit, keys, digit, main_state().bars))

    def test_arrows_on_a_button_move_the_focus_and_the_focused_button_looks_default(self):
        self.window.key("Tab", "Tab", "Tab")  # from scrRed to "&WinColors"
        h.wait_until(lambda: focus_state()["default"] == ["&WinColors"], 3,
                     "\"&WinColors\" shown as the default button (%s)" % focus_state())
        self.window.key("Down")
        h.wait_until(lambda: focus_state().get("focus") == "Button Color &Picker Mode", 3,
                     "Down to \"Color &Picker Mode\" (%s)" % focus_state())
        self.assertEqual(focus_state()["default"], ["Color &Picker Mode"])
        self.window.key("Up", "Left")  # back to WinColors, then to the blue bar
        h.wait_until(lambda: focus_state().get("focus", "").startswith("ScrollBar"), 3,
                     "Left from \"&WinColors\" to the blue bar (%s)" % focus_state())
        self.assertEqual(focus_state()["default"], [], "no button looks default on a bar")
        self.window.key("Right")  # the bar's own key: blue one step up
        h.wait_until(lambda: main_state().bars == (208, 15, 54), 3,
                     "Right on the blue bar to move it (bars %s)" % (main_state().bars,))

    def test_a_click_in_a_field_selects_nothing(self):
        field = h.layout("Main", self.DPI).rect("TxtG")
        x, y, w, hgt = field
        self.window.click(x + w - 4, y + hgt // 2)  # after the last digit
        h.wait_until(lambda: focus_state().get("focus") == "Edit 15", 3, "the click in TxtG")
        self.window.type_text("7")
        h.wait_until(lambda: main_state().rgb[1] == "157", 3,
                     "7 after the 15 (%s)" % (main_state().rgb,))


    def test_the_notations_copy_and_their_format_menus_open_from_the_keyboard(self):
        self.window.key("alt+g")  # from a field: its own keys stay its own
        for keys, copied in (("ctrl+1", "RGB(208, 15, 53)"), ("ctrl+2", "#D00F35"),
                             ("ctrl+3", "3477456"),
                             ("ctrl+4", "rgb <0.81569, 0.05882, 0.20784>")):
            self.window.key(keys)
            h.wait_until(lambda: h.read_clipboard() == copied, 3,
                         "%r on the clipboard after %s (%r)" % (copied, keys, h.read_clipboard()))
        self.assertEqual(main_state().rgb, ("208", "15", "53"))
        # The POV-Ray menu: its third item, "POV-Ray Filter".
        before = set(h.visible_ids())
        self.window.key("ctrl+shift+4")
        h.wait_until(lambda: set(h.visible_ids()) - before, 3, "the POV-Ray format menu")
        h.key("Down", "Down", "Down", "Return")
        h.wait_until(lambda: not (set(h.visible_ids()) - before), 3, "the menu closed")
        self.window.key("ctrl+4")
        want = "rgbf <0.81569, 0.05882, 0.20784, 0.5>"
        h.wait_until(lambda: h.read_clipboard() == want, 3,
                     "%r after the filter format (%r)" % (want, h.read_clipboard()))

    def test_the_windows_menu_opens_at_the_focused_button_and_runs_the_notations_commands(self):
        self.window.key("Tab", "Tab", "Tab")  # from scrRed to "&WinColors"
        on = "Button &WinColors"
        h.wait_until(lambda: focus_state().get("focus") == on, 3,
                     "the focus on %r (%s)" % (on, focus_state()))
        x, y, w, hgt = h.layout("Main", self.DPI).rect("btnWinCol")
        middle = self.window.to_screen(x + w // 2, y + hgt // 2)
        cases = [
            # the key that opens the menu, the keys typed into it, the clipboard after
            ("shift+F10", ("Down", "Return"), "RGB(208, 15, 53)"),
            ("Menu", ("3",), "3477456"),  # the access key of "Copy &32-bit number"
            ("Menu", ("x", "Down", "Down", "Return"), None),  # He&x format: "Use none"
            ("shift+F10", ("h",), "D00F35"),
            ("Menu", ("Escape",), "D00F35"),  # closed, nothing chosen
        ]
        for key, typed, copied in cases:
            with self.subTest(key=key, typed=typed):
                before = set(h.visible_ids())
                self.window.key(key)
                menu = h.Window(h.wait_until(lambda: next(iter(set(h.visible_ids()) - before),
                                                          None), 3,
                                             "the window's menu after %s" % key), "")
                m = menu.geometry()
                self.assertTrue(abs(m.x - middle[0]) <= 1 and abs(m.y - middle[1]) <= 1,
                                "menu at %s, the button's middle at %s" % (m, middle))
                h.key(*typed)
                h.wait_until(lambda: not (set(h.visible_ids()) - before), 3, "the menu closed")
                if copied:
                    h.wait_until(lambda: h.read_clipboard() == copied, 3,
                                 "%r on the clipboard (%r)" % (copied, h.read_clipboard()))
                h.wait_until(lambda: focus_state().get("focus") == on, 3,
                             "the focus back on %r (%s)" % (on, focus_state()))

    def test_the_focus_comes_back_where_the_user_left_it_when_a_window_closes(self):
        def about():
            return h.about_window(self.DPI)

        def table():
            ids = h.find_windows("Color Table")
            return h.Window(ids[0], "Color Table") if ids else None

        def picker():
            ids = h.find_windows("frmDT")
            return h.Window(ids[0], "frmDT") if ids else None

        def message_box():
            ids = h.find_windows(MESSAGE_TITLE)
            return h.Window(ids[0], MESSAGE_TITLE) if ids else None

        cases = [
            # keys to a control that open a window, the window, the keys that
            # close it (to that window, or to the main window), the control
            (("alt+a",), about, ("Return",), False, "Button &About ..."),
            (("alt+c",), table, ("alt+F4",), False, "Button Named &Colors"),
            # The picker never takes the activation: the keys stay with the main window.
            (("alt+p",), picker, ("Menu", "x"), True, "Button Color &Picker Mode"),
            (("alt+x", "1", "2", "Return"), message_box, ("Return",), False, "Edit 12"),
        ]
        for keys, window, closing, to_main, control in cases:
            with self.subTest(control=control):
                self.window.key(*keys)
                shown = h.wait_until(window, 5, "the window that %s opens" % (keys,))
                if h.window_manager() and not to_main:
                    # A person sees it become the active window before the keys.
                    h.wait_until(lambda: h.active_window() == shown.id, 3,
                                 "%r the active window" % shown)
                (self.window if to_main else shown).key(*closing)
                # Hidden for the system: without a window manager Wine 10
                # keeps a hidden window's X window mapped.
                h.wait_until(lambda: not shown_in_win32(shown.title), 6,
                             "%r hidden" % shown)
                h.wait_until(lambda: focus_state().get("active") == "1" and
                             focus_state().get("focus") == control, 5,
                             "the main window active, the focus on %r (%s)" %
                             (control, focus_state()))


class KeyboardAt96(KeyboardAt120):
    DPI = 96


class KeyboardAt144(KeyboardAt120):
    DPI = 144


if __name__ == "__main__":
    h.main()
