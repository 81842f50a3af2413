"""The real DabnHue.exe read through UI Automation from a second process, as
newer screen readers read it: the system builds UI Automation elements from
the program's Active Accessibility objects. Each element must say what it is
(the control type that matches its role), be named as a reader says it, lie
where it is drawn and offer the patterns of its kind (Invoke on buttons,
Value on fields)."""

import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import harness as h  # noqa: E402
import msaa  # noqa: E402

DPI = h.LAYOUT_DPI


def reader():
    return h.helper_exe("uia.exe")


def ask(title, *args):
    return h.run(["wine", reader(), title] + [str(a) for a in args], timeout=60)


# The control types of UI Automation that match the objects' roles.
WINDOW, BUTTON, EDIT, LINK, IMAGE, ITEM, LIST = 50032, 50000, 50004, 50005, 50006, 50007, 50008
BAR, TABS, TAB, TEXT, PANE = 50014, 50018, 50019, 50020, 50033
TYPE_OF_ROLE = {msaa.GRAPHIC: IMAGE, msaa.TEXT: TEXT, msaa.BUTTON: BUTTON, msaa.BAR: BAR,
                msaa.LINK: LINK, msaa.EDIT: EDIT, msaa.LIST: LIST, msaa.ITEM: ITEM,
                msaa.TABS: TABS, msaa.TAB: TAB}
FOCUSABLE, OFFSCREEN = 0x100000, 0x10000


class Element:
    def __init__(self, text):
        self.depth = (len(text) - len(text.lstrip(" "))) // 2
        parts = text.strip(" ").split("|")
        self.type = int(parts[0])
        self.name, self.value = parts[1:3]
        self.focusable, self.focused, self.offscreen = (int(n) == 1 for n in parts[3].split(","))
        self.invoke, self.has_value = (int(n) == 1 for n in parts[4].split(","))
        self.rect = None if parts[5] == "-" else h.Rect(*(int(n) for n in parts[5].split(",")))

    @property
    def row(self):
        return (self.type, self.name)

    def center(self):
        return h.center(self.rect)

    def __repr__(self):
        return "Element%r" % ((self.type, self.name, self.rect),)


def read(title):
    """The window's element, then its descendants in the walker's order."""
    return [Element(text) for text in ask(title, "walk").splitlines()]


def children(elements, parent):
    """The elements one level under parent (an element of elements)."""
    start = elements.index(parent)
    found = []
    for e in elements[start + 1:]:
        if e.depth <= parent.depth:
            break
        if e.depth == parent.depth + 1:
            found.append(e)
    return found


def inside(rect, outer):
    return (rect.x >= outer.x and rect.y >= outer.y and rect.x + rect.w <= outer.x + outer.w and
            rect.y + rect.h <= outer.y + outer.h)


def overlaps(rect, outer):
    return (rect.x < outer.x + outer.w and outer.x < rect.x + rect.w and
            rect.y < outer.y + outer.h and outer.y < rect.y + rect.h)


def shown(elements):
    """The MSAA elements a reader is offered: those not invisible."""
    return [e for e in elements if not e.state & msaa.INVISIBLE]


