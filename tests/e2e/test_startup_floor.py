"""The start-up benchmark's floor (bench/startup/floor_window.cpp, the main
window written straight in Win32) is the product's main window as it first
shows: the same child windows (class, ID, style, extended style, place,
stacking, text) and the same pixels, at 96, 120 and 144 dpi. So the floor
follows the product: a window added to or dropped from the main window, or a
change of what it first shows, fails here until the floor is changed too.

A tiny Win32 helper, built here with the project's cross compiler, lists the
window tree; the first frame is the moment each program reports itself."""

import os
import subprocess
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import harness as h  # noqa: E402

FLOOR_TITLE = "Floor window"
TRACE = "painted-trace.txt"

TREE_C = r"""
#include <windows.h>
#include <stdio.h>

/* One line per window of the tree under the top-level window titled
   argv[1], the window itself first, children in stacking order (top
   first): depth, class, ID, style, extended style, place in the parent's
   client area, size and text (UTF-8, tab-separated). */
static void put_utf8(const wchar_t* w) {
  char buf[4096];
  int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, buf, sizeof buf, NULL, NULL);
  if (n > 0) fwrite(buf, 1, n - 1, stdout);
}

static void one(HWND hwnd, int depth) {
  wchar_t cls[128] = L"", text[1024] = L"";
  RECT r;
  POINT at;
  HWND parent = GetParent(hwnd), c;
  DWORD_PTR got = 0;
  GetClassNameW(hwnd, cls, 128);
  GetWindowRect(hwnd, &r);
  at.x = r.left;
  at.y = r.top;
  if (parent) ScreenToClient(parent, &at);
  SendMessageTimeoutW(hwnd, WM_GETTEXT, 1024, (LPARAM)text, SMTO_ABORTIFHUNG, 2000, &got);
  printf("%d\t", depth);
  put_utf8(cls);
  printf("\t%d\t%08lx\t%08lx\t%ld\t%ld\t%ld\t%ld\t", GetDlgCtrlID(hwnd),
         (unsigned long)GetWindowLongW(hwnd, GWL_STYLE),
         (unsigned long)GetWindowLongW(hwnd, GWL_EXSTYLE), at.x, at.y, r.right - r.left,
         r.bottom - r.top);
  put_utf8(text);
  printf("\n");
  for (c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) one(c, depth + 1);
}

int main(int argc, char** argv) {
  wchar_t title[512];
  HWND top;
  if (argc != 2) return 2;
  MultiByteToWideChar(CP_UTF8, 0, argv[1], -1, title, 512);
  top = FindWindowW(NULL, title);
  if (!top) return 1;
  one(top, 0);
  fflush(stdout);
  return 0;
}
"""


def tree(title):
    """The window tree of the top-level window titled `title`, its own title left out."""
    exe = h.helper_exe("wintree_full", TREE_C, "lists a window tree")
    done = subprocess.run(["wine", exe, title], stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, timeout=30)
    if done.returncode != 0:
        raise h.E2EFailure("no window titled %r for the helper (exit code %d)" %
                           (title, done.returncode))
    lines = [line.split("\t") for line in done.stdout.decode("utf-8").splitlines()]
    if not lines:
        raise h.E2EFailure("the helper listed nothing for %r" % title)
    lines[0][-1] = "(title)"
    return ["\t".join(fields) for fields in lines]


def floor_dir():
    folder = os.path.join(os.environ.get("DABNHUE_BUILD",
                                         os.path.join(h.CHECKOUT, "build", "win32")),
                          "bench", "startup")
    if not os.path.isfile(os.path.join(folder, "bench_floor_window.exe")):
        raise h.E2EFailure("bench_floor_window.exe not found in %s: build the win32 tree" % folder)
    return folder


def first_frame(app, timeout=15):
    """Waits for the program's report of its first complete frame."""
    h.wait_until(lambda: os.path.exists(app.path(TRACE)) and os.path.getsize(app.path(TRACE)),
                 timeout, "%s to report its first frame" % app.exe)


def look(app, title):
    """(window tree, client pixels) of the program's main window after its first frame."""
    with app:
        window = app.wait_window()
        first_frame(app)
        shot = window.settled_capture()  # what the first frame handed to X
        w, hgt = window.size
        pixels = list(shot.pixels(h.Rect(0, 0, w, hgt)))
        found = tree(title)
        app.kill()  # the floor has no close path of its own beyond DefWindowProc
    return found, (w, hgt), pixels


class FloorIsTheMainWindow(h.E2ETestCase):
    def setUp(self):
        self.old_trace = os.environ.get("DABNHUE_TRACE_PAINTED")
        os.environ["DABNHUE_TRACE_PAINTED"] = TRACE

    def tearDown(self):
        if self.old_trace is None:
            os.environ.pop("DABNHUE_TRACE_PAINTED", None)
        else:
            os.environ["DABNHUE_TRACE_PAINTED"] = self.old_trace

    def test_same_windows_and_pixels_at_each_dpi(self):
        with open(os.path.join(h.dist_dir(), "HTMLcolors.txt"), "rb") as f:
            html = f.read()
        for dpi in (96, 120, 144):
            with self.subTest(dpi=dpi):
                product = look(h.DabnHue(dpi=dpi), h.MAIN_TITLE)
                floor = look(h.App("bench_floor_window.exe", floor_dir(), dpi=dpi,
                                   title=FLOOR_TITLE, files={"HTMLcolors.txt": html}),
                             FLOOR_TITLE)
                self.assertEqual(floor[0], product[0], "window trees at %d dpi" % dpi)
                self.assertEqual(floor[1], product[1], "client sizes at %d dpi" % dpi)
                differing = [(p[0], p[1], p[2], q[2]) for p, q in zip(product[2], floor[2])
                             if p[2] != q[2]]
                self.assertEqual(differing[:10], [], "%d pixels differ at %d dpi (x, y, "
                                 "product, floor)" % (len(differing), dpi))


if __name__ == "__main__":
    h.main()
