"""The color table as a person reaches it from the main window: shown with
Alt+C, its pages brought to the front by their tabs, the current color added
through "> > >" and the input box, and the clicks on the main window that
make it the active one again."""

import harness as h

DPI = h.LAYOUT_DPI
ALICE_BLUE = (0xF0, 0xF8, 0xFF)  # the first line of HTMLcolors.txt
ITEM_H = 30  # list items, fixed pixels
SWATCH = 26  # the swatch of an item, fixed pixels
PAGES = ("tsMine", "tsHTML")  # in the order of their tabs


def main_places(dpi=DPI):
    return h.layout("Main", dpi)


def big_swatch(dpi=DPI):
    """The main window's big swatch inside its bevel; clicking it does nothing."""
    return h.inset(main_places(dpi).rect("PanColView"), 2)


def wait_big_swatch(window, color, what, dpi=DPI):
    """Waits for the main window's big swatch to show color, all of it."""
    big = big_swatch(dpi)
    window.wait_shot(lambda s: s.colors(big) == {tuple(color): big.w * big.h}, 3, what)


def first_tab(places, dpi=DPI):
    """A point on the first tab of the table's places: the tabs start at the
    page control's top left, each at least as wide as the layout's tab
    height is high."""
    pages = places.rect("PageControl1")
    tab_h = h.scale(int(places.prop("PageControl1", "TabHeight")), dpi)
    return pages.x + tab_h, pages.y + tab_h // 2


def show_page(window, places, page, dpi=DPI):
    """Brings a page to the front as a person does: a click on the first
    tab, then the arrow keys."""
    window.click(*first_tab(places, dpi))
    for _ in range(PAGES.index(page)):
        window.key("Right")


def swatch_at(shot, rect, color):
    """Top-left corner (window coordinates) of the topmost whole swatch of
    color inside rect, or None."""
    found = {(x, y) for x, y, c in shot.pixels(rect) if c == color}
    if not found:
        return None
    x0, y0 = min(found, key=lambda p: (p[1], p[0]))
    whole = all((x0 + dx, y0 + dy) in found for dx in range(SWATCH) for dy in range(SWATCH))
    return (x0, y0) if whole else None


def double_click(window, x, y):
    h.xdotool("mousemove", *window.to_screen(x, y), "click", "--repeat", "2", "--delay",
              "80", "1")


class Table:
    """The color table window of one run, reached from the main window."""

    def __init__(self, app, dpi=DPI):
        self.app, self.main, self.dpi = app, app.main, dpi
        # Keys sent before the program takes input are lost: press again.
        for attempt in range(3):
            self.main.key("alt+c")
            try:
                self.window = app.wait_window("Color Table", timeout=3)
                break
            except h.E2EFailure:
                if attempt == 2:
                    raise
        # The layout gives the window's outer size; the frame decides the client's.
        self.places = h.layout("ColorTable", dpi, self.window.size)
        self.input_box = h.layout("InputBox", dpi)

    def add_strip(self):
        """The middle of the "> > >" strip."""
        return h.center(self.places.rect("Label1"))

    def wait_swatch(self, color, what, timeout=5):
        found = []

        def look(shot):
            found[:] = [swatch_at(shot, (0, 0) + self.window.size, color)]
            return found[0] is not None

        self.window.wait_shot(look, timeout, what)
        return found[0]

    def show_page(self, page, first_color, what):
        """Brings a page to the front (show_page); returns the list's item
        origin, found from its first swatch."""
        show_page(self.window, self.places, page, self.dpi)
        x, y = self.wait_swatch(first_color, what)
        return x - 2, y - 2  # the swatch starts 2 px inside its item

    def add_current_color(self, name=None):
        """"> > >", then the name typed and Enter, or Escape when name is None."""
        self.window.click(*self.add_strip())
        box = self.app.wait_window("New Color")
        if name is None:
            box.key("Escape")
        else:
            box.click(*h.center(self.input_box.rect("txtValue")))
            box.type_text(name)
            box.key("Return")
        box.wait_gone(5)
        if h.window_manager():
            # The manager gives the box's owner back its activation a moment
            # later, as a person sees before clicking elsewhere.
            h.wait_until(lambda: h.active_window() == self.window.id, 5,
                         "the table active again after the box")

    def main_swatch_is(self, color):
        wait_big_swatch(self.main, color, "the main window's big swatch in %s" % (color,),
                        self.dpi)

    def copy_hex(self):
        # The hex label is right-aligned: its text ends near its right edge.
        self.main.click(*h.text_end(main_places(self.dpi).rect("lblhex")))


def click_main(app, dpi=DPI):
    """A click on the main window's big swatch, which does nothing but make
    the main window the active one."""
    app.main.click(*h.center(big_swatch(dpi)))
    if h.window_manager():
        # The manager activates it a moment later; a person sees that happen
        # before the next key.
        h.wait_until(lambda: h.active_window() == app.main.id and h.input_focus() == app.main.id,
                     5, "the click to make the main window active")


def close_from_main(app):
    # A click first: the table was the active window, and Alt+F4 goes there.
    click_main(app)
    return app.close()
