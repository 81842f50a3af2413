"""Screenshots of the real DabnHue.exe's windows: the main window, the screen
picker with its magnifier, the color table with a few own colors and the
About window, each cropped to the window (the picker to the screen's top-left
corner with the magnifier).

With DABNHUE_UPDATE_SCREENSHOTS=1 they replace docs/screenshots/*.png (the
README's pictures); otherwise they go to <failure folder>/out and the test
only checks that each window showed what it should."""

import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import harness as h  # noqa: E402
import png  # noqa: E402
import table as ct  # noqa: E402

DPI = h.LAYOUT_DPI
AQUA, AQUAMARINE = (0x00, 0xFF, 0xFF), (0x7F, 0xFF, 0xD4)
ALICE_BLUE = (0xF0, 0xF8, 0xFF)
MY_COLORS = [  # shown on the My Colors page
    ("D00F35", "Dab'n'Hue red"),
    ("1F6FB2", "Harbour blue"),
    ("2E9E5B", "Fern"),
    ("F2B705", "Sunflower"),
    ("7B3FA0", "Plum"),
    ("3C3C3C", "Charcoal"),
]

MAGNIFIER = h.layout("ScreenPicker", DPI).rect("Image1")  # fixed screen pixels
PICKER_CROP = h.Rect(0, 0, 460, 340)  # the magnifier and the windows' tops
ABOUT = h.layout("About", DPI)
OUT_OF_THE_WAY = (1270, 1010)


def rgb(hex6):
    return tuple(int(hex6[i:i + 2], 16) for i in (0, 2, 4))


def output_dir():
    if os.environ.get("DABNHUE_UPDATE_SCREENSHOTS") == "1":
        path = os.path.join(h.CHECKOUT, "docs", "screenshots")
    else:
        path = os.path.join(h.artifacts_dir(), "out")
    os.makedirs(path, exist_ok=True)
    return path


class Screenshots(h.E2ETestCase):
    def test_each_window_shows_and_is_saved(self):
        out = output_dir()
        files = {"MyColors.txt": "".join("%s,%s\r\n" % entry for entry in MY_COLORS)}
        with h.DabnHue(dpi=DPI, files=files) as app:
            main = app.wait_window()
            big = ct.big_swatch(DPI)
            shot = main.wait_shot(lambda s: s.count(big, h.START_COLOR) == big.w * big.h, 5,
                                  "the start color in the main window")
            h.mouse_move(*OUT_OF_THE_WAY)  # no hover highlight
            shot = main.capture()
            png.write_png(os.path.join(out, "main.png"), shot.shot, main.geometry())

            pages = ct.Table(app, DPI)
            table = pages.window
            t = table.geometry()
            every = (0, 0, t.w, t.h)
            shot = table.wait_shot(
                lambda s: all(ct.swatch_at(s, every, rgb(c)) for c, _ in MY_COLORS), 5,
                "the own colors on the My Colors page")
            png.write_png(os.path.join(out, "color-table.png"), shot.shot, t)

            # The picker freezes the screen with the HTML Colors in view.
            pages.show_page("tsHTML", ALICE_BLUE, "AliceBlue first in HTML Colors")
            shot = table.wait_shot(lambda s: ct.swatch_at(s, every, AQUA), 5, "Aqua in HTML Colors")
            aqua = ct.swatch_at(shot, every, AQUA)
            self.pick_screenshot(app, main, table, aqua, out)

            ct.click_main(app, DPI)
            main.key("alt+a")
            about = h.wait_until(lambda: h.about_window(DPI), 10, "the About window")
            dab, hue = ABOUT.rect("Label1"), ABOUT.rect("Label3")
            logo = h.Rect(dab.x, dab.y, hue.x + hue.w - dab.x, dab.h)
            sweep = ABOUT.rect("imageRGB")
            shot = about.wait_shot(
                lambda s: s.count(logo, (255, 0, 0)) > 50 and len(s.colors(sweep)) > 50, 5,
                "the red logo and a colored sweep in the About window")
            png.write_png(os.path.join(out, "about.png"), shot.shot, about.geometry())
            h.key("Escape")
            about.wait_gone(5)

            ct.click_main(app, DPI)
            self.assertEqual(app.close(), 0)
        for name in ("main", "picker", "color-table", "about"):
            path = os.path.join(out, name + ".png")
            sys.stderr.write("%s: %d bytes\n" % (path, os.path.getsize(path)))

    def pick_screenshot(self, app, main, table, aqua, out):
        ct.click_main(app, DPI)
        main.key("alt+p")
        picker = app.wait_window("frmDT")
        # Without a window manager nothing restacks the X windows: the table,
        # created after the picker, would stay above it and take the mouse.
        # Raise them as a window manager would, the main window on top.
        h.xdotool("windowraise", picker.id)
        h.xdotool("windowraise", main.id)

        # At the lower right corner of Aqua: Aqua, the white gap and Aquamarine.
        x, y = table.to_screen(aqua[0] + 24, aqua[1] + 28)

        def magnified():
            h.xdotool("mousemove", x - 3, y - 3)
            h.xdotool("keydown", "shift")
            try:
                h.xdotool("mousemove", x, y)
            finally:
                h.xdotool("keyup", "shift")
            shot = h.capture()
            colors = shot.colors(MAGNIFIER)
            return shot if colors.get(AQUA) and colors.get(AQUAMARINE) else None

        shot = h.wait_until(magnified, 5, "Aqua and Aquamarine in the magnifier")
        png.write_png(os.path.join(out, "picker.png"), shot, PICKER_CROP)

        h.click(900, 700, button=3)  # the picker's popup menu: E&xit
        h.wait_until(lambda: h.capture().count((900, 700, 200, 100), (0, 0, 0)) < 20000, 3,
                     "the picker's popup menu")
        h.key("x")
        picker.wait_gone(5)


if __name__ == "__main__":
    h.main()