class ReadThroughUIAutomation(h.ProgramPerTest):
    DPI = DPI

    def setUp(self):
        super().setUp()
        try:
            reason = ask(h.MAIN_TITLE, "probe").strip()
            if reason != "ok":
                version = h.run(["wine", "--version"]).strip()
                # Wine 8 may have none; a newer Wine must read the program.
                if not version.startswith("wine-8."):
                    self.fail("%s has no UI Automation for the program: %s" % (version, reason))
                self.skipTest("no UI Automation under %s: %s" % (version, reason))
        except BaseException:
            h.stop_program(self.app)
            raise

    def assert_matches_objects(self, elements, objects):
        """Each element of UI Automation is the object a reader hears through
        Active Accessibility: the type of its role, its name, its place, its
        focus."""
        # A role with no control type of its own (the About window's
        # animation) is named and placed all the same; its type is the
        # system's choice.
        self.assertEqual([e.row if o.role in TYPE_OF_ROLE else (None, e.name)
                          for e, o in zip(elements, objects)],
                         [(TYPE_OF_ROLE.get(o.role), o.name) for o in objects])
        self.assertEqual(len(elements), len(objects))
        for e, o in zip(elements, objects):
            with self.subTest(e.name):
                self.assertEqual(e.rect, o.rect)
                self.assertEqual(e.focusable, bool(o.state & FOCUSABLE))

    def test_main_window_reads_as_its_objects(self):
        elements = read(h.MAIN_TITLE)
        window = elements[0]
        self.assertEqual(window.row, (WINDOW, h.MAIN_TITLE))
        self.assertEqual(window.rect, self.window_rect())
        top = children(elements, window)
        # What a reader must hear, as the objects' own test has it, less the
        # hidden banner: the bridge leaves out what is not shown.
        start = msaa.main_rows("#D00F35", 208, 15, 53, "RGB(208, 15, 53)", "3477456",
                               "rgb <0.81569, 0.05882, 0.20784>")
        self.assertEqual([e.row for e in top], [(TYPE_OF_ROLE[row[0]], row[1]) for row in start
                                                if row[:2] != (msaa.TEXT, "Color Picker Mode")])
        objects = [o for o in msaa.walk(h.MAIN_TITLE) if o.depth == 0]
        self.assert_matches_objects(top, shown(objects))
        for e in top:
            with self.subTest(e.name):
                self.assertTrue(inside(e.rect, window.rect), "%r outside %r" % (e, window))
        # The big swatch lies where the layout puts it.
        self.assertEqual(top[0].rect, self.window.screen_rect(
            h.layout("Main", self.DPI).rect("PanColView")))
        self.assertEqual(len(elements), len(top) + 1, "no element of the main window has children")
        # FindAll over the descendants finds the same, in the same order.
        self.assertEqual([Element(t).row for t in ask(h.MAIN_TITLE, "all").splitlines()],
                         [e.row for e in top])

        # The focus follows the keys: Alt+G puts it into the G field, and
        # only there.
        self.window.key("alt+g")
        h.wait_until(lambda: [e.name for e in read(h.MAIN_TITLE)[1:] if e.focused] == ["G"], 5,
                     "the focus in the G field, read through UI Automation")
        field = [e for e in read(h.MAIN_TITLE) if e.focused][0]
        self.assertEqual((field.type, field.focusable), (EDIT, True))

    def test_buttons_invoke_and_fields_give_their_values(self):
        """Where the system's bridge offers the patterns of a kind (Invoke on
        a button, Value on a field), they do what a click and typing do."""
        elements = read(h.MAIN_TITLE)
        mark = [e for e in elements if e.name == "Gray 64"][0]
        field = [e for e in elements if e.name == "R"][0]
        if not mark.invoke or not field.has_value:
            self.skipTest("%s's bridge from Active Accessibility gives no Invoke or Value pattern"
                          % h.run(["wine", "--version"]).strip())
        self.assertEqual(field.value, "208")
        ask(h.MAIN_TITLE, "invoke", elements.index(mark))
        h.wait_until(lambda: msaa.named(msaa.walk(h.MAIN_TITLE), "Red", msaa.BAR).value == "64", 5,
                     "Gray 64 invoked through UI Automation")
        self.assertEqual([e for e in read(h.MAIN_TITLE) if e.name == "R"][0].value, "64")
        ask(h.MAIN_TITLE, "set", elements.index(field), "7")
        h.wait_until(lambda: msaa.named(msaa.walk(h.MAIN_TITLE), "Red", msaa.BAR).value == "7", 5,
                     "R set to 7 through UI Automation")

    def test_color_table_tabs_and_list_items(self):
        self.window.key("alt+c")
        table = self.app.wait_window("Color Table")
        try:
            self.read_color_table()
        finally:
            table.key("alt+F4")  # the table has the keys; closed, it hides
            table.wait_gone(5)

    def read_color_table(self):
        elements = read("Color Table")
        window = elements[0]
        self.assertEqual(window.row, (WINDOW, "Color Table"))
        top = children(elements, window)
        self.assertEqual([e.row for e in top], [(BUTTON, "Add current color to My Colors"),
                                                (TABS, ""), (LIST, "My Colors")])
        objects = msaa.walk("Color Table")
        self.assert_matches_objects(top, shown([o for o in objects if o.depth == 0]))
        for e in top:
            with self.subTest(e.name):
                self.assertTrue(inside(e.rect, window.rect), "%r outside %r" % (e, window))
        tabs = [e for e in elements if e.type == TABS]
        self.assertEqual(len(tabs), 1)
        tab_items = children(elements, tabs[0])
        self.assertEqual([e.row for e in tab_items], [(TAB, "My Colors"), (TAB, "HTML Colors")])
        self.assert_matches_objects(tab_items, [o for o in objects if o.role == msaa.TAB])
        self.assertEqual([e.focused for e in tab_items], [True, False],
                         "the first page's tab has the focus")

        # A click on the HTML page's tab, as a person does: its list is read,
        # each entry a list item in the list, where it is drawn.
        h.click(*tab_items[1].center())

        def html_list():
            found = read("Color Table")
            lists = [e for e in found if e.row == (LIST, "HTML Colors")]
            return (found, lists[0]) if lists else None

        elements, html = h.wait_until(html_list, 5, "the HTML Colors list read")
        with open(os.path.join(h.dist_dir(), "HTMLcolors.txt"), encoding="latin-1") as f:
            names = [ln.rstrip("\r\n").split(",", 1)[1] for ln in f if "," in ln]
        items = children(elements, html)
        self.assertEqual([e.row for e in items], [(ITEM, n) for n in names])
        objects = msaa.walk("Color Table")
        msaa_list = msaa.named(objects, "HTML Colors", msaa.LIST)
        msaa_items = [o for o in objects if o.role == msaa.ITEM and
                      o.path.startswith(msaa_list.path + ".")]
        # Rows scrolled out of the list are off screen, with no place; the
        # rows shown lie where their objects say, in the list or (the last,
        # cut off) partly in it, as a standard list box's rows do.
        self.assertEqual([e.offscreen for e in items],
                         [bool(o.state & OFFSCREEN) for o in msaa_items])
        self.assertIn(True, [e.offscreen for e in items])
        for e, o in zip(items, msaa_items):
            if e.offscreen:
                continue
            with self.subTest(e.name):
                self.assertEqual(e.rect, o.rect)
                self.assertTrue(overlaps(e.rect, html.rect), "%r outside %r" % (e, html))

    def test_about_window_is_named_about(self):
        self.window.key("alt+a")
        about = h.wait_until(lambda: h.about_window(self.DPI), 5, "the About window")
        try:
            elements = read("About")
            window = elements[0]
            # Without a caption it is a pane to UI Automation, as every
            # borderless top-level window is; its text names it.
            self.assertEqual(window.row, (PANE, "About"))
            self.assertEqual(window.rect, about.geometry(), "a window without a frame")
            objects = [o for o in msaa.walk("About") if o.depth == 0]
            top = children(elements, window)
            self.assert_matches_objects(top, shown(objects))
            for e in top:
                with self.subTest(e.name):
                    self.assertTrue(inside(e.rect, window.rect), "%r outside %r" % (e, window))
        finally:
            about.key("Escape")
            about.wait_gone(6)

    def window_rect(self):
        """The main window's frame on screen, as the system gives it."""
        return h.Rect(*(int(n) for n in ask(h.MAIN_TITLE, "frame").split()))


class ReadAtTwiceTheStandardResolution(ReadThroughUIAutomation):
    """The places in pixels of the display at 192 dpi, where the program's
    objects and the system's window frames must still agree."""
    DPI = 192


if __name__ == "__main__":
    h.main()
