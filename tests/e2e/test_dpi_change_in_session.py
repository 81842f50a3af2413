"""The resolution changed while a Wine session runs (LogPixels written, no new
session), as a person changes the scale without signing out, then the real
DabnHue.exe started: each of its windows (main, color table, the name box of
"> > >", About, the picker) has the whole client area of its layout at the
resolution it was laid out for, whatever frame the system drew around it.

Wine 10 lays a new window out for the session's first resolution
(GetDpiForWindow) but frames it for the new one: a window framed as computed
for its own resolution was 6 px short at 96 dpi under a 120-dpi frame. Wine 8
gives a new program the new resolution whole, frame included, so there the
test holds a consistent window. Another process reads GetDpiForWindow as 96
under Wine 8 whatever a window was laid out for, so the resolution a window
was laid out for is read from the main window's width, which no frame
changes."""

import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import harness as h  # noqa: E402
import table as ct  # noqa: E402

MAIN_WIDTH = 187  # the main window's client width in layout units


def client_sizes():
    """{title: (w, h)} of the visible top-level windows; "" the screen."""
    exe = h.helper_exe("client_sizes.exe")
    sizes = {}
    for line in h.run(["wine", exe], timeout=30).splitlines():
        title, w, hgt = line.strip().rsplit("|", 2)
        sizes.setdefault(title, (int(w), int(hgt)))
    return sizes


def wait_hidden(title):
    # Wine 10 keeps the X window of a hidden window mapped on a bare display:
    # the system's own word.
    h.wait_until(lambda: title not in client_sizes(), 6, "%r to be hidden" % title)


def size_of(rect):
    return (rect.w, rect.h)


class ResolutionChangedInSession(h.E2ETestCase):
    def test_every_window_has_its_layouts_whole_client_area(self):
        for started, changed in ((96, 120), (120, 96), (96, 144)):
            with self.subTest(started=started, changed=changed):
                h.set_dpi(started)
                h.change_dpi_in_session(changed)
                self.check_windows(started, changed)

    def check_windows(self, started, changed):
        with h.DabnHue(dpi=None) as app:
            main = app.wait_window()
            h.mouse_move(1200, 1000)
            width = client_sizes()[h.MAIN_TITLE][0]
            laid_out = [d for d in (started, changed) if h.scale(MAIN_WIDTH, d) == width]
            self.assertTrue(laid_out, "the main window is %d px wide: laid out for neither %d nor "
                            "%d dpi" % (width, started, changed))
            dpi = laid_out[0]

            def expect(title, want):
                got = client_sizes().get(title)
                self.assertEqual(got, want, "%r's client area at %d dpi (the session started at "
                                 "%d, changed to %d)" % (title, dpi, started, changed))

            expect(h.MAIN_TITLE, size_of(h.layout("Main", dpi).client()))
            table = ct.Table(app, dpi)
            try:
                table.window.click(*table.add_strip())
                box = app.wait_window("New Color")
                expect("New Color", size_of(h.layout("InputBox", dpi).client()))
                box.key("Escape")
                wait_hidden("New Color")
            finally:
                table.window.key("alt+F4")
                wait_hidden("Color Table")
            main.key("alt+a")
            about = h.wait_until(lambda: h.about_window(dpi), 5, "the About window")
            expect("About", size_of(h.layout("About", dpi).client()))
            about.key("Escape")
            wait_hidden("About")
            main.key("alt+p")
            picker = h.wait_window("frmDT", 5, app.proc)
            try:
                expect("frmDT", client_sizes()[""])
            finally:
                h.click(picker.geometry().w // 2, picker.geometry().h // 2, button=3)
                h.key("x")
                wait_hidden("frmDT")


if __name__ == "__main__":
    h.main()
