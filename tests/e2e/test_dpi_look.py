"""The real DabnHue.exe at 96, 120 and 144 dpi, read from the screen: each of
the five gray marks shows black inside its outline, the "About ..." button is
drawn whole over the panel below it, the hex and B fields end in one column as
in the layout, and the About window's image fills its panel inside the
border."""

import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import harness as h  # noqa: E402

BLACK = (0, 0, 0)
MARKS = ["Shape4", "Shape3", "Shape1", "Shape2", "Shape5"]
BUTTONS = ("btnNamedColors", "btnAbout")
FIELDS = ("txtHEX", "txtB")  # end at the same x
PANEL_BORDER = int(h.layout("About").prop("Panel1", "BorderWidth"))  # pixels


def black_box(shot, rect):
    """(count, bounding rect) of the black pixels in rect."""
    xs, ys = [], []
    for x, y, c in shot.pixels(rect):
        if c == BLACK:
            xs.append(x)
            ys.append(y)
    if not xs:
        return 0, None
    return len(xs), h.Rect(min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)


class LookAt96(h.ProgramPerClass):
    DPI = 96

    def main(self, name):
        """Where a component of the main window lies at this DPI."""
        return h.layout("Main", self.DPI).rect(name)

    def pen(self, name):
        """A shape's outline width in pixels: the layout's, scaled and rounded
        down, never less than one."""
        units = int(h.layout("Main").prop(name, "Pen").split(",")[1])
        return max(1, units * self.DPI // h.LAYOUT_DPI)

    def test_each_gray_mark_shows_black_inside_its_outline(self):
        # The first paint may still be on its way.
        first = self.main(MARKS[0])
        shot = self.window.wait_shot(lambda s: black_box(s, first)[0] > 0, 3,
                                     "black in the first gray mark")
        for name in MARKS:
            with self.subTest(name):
                mark = self.main(name)
                around = h.Rect(mark.x - 3, mark.y - 3, mark.w + 6, mark.h + 6)
                count, box = black_box(shot, around)
                self.assertGreater(count, 0, "no black in %s at %s" % (name, mark))
                # One solid black block: all of the mark inside its outline.
                self.assertEqual(count, box.w * box.h, "%s: black is not one block" % name)
                pen = self.pen(name)
                self.assertEqual(box, h.inset(mark, pen),
                                 "%s: black is not %s inside the outline of %d" % (name, mark, pen))

    def bottom_rows(self, shot):
        """{button: its bottom row of pixels}."""
        rows = {}
        for name in BUTTONS:
            r = self.main(name)
            rows[name] = [c for _, _, c in shot.pixels((r.x, r.y + r.h - 1, r.w, 1))]
        return rows

    def test_about_button_is_drawn_whole(self):
        # The two buttons are alike: btnAbout's bottom edge must look like
        # that of btnNamedColors, which nothing covers.
        background = h.Rect(1, self.main("btnAbout").y - 1, 1, 1)

        def painted(shot):
            named = self.bottom_rows(shot)["btnNamedColors"]
            return named.count(shot.pixel(background.x, background.y)) < len(named)

        shot = self.window.wait_shot(painted, 3, "the edge below btnNamedColors")
        # Both buttons paint in the same pass; allow for it to finish.
        try:
            shot = self.window.wait_shot(
                lambda s: len({tuple(r) for r in self.bottom_rows(s).values()}) == 1, 2,
                "btnAbout's bottom edge to look like btnNamedColors'")
        except h.E2EFailure:
            shot = self.window.capture()
        rows = self.bottom_rows(shot)
        self.assertEqual(rows["btnAbout"], rows["btnNamedColors"],
                         "the bottom edge of btnAbout differs from btnNamedColors'")

    def test_the_fields_that_end_together_still_do(self):
        def frame_end(shot, field):
            """The rightmost column of the field's frame, found from the
            panel beside it, on the field's middle row."""
            y = field.y + field.h // 2
            x = field.x + field.w + 3
            background = shot.pixel(x, y)
            while x > field.x and shot.pixel(x, y) == background:
                x -= 1
            return x

        fields = [self.main(f) for f in FIELDS]
        shot = self.window.wait_shot(
            lambda s: all(frame_end(s, f) > f.x + f.w // 2 for f in fields), 3,
            "the hex and B fields' frames")
        self.assertEqual(len({frame_end(shot, f) for f in fields}), 1,
                         "the hex field ends at %d, the B field at %d" %
                         tuple(frame_end(shot, f) for f in fields))

    def test_about_image_fills_its_panel(self):
        self.window.key("alt+a")
        about = h.wait_until(lambda: h.about_window(self.DPI), 5,
                             "the About window at %d dpi" % self.DPI)
        try:
            panel = h.layout("About", self.DPI).rect("Panel1")  # the image inside its border
            # Once the sweep has left Tick 0, every pixel of the image has
            # some blue and none of the black around it has.
            shot = about.wait_shot(lambda s: s.pixel(panel.x + 2 * PANEL_BORDER,
                                                     panel.y + 2 * PANEL_BORDER)[2] > 0,
                                   5, "the sweep to draw")
            grown = h.Rect(panel.x - 4, panel.y - 4, panel.w + 8, panel.h + 8)
            xs = [x for x, _, c in shot.pixels(grown) if c[2] > 0]
            ys = [y for _, y, c in shot.pixels(grown) if c[2] > 0]
            image = h.Rect(min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)
            # Square at 120 dpi; elsewhere its edges are where the panel's
            # scale to, which may make it a pixel wider than high.
            self.assertEqual((image.w, image.h), (panel.w - 2 * PANEL_BORDER,
                                                  panel.h - 2 * PANEL_BORDER),
                             "image at %s" % (image,))
            self.assertEqual((image.x, image.y), (panel.x + PANEL_BORDER, panel.y + PANEL_BORDER))
        finally:
            about.key("Escape")
            about.wait_gone(6)


class LookAt120(LookAt96):
    DPI = 120


class LookAt144(LookAt96):
    DPI = 144


if __name__ == "__main__":
    h.main()
