"""What other Windows programs read of the program's windows: the helper
programs of helpers/ run under Wine beside it and print what the screen
cannot tell (texts of message boxes and entry fields, scroll bar positions,
the focus, the window tree)."""

import subprocess
from collections import namedtuple

import harness as h

MESSAGE_TITLE = "DabnHue"  # message boxes carry the exe's name

Control = namedtuple("Control", "direct visible rect cls text")
MainState = namedtuple("MainState", "bars hex rgb")


def _ask(exe, *args):
    """The helper's finished run; the last argument is the title of the window it reads."""
    return subprocess.run(["wine", h.helper_exe(exe)] + list(args), stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, timeout=30)


def _lines(exe, *args):
    """The helper's lines; fails when it found no window of that title."""
    done = _ask(exe, *args)
    if done.returncode != 0:
        raise h.E2EFailure("no window titled %r for the helper (exit code %d)" %
                           (args[-1], done.returncode))
    return done.stdout.decode("utf-8").splitlines()


def controls(title):
    """The child windows of the top-level window titled `title`."""
    found = []
    for line in _lines("wintree.exe", "children", title):
        direct, visible, x, y, w, hgt, cls, text = line.split("\t", 7)
        found.append(Control(direct == "1", visible == "1",
                             h.Rect(int(x), int(y), int(w), int(hgt)), cls, text))
    return found


def window_tree(title):
    """The window tree of the top-level window titled `title`, one tab-separated
    line each (depth, class, ID, style, extended style, place, size, text), its
    own title left out."""
    lines = [line.split("\t") for line in _lines("wintree.exe", "tree", title)]
    if not lines:
        raise h.E2EFailure("the helper listed nothing for %r" % title)
    lines[0][-1] = "(title)"
    return ["\t".join(fields) for fields in lines]


def main_state():
    """Scroll bar positions (red, green, blue), the hex field's text and the
    texts of the three decimal fields, from the main window's controls."""
    found = controls(h.MAIN_TITLE)
    bars = sorted((c for c in found if c.cls == "ScrollBar"), key=lambda c: c.rect.y)
    edits = sorted((c for c in found if c.cls == "Edit"), key=lambda c: (c.rect.y, c.rect.x))
    if len(bars) != 3 or len(edits) != 4:
        raise h.E2EFailure("expected 3 scroll bars and 4 entry fields, found %s" % (found,))
    return MainState(tuple(int(b.text) for b in bars), edits[0].text,
                     tuple(e.text for e in edits[1:]))


def message_text(box):
    """The text and the buttons of a message box window."""
    found = controls(box.title)
    texts = [c.text for c in found if c.cls.lower() == "static" and c.text]
    buttons = [c.text for c in found if c.cls.lower() == "button"]
    return texts, buttons


def focus_state(title=h.MAIN_TITLE):
    """{"active": "1", "focus": "Edit 15", "selection": "0 2", "default": [...]}
    (and "visible": "1")"""
    state = {"default": []}
    for line in _lines("focusinfo.exe", title):
        key, _, value = line.partition(" ")
        if key == "default":
            state["default"].append(value)
        else:
            state[key] = value
    return state


def shown_in_win32(title):
    """Whether a window of that title is there and visible for Windows programs."""
    done = _ask("focusinfo.exe", title)
    return done.returncode == 0 and b"visible 1" in done.stdout
