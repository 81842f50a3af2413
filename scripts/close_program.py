#!/usr/bin/env python3
"""close_program.py PID SECONDS: ends a Wine program the way its close boxes
do, so that it saves what it keeps at exit.

Every half second each shown window of the process (found by _NET_WM_PID on
$DISPLAY) is sent WM_DELETE_WINDOW, which is what a window manager sends for
the close box and what Wine turns into the window's own SC_CLOSE (as Alt+F4).
A window disabled under a modal box ignores it, so an open box is closed
first (as its close box or Escape does) and its owner in the next round; an
error box shown while the program ends is closed the same way. Exits 0 once
the process has ended, 1 when it still runs after SECONDS, 2 without a
display."""

import ctypes
import ctypes.util
import os
import sys
import time

ROUND = 0.5  # seconds between two rounds of close requests

Window = ctypes.c_ulong
Atom = ctypes.c_ulong


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", Window), ("message_type", Atom),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]


class WindowAttributes(ctypes.Structure):
    # Only map_state is read; the rest keeps the layout.
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
                ("visual", ctypes.c_void_p), ("root", Window), ("class_", ctypes.c_int),
                ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
                ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
                ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


CLIENT_MESSAGE = 33
IS_VIEWABLE = 2
XA_CARDINAL = 6

x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XDefaultRootWindow.restype = Window
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XInternAtom.restype = Atom
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XQueryTree.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window), ctypes.POINTER(Window),
                         ctypes.POINTER(ctypes.POINTER(Window)), ctypes.POINTER(ctypes.c_uint)]
x.XGetWindowProperty.argtypes = [ctypes.c_void_p, Window, Atom, ctypes.c_long, ctypes.c_long,
                                 ctypes.c_int, Atom, ctypes.POINTER(Atom),
                                 ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.POINTER(ctypes.c_ubyte))]
x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(WindowAttributes)]
x.XSendEvent.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_long,
                         ctypes.POINTER(Event)]
x.XFree.argtypes = [ctypes.c_void_p]
x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]

# A window can go between the look and the request: such errors are expected,
# and Xlib's default handler would end this process.
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
x.XSetErrorHandler(ERROR_HANDLER)


def ended(pid):
    """Gone, or a zombie that its parent has not collected yet."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] in ("Z", "X")
    except OSError:
        return True


def window_pid(dpy, window, pid_atom):
    kind, fmt = Atom(), ctypes.c_int()
    count, rest = ctypes.c_ulong(), ctypes.c_ulong()
    data = ctypes.POINTER(ctypes.c_ubyte)()
    if x.XGetWindowProperty(dpy, window, pid_atom, 0, 1, 0, XA_CARDINAL, ctypes.byref(kind),
                            ctypes.byref(fmt), ctypes.byref(count), ctypes.byref(rest),
                            ctypes.byref(data)) != 0:
        return None
    try:
        if fmt.value != 32 or count.value != 1:
            return None
        return ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[0]
    finally:
        if data:
            x.XFree(data)


def shown_windows(dpy, root, pid, pid_atom):
    """The viewable windows below root that carry this process id."""
    found, todo = [], [root]
    while todo:
        window = todo.pop()
        root_ret, parent = Window(), Window()
        children, count = ctypes.POINTER(Window)(), ctypes.c_uint()
        if not x.XQueryTree(dpy, window, ctypes.byref(root_ret), ctypes.byref(parent),
                            ctypes.byref(children), ctypes.byref(count)):
            continue
        kids = [children[i] for i in range(count.value)]
        if children:
            x.XFree(children)
        for kid in kids:
            attrs = WindowAttributes()
            if not x.XGetWindowAttributes(dpy, kid, ctypes.byref(attrs)):
                continue
            if attrs.map_state != IS_VIEWABLE:
                continue
            if window_pid(dpy, kid, pid_atom) == pid:
                found.append(kid)
            else:
                todo.append(kid)  # a window manager's frame holds the program's window
    return found


def ask_to_close(dpy, window, protocols, delete):
    event = Event()
    event.xclient.type = CLIENT_MESSAGE
    event.xclient.window = window
    event.xclient.message_type = protocols
    event.xclient.format = 32
    event.xclient.data[0] = delete
    event.xclient.data[1] = 0  # CurrentTime
    x.XSendEvent(dpy, window, 0, 0, ctypes.byref(event))


def main():
    pid, seconds = int(sys.argv[1]), float(sys.argv[2])
    dpy = x.XOpenDisplay(None)
    if not dpy:
        print("close_program.py: cannot open display %r" % os.environ.get("DISPLAY"),
              file=sys.stderr)
        return 2
    try:
        root = x.XDefaultRootWindow(dpy)
        pid_atom = x.XInternAtom(dpy, b"_NET_WM_PID", 0)
        protocols = x.XInternAtom(dpy, b"WM_PROTOCOLS", 0)
        delete = x.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
        deadline = time.monotonic() + seconds
        while not ended(pid):
            if time.monotonic() >= deadline:
                return 1
            for window in shown_windows(dpy, root, pid, pid_atom):
                ask_to_close(dpy, window, protocols, delete)
            x.XSync(dpy, 0)
            time.sleep(ROUND)
        return 0
    finally:
        x.XCloseDisplay(dpy)


if __name__ == "__main__":
    sys.exit(main())
