"""The real DabnHue.exe at 120 and at 96 dpi: the main window's title, client
size, start color swatches and the link label's hover highlight, read from the
screen."""

import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import harness as h  # noqa: E402

START = h.START_COLOR
BLUE = (0, 0, 255)
SWATCHES = [  # name, color shown at start
    ("PanColView", START),
    ("panRed", (START[0], 0, 0)),
    ("PanGreen", (0, START[1], 0)),
    ("PanBlue", (0, 0, START[2])),
]


def grow(rect, by):
    return h.inset(rect, -by)


def longest_run(shot, rect, color):
    """The longest horizontal run of `color` in rect."""
    best = 0
    for y in range(rect.y, rect.y + rect.h):
        run = 0
        for _, _, c in shot.pixels((rect.x, y, rect.w, 1)):
            run = run + 1 if c == color else 0
            best = max(best, run)
    return best


class MainWindowAt120(h.ProgramPerClass):
    DPI = h.LAYOUT_DPI

    def place(self, name):
        """Where a component lies in the client area at this DPI."""
        return h.layout("Main", self.DPI).rect(name)

    def test_client_area_is_the_layout_scaled_to_the_dpi(self):
        # Scaled here from the layout's units, not by the program's own rule.
        main = h.layout("Main", self.DPI)
        units = [int(v) for v in main.prop(main.form, "ClientBounds").split(",")]
        self.assertEqual(self.window.size, (h.scale(units[2], self.DPI),
                                            h.scale(units[3], self.DPI)))
        self.assertEqual(self.window.title, "Dab'n'Hue")

    def test_swatches_show_the_start_color_and_its_components(self):
        shot = self.window.capture()
        for name, color in SWATCHES:
            with self.subTest(name):
                # Inside the bevel every pixel is the swatch color.
                inner = h.inset(self.place(name), 2)
                colors = shot.colors(inner)
                self.assertEqual(colors, {color: inner.w * inner.h},
                                 "%s at %s holds %s" % (name, inner, colors))

    def test_hovered_notation_turns_blue_and_underlined_then_back(self):
        label = self.place("lblhex")
        around = grow(label, 2)  # and a margin round it
        # The pointer may still be where an earlier test left it, and the
        # first paint may still be on its way.
        h.mouse_move(1200, 1000)
        shot = self.window.wait_shot(lambda s: s.count(label, (0, 0, 0)) > 0, 3,
                                     "black text in the #D00F35 label")
        self.assertEqual(shot.count(around, BLUE), 0,
                         "blue in the #D00F35 label before the pointer is over it")

        # The text is right-aligned: point at its right end.
        self.window.mouse_move(label.x + label.w - h.scale(10, self.DPI),
                               label.y + label.h // 2)
        shot = self.window.wait_shot(lambda s: s.count(label, BLUE) > 0, 3,
                                     "blue text in the hovered #D00F35 label")
        self.assertEqual(shot.count(label, (0, 0, 0)), 0, "black text left while hovered")
        blue = [(x, y) for x, y, c in shot.pixels(label) if c == BLUE]
        text_width = max(x for x, _ in blue) - min(x for x, _ in blue) + 1
        self.assertGreaterEqual(longest_run(shot, label, BLUE), text_width - 2,
                                "no underline below the hovered text")

        h.mouse_move(1200, 1000)
        self.window.wait_shot(lambda s: s.count(around, BLUE) == 0 and s.count(label, (0, 0, 0)),
                              3, "the #D00F35 label to turn black again once the pointer left")


    def test_a_jump_away_and_back_leaves_no_highlight_behind(self):
        # Remote viewers move the pointer so: out of the window and, once the
        # label has seen it leave, straight back with a click. Back on another
        # pixel and on the very same one, for which the system reports no
        # move at all.
        label = self.place("lblhex")
        around = grow(label, 2)
        x, y = label.x + label.w - h.scale(10, self.DPI), label.y + label.h // 2
        for back in ((x - 4, y), (x, y)):
            with self.subTest(back=back):
                h.mouse_move(1200, 1000)
                self.window.wait_shot(lambda s: s.count(around, BLUE) == 0, 3,
                                      "the #D00F35 label black before the pointer comes")
                self.window.mouse_move(x, y)
                self.window.wait_shot(lambda s: s.count(label, BLUE) > 0, 3,
                                      "blue text in the hovered #D00F35 label")
                h.mouse_move(1200, 1000)
                self.window.wait_shot(lambda s: s.count(around, BLUE) == 0, 3,
                                      "the #D00F35 label black once the pointer left")
                self.window.click(*back)
                self.assertEqual(h.clipboard_text(expect="#D00F35", timeout=3), "#D00F35")
                h.mouse_move(1200, 1000)
                self.window.wait_shot(
                    lambda s: s.count(around, BLUE) == 0 and s.count(label, (0, 0, 0)), 3,
                    "the #D00F35 label to turn black again once the pointer left")
        # The system still has the pointer on the label's pixel: a move
        # elsewhere in the window, so that a later move there is one.
        self.window.mouse_move(*self.place("PanColView")[:2])
        h.mouse_move(1200, 1000)


class MainWindowAt96(MainWindowAt120):
    DPI = 96


if __name__ == "__main__":
    h.main()
