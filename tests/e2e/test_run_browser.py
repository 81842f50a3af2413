"""scripts/run without DISPLAY, used the way the README tells a person to: the
printed address opened in a real browser (headless Chromium), the program
used through the page only, then Ctrl+C in the terminal. What the person did
through the page must reach the program at once, show on the page, reach the
clipboards, and be saved when the script ends the program. The address holds
the run's secret: without it in the path the browser gets no page, and
without the password in its fragment the page asks for one and shows
nothing of the desktop."""

import os
import sys
import time
import urllib.parse

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import browser  # noqa: E402
import harness as h  # noqa: E402
import run_script as rs  # noqa: E402

PAGE = (1280, 1024)  # the desktop's size: the page shows it at scale 1
NAMED_COLORS = h.center(h.layout("Main").rect("btnNamedColors"))
HEX_LABEL = h.text_end(h.layout("Main").rect("lblhex"))
RGB_LABEL = h.text_end(h.layout("Main").rect("lblRGB"))
FIRST_INPUT_BOUND = 3.0  # seconds; x11vnc left to measure the link held it back 5 s
# x11vnc passes the display's clipboard to a viewer only from this many
# seconds after the viewer connected (a fixed wait of its own).
CLIPBOARD_WAIT = 15
# Once it does, each copy reaches the page's panel 1.2-1.8 s after it is
# made, as docs/building.md says.
NEXT_COPY_BOUND = 3.0  # seconds
NAME = "Seite"


def differing(page_shot, screen_shot, rect, tolerance=40):
    """Share of rect's pixels that differ between the page and the display by
    more than tolerance in some channel (the page's copy may be lossy)."""
    page = page_shot.pixels(rect)
    screen = screen_shot.pixels(rect)
    total = bad = 0
    for (_, _, a), (_, _, b) in zip(page, screen):
        total += 1
        if max(abs(a[0] - b[0]), abs(a[1] - b[1]), abs(a[2] - b[2])) > tolerance:
            bad += 1
    return bad / total


class RunInBrowserTest(rs.RunScriptTest):
    def open_page(self, url):
        chromium = browser.Chromium()
        self.addCleanup(chromium.close)
        page = chromium.page(*PAGE)
        page.navigate(url)
        h.wait_until(lambda: page.evaluate(
            "document.documentElement.classList.contains('noVNC_connected')"), 30,
            "the page to connect to the desktop")
        connected = time.monotonic()
        canvas = page.evaluate("""(() => {
            const c = document.querySelector('#noVNC_container canvas');
            const r = c.getBoundingClientRect();
            return [r.left, r.top, r.width, r.height, c.width, c.height]; })()""")
        self.assertEqual(canvas, [0, 0, PAGE[0], PAGE[1], PAGE[0], PAGE[1]],
                         "the page does not show the desktop at scale 1")
        return chromium, page, connected

    def without_the_secret(self, url):
        """The address without the secret in its path, and without the
        password in its fragment, in the real browser."""
        chromium = browser.Chromium()
        self.addCleanup(chromium.close)
        page = chromium.page(*PAGE)
        parts = urllib.parse.urlsplit(url)
        secret = parts.path.split("/")[1]
        page.navigate(urllib.parse.urlunsplit(parts._replace(path=parts.path.replace(
            "/" + secret, "", 1))))
        self.assertFalse(page.evaluate("!!document.getElementById('noVNC_container')"),
                         "the page without the secret in its path")
        page.navigate(urllib.parse.urlunsplit(parts._replace(fragment="")))
        h.wait_until(lambda: page.evaluate(
            "document.getElementById('noVNC_credentials_dlg').classList.contains('noVNC_open')"),
            30, "the page to ask for the password")
        self.assertFalse(page.evaluate(
            "document.documentElement.classList.contains('noVNC_connected')"))
        chromium.close()

    def page_clipboard(self, page):
        return page.evaluate("document.getElementById('noVNC_clipboard_text').value")

    def test_a_person_through_the_page(self):
        run, port, url, _ = self.start()
        main = self.main_window()
        snapshot, display = rs.descendants(), os.environ["DISPLAY"]
        self.without_the_secret(url)
        chromium, page, connected = self.open_page(url)

        # The page shows the desktop: the main window's swatch, where the display has it.
        swatch = main.screen_rect(rs.COLOR_VIEW)
        h.wait_until(lambda: page.screenshot().colors(swatch).get(rs.START, 0) >
                     0.9 * swatch.w * swatch.h, 10, "the main window's swatch on the page")

        # The first click through the page, on "Named Colors".
        before = page.screenshot()
        clicked = time.monotonic()
        page.click(*main.to_screen(*NAMED_COLORS))
        table = h.wait_window("Color Table", timeout=15)
        latency = time.monotonic() - clicked
        print("first click through the page to the table window: %.2f s" % latency)
        self.assertLess(latency, FIRST_INPUT_BOUND, "the first input was held back")

        # The table window is on the page's canvas as on the display.
        where = table.geometry()
        self.assertGreater(differing(before, h.capture(), where), 0.5,
                           "the table's place looked the same before: nothing to compare")
        h.wait_until(lambda: differing(page.screenshot(), h.capture(), where) < 0.02, 10,
                     "the table window on the page as on the display")

        # A color added under a name typed through the page.
        page.click(*table.to_screen(*rs.add_strip(table)))
        box = h.wait_window("New Color", timeout=10)
        page.type_text(NAME)
        page.key("Enter", "Enter", 13, "\r")
        box.wait_gone()

        # A copy: at once on the display's clipboard; on the page's clipboard
        # panel once x11vnc passes the clipboard on, then each copy soon after.
        page.click(*main.to_screen(*HEX_LABEL))
        self.assertEqual(h.clipboard_text(expect="#D00F35"), "#D00F35")
        time.sleep(max(0.0, connected + CLIPBOARD_WAIT - time.monotonic()))
        h.wait_until(lambda: self.page_clipboard(page) == "#D00F35", 10,
                     "the early copy on the page's clipboard panel")
        copied = time.monotonic()
        page.click(*main.to_screen(*RGB_LABEL))
        self.assertEqual(h.clipboard_text(expect="RGB(208, 15, 53)"), "RGB(208, 15, 53)")
        h.wait_until(lambda: self.page_clipboard(page) == "RGB(208, 15, 53)", NEXT_COPY_BOUND,
                     "the next copy on the page's clipboard panel")
        print("the next copy on the page's clipboard panel after %.2f s" %
              (time.monotonic() - copied))

        # Ctrl+C in the terminal, with the page still open: the program is
        # closed as its close box does, so the color is saved.
        run.interrupt()
        run.wait(60)
        self.assertIn(b"D00F35,%s\r\n" % NAME.encode(), self.my_colors() or b"", run.output)
        chromium.close()
        self.assert_all_ended(snapshot, port, display)


if __name__ == "__main__":
    h.main()
