/* Lists the windows of the top-level window titled argv[2], one line each,
   UTF-8, tab-separated; exit code 1 when there is no such window.

   wintree children TITLE   every child window, in EnumChildWindows' order:
                            direct child, visible, screen rect, class, then
                            the text (scroll bars: the position)
   wintree tree TITLE       the window itself first, then its children in
                            stacking order (top first), each above its own:
                            depth, class, ID, style, extended style, place in
                            the parent's client area, size and text */
#include <windows.h>
#include <stdio.h>
#include <string.h>

static void put_utf8(const wchar_t* w) {
  char buf[8192];
  int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, buf, sizeof buf, NULL, NULL);
  if (n > 0) fwrite(buf, 1, n - 1, stdout);
}

/* WM_GETTEXT, not GetWindowText: an edit's typed text lives in its process. */
static void read_text(HWND hwnd, wchar_t* text, int size) {
  DWORD_PTR got = 0;
  SendMessageTimeoutW(hwnd, WM_GETTEXT, (WPARAM)size, (LPARAM)text, SMTO_ABORTIFHUNG, 2000,
                      &got);
}

static BOOL CALLBACK child(HWND hwnd, LPARAM top) {
  wchar_t cls[128] = L"", text[2048] = L"";
  RECT r;
  DWORD_PTR got = 0;
  GetClassNameW(hwnd, cls, 128);
  GetWindowRect(hwnd, &r);
  printf("%d\t%d\t%ld\t%ld\t%ld\t%ld\t", GetParent(hwnd) == (HWND)top,
         IsWindowVisible(hwnd) ? 1 : 0, r.left, r.top, r.right - r.left, r.bottom - r.top);
  put_utf8(cls);
  printf("\t");
  if (!lstrcmpiW(cls, L"ScrollBar")) {
    SendMessageTimeoutW(hwnd, SBM_GETPOS, 0, 0, SMTO_ABORTIFHUNG, 2000, &got);
    printf("%ld", (long)got);
  } else {
    read_text(hwnd, text, 2048);
    for (wchar_t* p = text; *p; ++p)
      if (*p == L'\t' || *p == L'\n' || *p == L'\r') *p = L' ';
    put_utf8(text);
  }
  printf("\n");
  return TRUE;
}

static void tree(HWND hwnd, int depth) {
  wchar_t cls[128] = L"", text[1024] = L"";
  RECT r;
  POINT at;
  HWND parent = GetParent(hwnd), c;
  GetClassNameW(hwnd, cls, 128);
  GetWindowRect(hwnd, &r);
  at.x = r.left;
  at.y = r.top;
  if (parent) ScreenToClient(parent, &at);
  read_text(hwnd, text, 1024);
  printf("%d\t", depth);
  put_utf8(cls);
  printf("\t%d\t%08lx\t%08lx\t%ld\t%ld\t%ld\t%ld\t", GetDlgCtrlID(hwnd),
         (unsigned long)GetWindowLongW(hwnd, GWL_STYLE),
         (unsigned long)GetWindowLongW(hwnd, GWL_EXSTYLE), at.x, at.y, r.right - r.left,
         r.bottom - r.top);
  put_utf8(text);
  printf("\n");
  for (c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) tree(c, depth + 1);
}

int main(int argc, char** argv) {
  wchar_t title[512];
  HWND top;
  if (argc != 3 || (strcmp(argv[1], "children") && strcmp(argv[1], "tree"))) return 2;
  MultiByteToWideChar(CP_UTF8, 0, argv[2], -1, title, 512);
  top = FindWindowW(NULL, title);
  if (!top) return 1;
  if (!strcmp(argv[1], "children"))
    EnumChildWindows(top, child, (LPARAM)top);
  else
    tree(top, 0);
  fflush(stdout);
  return 0;
}
