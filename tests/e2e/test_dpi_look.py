"""The real DabnHue.exe at 96, 120, 144, 168, 192 and 240 dpi, read from the
screen: each of the five gray marks shows black inside its outline, the
"About ..." button is drawn whole over the panel below it, the hex and B
fields end in one column as in the layout, the About window's image fills its
panel inside the border; the texts are as high as the layout asks, scaled,
the POV notation stands on two lines, the banner "Color Picker Mode" on one
and "> > >" on three, and the color lists' rows hold their swatches and
names. The windows' pictures at each resolution are kept in
<build>/dpi-screenshots for a person to look at."""

import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import harness as h  # noqa: E402
import png  # noqa: E402
import table as ct  # noqa: E402

BLACK = (0, 0, 0)
MARKS = ["Shape4", "Shape3", "Shape1", "Shape2", "Shape5"]
FIELDS = ("txtHEX", "txtB")  # end at the same x
PANEL_BORDER = int(h.layout("About").prop("Panel1", "BorderWidth"))  # pixels
# Ink of the start color's texts at the layout's resolution, in pixels: the
# width grows with the resolution as the height does.
RGB_INK_W_AT_120 = 96  # "RGB(208, 15, 53)"
BANNER_INK_W_AT_120 = 160  # "Color Picker Mode"


def font_units(form, name):
    """A component's character height in layout units."""
    return int(h.layout(form).prop(name, "Font").split(",")[1])


def ink(shot, rect, is_ink):
    """The points of rect whose color is_ink takes for ink."""
    return [(x, y) for x, y, c in shot.pixels(rect) if is_ink(c)]


def box(points):
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return h.Rect(min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)


def lines(points):
    """How many bands of rows with ink, apart from each other, the points make."""
    rows = sorted({y for _, y in points})
    return sum(1 for i, y in enumerate(rows) if i == 0 or y != rows[i - 1] + 1)


def dark(c):
    return sum(c) < 3 * 128


