"""The real DabnHue.exe's About window: opened with Alt+A, borderless at its
layout's place, the logo, the 2-pixel black frame and the animated sweep
through the RGB cube read from the screen, modal while open, closed by Escape,
Enter or a click on the image, and the sweep goes on where it stopped."""

import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import harness as h  # noqa: E402

DPI = h.LAYOUT_DPI
MAIN, ABOUT_LAYOUT = h.layout("Main", DPI), h.layout("About", DPI)
GRAY_192_MARK = h.center(MAIN.rect("Shape2"))  # Tag 3
COLOR_VIEW = h.inset(MAIN.rect("PanColView"), 2)  # inside the big swatch's bevel

# The About window (client coordinates); it has no caption, so it is found by
# its place and size.
ABOUT = ABOUT_LAYOUT.client()
PANEL = ABOUT_LAYOUT.rect("Panel1")
IMAGE = ABOUT_LAYOUT.rect("imageRGB")
LOGO = [  # word, rect, color of the word; the gray shadow lies under each
    ("DAB", ABOUT_LAYOUT.rect("Label1"), (255, 0, 0)),
    ("'n'", ABOUT_LAYOUT.rect("Label2"), (0, 128, 0)),
    ("HUE", ABOUT_LAYOUT.rect("Label3"), (0, 0, 255)),
]
GRAY = (128, 128, 128)
BLACK = (0, 0, 0)


def sweep_blue(shot):
    """Tick of the frame on screen, or None unless the image is one whole
    frame of the first phase: red = column, green = row, blue the same
    everywhere (the 257th column and row repeat the first)."""
    blue = shot.pixel(IMAGE.x, IMAGE.y)[2]
    for x, y, c in shot.pixels(IMAGE):
        if c != ((x - IMAGE.x) & 255, (y - IMAGE.y) & 255, blue):
            return None
    return blue


class AboutWindow(h.ProgramPerTest):
    """A fresh program per test: the sweep starts at Tick 0 at program start."""

    def tearDown(self):
        try:
            about = h.about_window(DPI)
            if about:  # a failed test left it open: it would keep the program from closing
                about.key("Escape")
                about.wait_gone(6)
        finally:
            super().tearDown()

    # -- helpers

    def open_about(self):
        self.window.key("alt+a")
        return h.wait_until(lambda: h.about_window(DPI), 5, "the About window at %s" % (ABOUT,))

    def wait_frame(self, about, what, after=None):
        """Waits for a whole sweep frame (with a Tick above `after`); returns Tick."""
        found = []

        def look(shot):
            blue = sweep_blue(shot)
            if blue is not None and (after is None or blue > after):
                found.append(blue)
                return True
            return False

        about.wait_shot(look, 5, what)
        return found[0]

    def main_color(self, shot):
        colors = shot.colors(COLOR_VIEW)
        return max(colors, key=colors.get)

    def assert_main_color(self, color, what):
        self.window.wait_shot(lambda s: self.main_color(s) == color, 3, what)

    def close_and_check_main_takes_input(self, about, keys=None, click=None):
        if keys:
            about.key(keys)
        else:
            about.click(*click)
        about.wait_gone(6)
        self.window.click(*GRAY_192_MARK)
        self.assert_main_color((192, 192, 192), "the main window to take a click again")

    # -- tests

    def test_borderless_window_with_logo_frame_and_moving_sweep(self):
        about = self.open_about()
        first = self.wait_frame(about, "a whole frame of the sweep in the image")
        shot = about.capture()

        # Black window, a 2-pixel black frame around the image.
        ring = [(x, y) for x in range(PANEL.x, PANEL.x + PANEL.w)
                for y in (PANEL.y, PANEL.y + 1, PANEL.y + PANEL.h - 2, PANEL.y + PANEL.h - 1)]
        ring += [(x, y) for y in range(PANEL.y, PANEL.y + PANEL.h)
                 for x in (PANEL.x, PANEL.x + 1, PANEL.x + PANEL.w - 2, PANEL.x + PANEL.w - 1)]
        self.assertEqual({shot.pixel(x, y) for x, y in ring}, {BLACK}, "the frame is not black")
        for corner in [(0, 0), (ABOUT.w - 1, 0), (0, ABOUT.h - 1), (ABOUT.w - 1, ABOUT.h - 1)]:
            self.assertEqual(shot.pixel(*corner), BLACK, "window corner %s" % (corner,))
        for word, rect, color in LOGO:
            with self.subTest(word):
                colors = shot.colors(rect)
                self.assertGreater(colors.get(color, 0), 30, "%s in %s" % (word, color))
                self.assertGreater(colors.get(GRAY, 0), 5, "the gray shadow of %s" % word)

        # A second later the plane has moved along the blue axis.
        time.sleep(1.0)
        later = self.wait_frame(about, "a later frame", after=first)
        self.assertGreater(later - first, 5, "the sweep hardly moved in a second")

        # Modal: the main window takes no click meanwhile.
        self.window.click(*GRAY_192_MARK)
        time.sleep(0.5)
        self.assertEqual(self.main_color(self.window.capture()), h.START_COLOR,
                         "a click reached the main window behind the modal About window")

        self.close_and_check_main_takes_input(about, keys="Escape")

    def test_enter_and_image_click_close_and_the_sweep_goes_on(self):
        about = self.open_about()
        self.wait_frame(about, "the first frame")
        time.sleep(2.5)  # well past the Tick a restart at zero would show soon after
        before = self.wait_frame(about, "a frame before closing")
        self.close_and_check_main_takes_input(about, keys="Return")

        about = self.open_about()
        again = self.wait_frame(about, "a frame of the reopened window")
        self.assertGreaterEqual(again, before, "the reopened sweep started over")

        # Clicks on the logo and on the frame leave it open and running.
        about.click(60, 25)
        about.click(PANEL.x, PANEL.y + 100)
        time.sleep(2.5)  # a closing window would be gone by now
        self.assertIsNotNone(h.about_window(DPI), "a click beside the image closed the window")
        self.wait_frame(about, "the sweep still running", after=again)

        self.close_and_check_main_takes_input(about, click=(IMAGE.x + 128, IMAGE.y + 128))


if __name__ == "__main__":
    h.main()
