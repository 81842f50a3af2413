"""The real DabnHue.exe's screen picker: a window of known color blocks (an
image shown by ImageMagick's display) is frozen by "Color Picker Mode", its
pixels are picked with the left button and read back through the clipboard,
the Shift-held move shows the 8-fold magnifier, and "E&xit" ends the mode."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import harness as h  # noqa: E402
from win32 import focus_state  # noqa: E402

DPI = h.LAYOUT_DPI
# The whole display, as the picker window must cover it.
SCREEN = h.Rect(0, 0, *map(int, subprocess.run(
    ["xdotool", "getdisplaygeometry"], stdout=subprocess.PIPE, check=True,
    timeout=10).stdout.split()))
START = h.START_COLOR

# The known window: 4 by 2 blocks of 40 pixels, placed clear of the main
# window, the color table, the magnifier and the spot where the picker's menu
# is opened.
BLOCK = 40
BLOCK_COLORS = [(200, 30, 40), (30, 180, 60), (40, 60, 210), (230, 200, 20),
                (120, 20, 160), (20, 200, 200), (250, 130, 10), (90, 90, 30)]
IMAGE = h.Rect(600, 300, 4 * BLOCK, 2 * BLOCK)
MENU_AT = (900, 700)

# Main window components: the big swatch, the RGB and hex labels and
# "Color &Picker Mode"; the first item of the picker's menu, opened at
# MENU_AT, in pixels from there.
COLOR_VIEW, LBLRGB, LBLHEX, BUTTON1 = "PanColView", "lblRGB", "lblhex", "Button1"
EXIT_ITEM = (25, 10)

# The magnifier: fixed pixels of the picker window, which covers the screen.
LENS = h.layout("ScreenPicker").rect("Image1")
ZOOM, REACH = 8, 5


def image_color(x, y):
    """The color of the known image at screen x, y (None outside it)."""
    cx, cy = x - IMAGE.x, y - IMAGE.y
    if not (0 <= cx < IMAGE.w and 0 <= cy < IMAGE.h):
        return None
    return BLOCK_COLORS[(cy // BLOCK) * 4 + cx // BLOCK]


def picker_made():
    """The picker's window exists, shown or not."""
    done = subprocess.run(["xdotool", "search", "--name", "^frmDT$"], stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, timeout=5)
    return bool(done.stdout.split())


def hex_text(color):
    return "#%02X%02X%02X" % color


def inverse(color):
    return tuple(255 - c for c in color)


def crosshair(px, py):
    """Magnifier pixels set by the black crosshair."""
    return (py == 40 and 34 <= px < 47) or (px == 40 and 34 <= py < 47)



def hex_or_none(text):
    return text if text and text.startswith("#") else None


def write_png(path):
    data = bytearray()
    for y in range(IMAGE.h):
        for x in range(IMAGE.w):
            data += bytes(image_color(IMAGE.x + x, IMAGE.y + y))
    h.Screenshot(IMAGE.w, IMAGE.h, data).save_png(path)


