"""The program's windows as a screen reader reads them through Active
Accessibility: the walker helper (helpers/walker.c) runs in a second process
and prints the objects it finds, runs their default actions, and hit-tests
points."""

import harness as h

GRAPHIC, TEXT, BUTTON, BAR, LINK, EDIT = 0x28, 0x29, 0x2B, 0x03, 0x1E, 0x2A
LIST, ITEM, TABS, TAB = 0x21, 0x22, 0x3C, 0x25
INVISIBLE = 0x8000


class Element:
    def __init__(self, text):
        self.depth = (len(text) - len(text.lstrip(" "))) // 2
        parts = text.strip(" ").split("|")
        self.role = int(parts[0])
        self.name, self.value, self.shortcut, self.action = parts[1:5]
        self.state = int(parts[5])
        self.rect = h.Rect(*(int(n) for n in parts[6].split(",")))
        self.path = None

    @property
    def row(self):
        return (self.role, self.name, self.value, self.shortcut)

    def center(self):
        return h.center(self.rect)


def walker():
    return h.helper_exe("walker.exe")


def ask(title, *args):
    return h.run(["wine", walker(), title] + [str(a) for a in args], timeout=30)


def walk(title):
    """The elements of the window, each with its path for "do"."""
    elements, counters = [], [0]
    for text in ask(title, "walk").splitlines():
        e = Element(text)
        del counters[e.depth + 1:]
        while len(counters) <= e.depth:
            counters.append(0)
        counters[e.depth] += 1
        e.path = ".".join(str(n) for n in counters[:e.depth + 1])
        elements.append(e)
    return elements


def top_rows(elements):
    return [e.row for e in elements if e.depth == 0]


def main_rows(hex_text, r, g, b, rgb, number, pov):
    r, g, b = str(r), str(g), str(b)
    return [
        (GRAPHIC, "Current color", hex_text, ""), (TEXT, "Color Picker Mode", "", ""),
        (BUTTON, "Gray 0", "", ""), (BUTTON, "Gray 64", "", ""), (BUTTON, "Gray 128", "", ""),
        (BUTTON, "Gray 192", "", ""), (BUTTON, "Gray 255", "", ""),
        (BAR, "Red", r, ""), (BUTTON, "Copy Red value", r, ""),
        (BAR, "Green", g, ""), (BUTTON, "Copy Green value", g, ""),
        (BAR, "Blue", b, ""), (BUTTON, "Copy Blue value", b, ""),
        (LINK, rgb, "", "Ctrl+1"), (LINK, hex_text, "", "Ctrl+2"), (LINK, number, "", "Ctrl+3"),
        (LINK, pov, "", "Ctrl+4"),
        (BUTTON, "WinColors", "", "Alt+W"), (BUTTON, "Color Picker Mode", "", "Alt+P"),
        (BUTTON, "Named Colors", "", "Alt+C"), (BUTTON, "About ...", "", "Alt+A"),
        (EDIT, "Hex Value (no '#')", "", "Alt+X"), (EDIT, "R", r, "Alt+R"),
        (EDIT, "G", g, "Alt+G"), (EDIT, "B", b, "Alt+B"),
    ]


def named(elements, name, role=None):
    found = [e for e in elements if e.name == name and (role is None or e.role == role)]
    if len(found) != 1:
        raise h.E2EFailure("%d elements named %r" % (len(found), name))
    return found[0]