def keep(name, shot, rect):
    """Keeps a picture of rect for a person to look at."""
    folder = os.path.join(os.environ.get("DABNHUE_BUILD", "build"), "dpi-screenshots")
    os.makedirs(folder, exist_ok=True)
    png.write_png(os.path.join(folder, name + ".png"), shot, rect)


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

    def edge_rows(self, shot):
        """{"top", "bottom": that row of btnAbout's pixels}."""
        r = self.main("btnAbout")
        return {edge: [c for _, _, c in shot.pixels((r.x, y, r.w, 1))]
                for edge, y in (("top", r.y), ("bottom", r.y + r.h - 1))}

    def test_about_button_is_drawn_whole(self):
        # Its bottom edge lies over the panel below it and must look like
        # its top edge, which lies over btnNamedColors: a button's edges
        # look alike.
        background = h.Rect(1, self.main("btnAbout").y - 1, 1, 1)

        def painted(shot):
            top = self.edge_rows(shot)["top"]
            return top.count(shot.pixel(background.x, background.y)) < len(top)

        shot = self.window.wait_shot(painted, 3, "the top edge of btnAbout")
        # Both edges paint in the same pass; allow for it to finish.
        try:
            shot = self.window.wait_shot(
                lambda s: len({tuple(r) for r in self.edge_rows(s).values()}) == 1, 2,
                "btnAbout's bottom edge to look like its top edge")
        except h.E2EFailure:
            shot = self.window.capture()
        rows = self.edge_rows(shot)
        self.assertEqual(rows["bottom"], rows["top"],
                         "the bottom edge of btnAbout differs from its top edge")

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
            keep("about-%d" % self.DPI, shot.shot, about.geometry())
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


    def test_about_lines_stay_centered(self):
        # The three lines below the sweep: each one's middle near x = 144
        # layout units, as the layout puts them.
        self.window.key("alt+a")
        about = h.wait_until(lambda: h.about_window(self.DPI), 5,
                             "the About window at %d dpi" % self.DPI)
        try:
            places = h.layout("About", self.DPI)
            texts = [places.rect(n) for n in ("Label4", "Label5", "Label6")]
            top = min(r.y for r in texts)
            area = h.Rect(0, top, about.size[0], about.size[1] - top)

            def white(c):
                return min(c) > 200

            shot = about.wait_shot(lambda s: len(ink(s, area, white)) > 100, 5, "the texts")
            points = ink(shot, area, white)
            rows = sorted({y for _, y in points})
            bands = []
            for y in rows:
                if not bands or y != bands[-1][-1] + 1:
                    bands.append([])
                bands[-1].append(y)
            self.assertEqual(len(bands), 3, "the About window's text lines")
            for band in bands:
                xs = [x for x, y in points if band[0] <= y <= band[-1]]
                middle = (min(xs) + max(xs) + 1) / 2
                self.assertLessEqual(abs(middle - h.scale(144, self.DPI)), h.scale(6, self.DPI),
                                     "a line from %d to %d" % (min(xs), max(xs)))
        finally:
            about.key("Escape")
            about.wait_gone(6)

    def test_notations_are_as_high_as_asked(self):
        rgb, pov = self.main("lblRGB"), self.main("lblPov")
        shot = self.window.wait_shot(lambda s: ink(s, rgb, dark) and ink(s, pov, dark), 3,
                                     "the notations")
        keep("main-%d" % self.DPI, shot.shot, self.window.geometry())
        asked = h.scale(font_units("Main", "lblRGB"), self.DPI)
        got = box(ink(shot, rgb, dark))
        self.assertLessEqual(abs(got.h - asked), 1, "RGB's ink %s, asked %d" % (got, asked))
        want = RGB_INK_W_AT_120 * self.DPI / h.LAYOUT_DPI
        self.assertLessEqual(abs(got.w - want), want / 10, "RGB's ink %s" % (got,))
        self.assertEqual(lines(ink(shot, pov, dark)), 2, "the POV notation's lines")

    def test_banner_is_one_line_of_letters_as_high_as_asked(self):
        banner = self.main("Label4")
        self.window.key("alt+p")
        picker = h.wait_window("frmDT", 5, self.app.proc)
        try:
            # The banner is in the inverse of the view's color.
            view = self.window.capture().pixel(banner.x + 2, banner.y + 2)
            inverse = tuple(255 - v for v in view)

            def letters(s):
                return ink(s, banner, lambda c: sum(abs(a - b) for a, b in zip(c, inverse)) < 150)

            shot = self.window.wait_shot(letters, 3, "the banner")
            keep("banner-%d" % self.DPI, shot.shot, self.window.geometry())
            points = letters(shot)
            got = box(points)
            asked = h.scale(font_units("Main", "Label4"), self.DPI)
            self.assertEqual(lines(points), 1, "the banner's lines")
            # Capitals and ascenders, no descenders: most of the character height.
            self.assertTrue(0.7 * asked <= got.h <= asked, "banner ink %s, asked %d" % (got, asked))
            want = BANNER_INK_W_AT_120 * self.DPI / h.LAYOUT_DPI
            self.assertLessEqual(abs(got.w - want), want / 10,
                                 "banner ink %s: letters spaced out or too small" % (got,))
        finally:
            h.click(picker.geometry().w // 2, picker.geometry().h // 2, button=3)
            h.key("x")
            picker.wait_gone(6)

    def test_table_strip_and_rows_hold_their_text(self):
        table = ct.Table(self.app, self.DPI)
        try:
            strip = table.places.rect("Label1")
            shot = table.window.wait_shot(lambda s: ink(s, strip, dark), 3, "> > >")
            self.assertEqual(lines(ink(shot, strip, dark)), 3, '"> > >" lines')
            x, y = table.show_page("tsHTML", ct.ALICE_BLUE, "the HTML colors")
            shot = table.window.capture()
            keep("table-%d" % self.DPI, shot.shot, table.window.geometry())
            # The first row's swatch: square, 2 px inside its row, which is
            # as high as the swatch and 4 px more.
            swatch = box([(px, py) for px, py, c in shot.pixels((x, y, 200, 200))
                          if c == ct.ALICE_BLUE and px < x + 100])
            self.assertEqual(swatch.w, swatch.h, "swatch %s" % (swatch,))
            self.assertGreaterEqual(swatch.w, ct.SWATCH)
            row = swatch.h + 4
            # The second row's name, "AntiqueWhite", from the top of its
            # capitals to the bottom of its "q": as high as the characters
            # asked for, and inside its row (clear of the scroll bar).
            second = y + row
            name = ink(shot, h.Rect(swatch.x + swatch.w + 1, second, 2 * row, row), dark)
            self.assertTrue(name, "no name beside the second swatch")
            got = box(name)
            asked = h.scale(font_units("ColorTable", "lstHTMLColors"), self.DPI)
            self.assertLessEqual(abs(got.h - asked), 1,
                                 "the name's ink %s in a row of %d, asked %d: clipped?" %
                                 (got, row, asked))
            self.assertTrue(second <= got.y and got.y + got.h <= second + row,
                            "the name %s outside its row at %d+%d" % (got, second, row))
        finally:
            table.window.key("alt+F4")
            table.window.wait_gone(6)


class LookAt120(LookAt96):
    DPI = 120


class LookAt144(LookAt96):
    DPI = 144


class LookAt168(LookAt96):
    DPI = 168


class LookAt192(LookAt96):
    DPI = 192


class LookAt240(LookAt96):
    DPI = 240


if __name__ == "__main__":
    h.main()