class KnownWindow:
    """ImageMagick's display showing the blocks at IMAGE, borderless."""

    def __init__(self, folder):
        self.png = os.path.join(folder, "blocks.png")
        write_png(self.png)
        self.title = "e2e-blocks-%d" % os.getpid()
        self.open(IMAGE.x, IMAGE.y)
        try:
            where = h.wait_window(self.title, 10, self.proc).geometry()
            if (where.x, where.y) != (IMAGE.x, IMAGE.y):
                # A window manager placed its frame there: once more, so
                # that the blocks themselves land at IMAGE.
                self.close()
                self.open(2 * IMAGE.x - where.x, 2 * IMAGE.y - where.y)
                h.wait_window(self.title, 10, self.proc)
            h.wait_until(lambda: self.shown(h.capture()), 5, "the color blocks on the screen")
        except BaseException:
            self.close()
            raise

    def open(self, x, y):
        self.proc = subprocess.Popen(
            ["display", "-borderwidth", "0", "-geometry", "+%d+%d" % (x, y), "-title",
             self.title, self.png],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    @staticmethod
    def shown(shot):
        """The blocks are on the screen exactly at IMAGE."""
        return all(shot.pixel(x, y) == image_color(x, y)
                   for x in (IMAGE.x, IMAGE.x + IMAGE.w - 1)
                   for y in (IMAGE.y, IMAGE.y + IMAGE.h - 1)) and \
            shot.pixel(IMAGE.x - 1, IMAGE.y) != image_color(IMAGE.x, IMAGE.y)

    def close(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()


class Picker(h.E2ETestCase):
    """Each test: the known window, a fresh program, then picker mode."""

    DPI = DPI
    KNOWN_LATER = False  # the known window opened after the program started

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="dabnhue-e2e-picker-")
        self.known = None if self.KNOWN_LATER else KnownWindow(self.folder)
        self.app = h.DabnHue(dpi=self.DPI)
        try:
            self.app.__enter__()
            self.window = self.app.wait_window()
            if self.KNOWN_LATER:
                # Made after the picker's hidden window: above it on the display.
                h.wait_until(picker_made, 5, "the picker's hidden window")
                self.known = KnownWindow(self.folder)
                # Back to the main window, as a person would (a click on the
                # big swatch does nothing else).
                self.window.click(*self.place(COLOR_VIEW)[:2])
            h.mouse_move(1200, 1000)
            self.before = h.capture()  # the screen that the picker freezes
            self.picker = self.start_picker()
        except BaseException as e:
            self.app.__exit__(type(e), e, None)
            if self.known:
                self.known.close()
            shutil.rmtree(self.folder, ignore_errors=True)
            raise

    def tearDown(self):
        try:
            # The shown picker is the active window, which Alt+F4 would only hide.
            if h.find_windows("frmDT"):
                self.exit_picker()
            code = self.app.close()
        finally:
            self.app.cleanup()
            self.known.close()
            shutil.rmtree(self.folder, ignore_errors=True)
        self.assertEqual(code, 0, "Alt+F4 ended the program with exit code %d" % code)

    # -- helpers

    def start_picker(self):
        self.window.key("alt+p")
        return h.wait_window("frmDT", 5, self.app.proc)

    def exit_picker(self, mouse=False):
        """Right click on the picker and "E&xit", by its key or by a click."""
        picker = h.Window(h.find_windows("frmDT")[0], "frmDT")
        h.click(*MENU_AT, button=3)
        if mouse:
            h.wait_until(lambda: h.capture().pixel(MENU_AT[0] + EXIT_ITEM[0], MENU_AT[1] + 2)
                         != self.before.pixel(MENU_AT[0] + EXIT_ITEM[0], MENU_AT[1] + 2), 3,
                         "the picker's menu")
            h.click(MENU_AT[0] + EXIT_ITEM[0], MENU_AT[1] + EXIT_ITEM[1])
        else:
            h.key("x")
        picker.wait_gone(6)

    def picked(self):
        """The current color's hex text, copied by a click on the hex label.

        The RGB label is copied first, so that an earlier hex text cannot pass
        for this one. (Not xclip's own text: under this Wine, handing the
        clipboard back and forth with an X client now and then leaves Wine
        unable to take it back for the rest of the session.)
        """
        self.click_label(LBLRGB)
        h.wait_until(lambda: (h.read_clipboard() or "").startswith("RGB("), 3,
                     "the RGB label's text on the clipboard")
        self.click_label(LBLHEX)
        return h.wait_until(lambda: hex_or_none(h.read_clipboard()), 3,
                            "the hex label's text on the clipboard")

    def place(self, name):
        """Where a component of the main window lies in its client area."""
        return h.layout("Main", self.DPI).rect(name)

    def click_label(self, name):
        x, y, w, hgt = self.place(name)  # right-aligned text
        self.window.click(x + w - h.scale(12, self.DPI), y + hgt // 2)

    def pick(self, x, y):
        h.click(x, y)
        return self.picked()

    def banner_colors(self, shot):
        x, y, w, hgt = self.place(COLOR_VIEW)
        return shot.colors((x + 2, y + 2, w - 4, hgt - 4))

    def assert_banner(self, color, shown):
        """The big swatch shows color, with or without the banner in its inverse."""
        def blend(c):
            """A mix of the two, as a smoothed letter's edge is."""
            return all(min(a, b) - 8 <= v <= max(a, b) + 8
                       for v, a, b in zip(c, color, inverse(color)))

        def ok(shot):
            colors = self.banner_colors(shot)
            text = colors.get(inverse(color), 0)
            background = colors.get(tuple(color), 0)
            others = sum(n for c, n in colors.items() if not blend(c))
            if shown:
                return text > 20 and background > text and others < text
            return set(colors) == {tuple(color)}
        self.window.wait_shot(ok, 3, "the big swatch in %s %s the banner" %
                              (color, "with" if shown else "without"))

    def lens(self):
        shot = h.capture()
        return {(x - LENS.x, y - LENS.y): c for x, y, c in shot.pixels(LENS)}

    def assert_lens(self, expected, what, timeout=0.0):
        """The magnifier shows expected (as lens() gives it), within timeout
        for a repaint on its way. A failure names the pixels briefly: unittest's
        diff of two 6,400-pixel dicts takes minutes."""
        deadline = time.monotonic() + timeout
        while True:
            got = self.lens()
            if got == expected:
                return
            if time.monotonic() >= deadline:
                break
            time.sleep(h.POLL)
        wrong = sorted(p for p in expected if got.get(p) != expected[p])
        self.fail("%s: %d of %d pixels differ; at %s %s instead of %s" %
                  (what, len(wrong), len(expected), wrong[0], got.get(wrong[0]),
                   expected[wrong[0]]))

    def shift_move(self, x, y):
        h.xdotool("keydown", "shift")
        try:
            h.xdotool("mousemove", x, y)
        finally:
            h.xdotool("keyup", "shift")

    # -- tests

    def test_picker_covers_the_screen_with_the_frozen_copy(self):
        self.assertEqual(self.picker.geometry(), SCREEN)
        # The known window goes away: what is seen now is the picker's copy.
        self.known.close()
        # The picker repaints the area the known window leaves a moment later.
        frozen = self.before.pixel(*MENU_AT)
        h.wait_until(lambda: (lambda shot: KnownWindow.shown(shot) and
                              shot.pixel(*MENU_AT) == frozen)(h.capture()), 3,
                     "the frozen blocks where the known window was")
        self.assert_banner(START, shown=True)
        # Every corner is the picker's: a press there picks the frozen pixel.
        for corner in [(0, 0), (SCREEN.w - 1, 0), (0, SCREEN.h - 1),
                       (SCREEN.w - 1, SCREEN.h - 1)]:
            with self.subTest(corner=corner):
                self.assertEqual(self.pick(IMAGE.x + 5, IMAGE.y + 5), hex_text(BLOCK_COLORS[0]))
                self.assertEqual(self.pick(*corner), hex_text(self.before.pixel(*corner)))

    def test_left_press_picks_the_pixel_under_the_pointer(self):
        # Pixels on both sides of block edges: the pick is exact to the pixel.
        points = [(IMAGE.x + BLOCK - 1, IMAGE.y), (IMAGE.x + BLOCK, IMAGE.y),
                  (IMAGE.x + 2 * BLOCK, IMAGE.y + BLOCK - 1),
                  (IMAGE.x + 2 * BLOCK, IMAGE.y + BLOCK),
                  (IMAGE.x + IMAGE.w - 1, IMAGE.y + IMAGE.h - 1), (IMAGE.x, IMAGE.y)]
        for x, y in points:
            with self.subTest(point=(x, y)):
                color = image_color(x, y)
                self.assertEqual(self.pick(x, y), hex_text(color))
                # The main window follows; the picker stays open.
                self.assert_banner(color, shown=True)
                self.assertTrue(self.picker.is_visible())
        # A right press picks nothing (it opens the menu, dismissed here).
        h.click(IMAGE.x + 5, IMAGE.y + BLOCK + 5, button=3)
        h.key("Escape")
        self.assertEqual(self.picked(), hex_text(BLOCK_COLORS[0]))

    def test_shift_move_shows_the_magnified_surroundings(self):
        # The corner of four blocks: the 10 by 10 source square lies inside the image.
        px, py = IMAGE.x + 2 * BLOCK, IMAGE.y + BLOCK
        self.shift_move(px, py)

        def expected(mx, my):
            if crosshair(mx, my):
                return (0, 0, 0)
            return image_color(px - REACH + mx // ZOOM, py - REACH + my // ZOOM)

        def matches():
            got = self.lens()
            return all(got[(mx, my)] == expected(mx, my)
                       for mx in range(LENS.w) for my in range(LENS.h))

        h.wait_until(matches, 3, "the magnifier to show the 8-fold blocks around %d,%d" %
                     (px, py))
        # Moves without Shift leave it as it is.
        shown = self.lens()
        h.mouse_move(IMAGE.x + 10, IMAGE.y + 10)
        h.mouse_move(IMAGE.x + 150, IMAGE.y + 70)
        self.assert_lens(shown, "a move without Shift changed the magnifier")
        # A press on the magnifier picks nothing.
        h.click(LENS.x + 20, LENS.y + 20)
        self.assertEqual(self.picked(), hex_text(START))

    def test_the_menu_from_the_keyboard_opens_in_the_middle_and_exits(self):
        h.mouse_move(1200, 1000)  # far from where the menu must open
        # The keys stay with the main window, which stays active; the menu
        # asked for there is the picker's.
        for key in ("Menu", "shift+F10"):
            with self.subTest(key=key):
                before = h.capture()
                h.key(key)
                middle = (SCREEN.w // 2 + EXIT_ITEM[0], SCREEN.h // 2 + 2)
                h.wait_until(lambda: h.capture().pixel(*middle) != before.pixel(*middle), 3,
                             "the picker's menu in the middle of the screen")
                if key == "Menu":
                    h.key("Escape")
                    h.wait_until(lambda: h.capture().pixel(*middle) == before.pixel(*middle), 3,
                                 "the menu to close")
                    self.assertTrue(self.picker.is_visible())
        h.key("x")
        self.picker.wait_gone(6)
        self.assert_banner(START, shown=False)

    def test_the_focus_stays_where_the_user_left_it_after_a_pick_and_exit(self):
        on_button = "Button Color &Picker Mode"  # Alt+P left it there
        h.wait_until(lambda: focus_state().get("focus") == on_button, 3,
                     "the focus on the button before the pick (%s)" % focus_state())
        h.click(IMAGE.x + BLOCK + 3, IMAGE.y + 3)
        h.wait_until(lambda: focus_state().get("focus") == on_button, 3,
                     "the focus on the button after the pick (%s)" % focus_state())
        self.exit_picker()
        h.wait_until(lambda: focus_state() == {"active": "1", "visible": "1", "focus": on_button,
                                               "default": ["Color &Picker Mode"]}, 3,
                     "the main window active, the focus on the button after Exit (%s)" %
                     focus_state())

    def test_exit_from_the_menu_ends_picker_mode(self):
        self.assertEqual(self.pick(IMAGE.x + BLOCK + 3, IMAGE.y + 3), hex_text(BLOCK_COLORS[1]))
        self.shift_move(IMAGE.x + BLOCK, IMAGE.y + BLOCK)
        h.wait_until(lambda: self.lens()[(0, 0)] == BLOCK_COLORS[0], 3, "a magnifier image")
        lens = self.lens()

        self.exit_picker()
        self.assert_banner(BLOCK_COLORS[1], shown=False)
        self.assertEqual(self.picked(), hex_text(BLOCK_COLORS[1]), "the color changed on exit")

        # A new start freezes the screen anew; the magnifier keeps its last image.
        self.known.close()
        again = self.start_picker()
        self.assertEqual(again.geometry(), SCREEN)
        self.assert_lens(lens, "the magnifier lost its image", timeout=3)
        self.assert_banner(BLOCK_COLORS[1], shown=True)
        shot = h.capture()
        self.assertNotEqual(shot.pixel(IMAGE.x + 100, IMAGE.y + 60), image_color(
            IMAGE.x + 100, IMAGE.y + 60), "the second start shows the old screenshot")


class PickerAfterTheTable(Picker):
    """The color table and another program's window were made after the
    picker's window, and the table was the active window before the picker
    started from the main window: the picker covers both and takes every
    press, and after Exit the keys still go to the main window."""

    KNOWN_LATER = True

    def start_picker(self):
        self.window.key("alt+c")
        self.table = h.wait_window("Color Table", 5, self.app.proc)
        t = self.table.geometry()
        self.in_list = (t.x + t.w // 2 + h.scale(10, self.DPI), t.y + t.h // 2)  # screen
        self.table_shot = h.wait_until(self.list_painted, 5, "the table's empty list")
        # A person clicks the button; the main window becomes active again.
        x, y, w, hgt = self.place(BUTTON1)
        self.window.click(x + w // 2, y + hgt // 2)
        return h.wait_window("frmDT", 5, self.app.proc)

    def test_a_key_after_exit_reaches_the_main_window(self):
        for way, color in (("keyboard", (0, 0, 255)), ("mouse", (0, 128, 0))):
            with self.subTest(way=way):
                if not h.find_windows("frmDT"):
                    self.start_picker()
                self.exit_picker(mouse=way == "mouse")
                # Keys as a person types them, to wherever the system sends them.
                h.key("alt+x")
                h.type_text("%02x%02x%02x" % color)
                h.key("Return")
                self.assert_banner(color, shown=False)
        self.assertTrue(self.table.is_visible())

    def list_painted(self):
        shot = h.capture()
        return shot if shot.pixel(*self.in_list) == (255, 255, 255) else None

    def test_a_press_on_the_live_table_picks_its_frozen_pixel(self):
        # The live list under the picker would take the press and pick nothing.
        self.assertEqual(self.pick(*self.in_list), hex_text(self.table_shot.pixel(*self.in_list)))
        self.assert_banner((255, 255, 255), shown=True)

    def tearDown(self):
        # Alt+F4 must reach the main window, not the table.
        self.window.click(*self.place(COLOR_VIEW)[:2])
        super().tearDown()


class PickerAt96(Picker):
    """At 100% scaling the pick is still the pixel under the pointer: capture,
    window and pointer all use physical pixels."""

    DPI = 96
    test_picker_covers_the_screen_with_the_frozen_copy = None
    test_the_menu_from_the_keyboard_opens_in_the_middle_and_exits = None
    test_shift_move_shows_the_magnified_surroundings = None
    test_exit_from_the_menu_ends_picker_mode = None


class PickerAt144(PickerAt96):
    """The same at 150% scaling."""

    DPI = 144


if __name__ == "__main__":
    h.main()
