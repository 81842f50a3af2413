/*
 * Reads another process's focus state from outside: it finds the window by title, asks that
 * window's thread for its active and focused windows, then queries the focused control and the
 * child buttons by message. Exit code 2 means a wrong argument count, 1 no such window.
 */
#include <windows.h>
#include <stdio.h>

/* For the top-level window titled argv[1]: "active 0|1", "visible 0|1", then "focus
   <class> <text>" (or "(none)", "(window)", "(another window)"), "selection <start> <end>" for a focused edit, and one
   "default <text>" per push button that shows the default look. */
static void put_utf8(const wchar_t* w) {
  char buf[4096];
  int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, buf, sizeof buf, NULL, NULL);
  /* n counts the terminator, since the length passed is -1: "OK" gives 3 and writes 2 bytes. */
  if (n > 0) fwrite(buf, 1, n - 1, stdout);
}

static BOOL CALLBACK button(HWND hwnd, LPARAM unused) {
  wchar_t cls[64] = L"", text[256] = L"";
  (void)unused;
  GetClassNameW(hwnd, cls, 64);
  if (lstrcmpiW(cls, L"Button")) return TRUE;
  /* The button types are values, not flags: BS_AUTOCHECKBOX (3) contains the bit of
     BS_DEFPUSHBUTTON (1), so the whole masked type is compared. */
  if ((GetWindowLongW(hwnd, GWL_STYLE) & BS_TYPEMASK) != BS_DEFPUSHBUTTON) return TRUE;
  SendMessageTimeoutW(hwnd, WM_GETTEXT, 256, (LPARAM)text, SMTO_ABORTIFHUNG, 2000, NULL);
  printf("default ");
  put_utf8(text);
  printf("\n");
  return TRUE;
}

int main(int argc, char** argv) {
  wchar_t title[512], cls[64] = L"", text[256] = L"";
  GUITHREADINFO info;
  HWND top;
  ZeroMemory(&info, sizeof info);
  info.cbSize = sizeof info;
  if (argc != 2) return 2;
  MultiByteToWideChar(CP_UTF8, 0, argv[1], -1, title, 512);
  top = FindWindowW(NULL, title);
  if (!top) return 1;
  /* GetFocus would see only this program's own thread. If the call fails, the zeroed info reads as
     inactive and without focus. */
  GetGUIThreadInfo(GetWindowThreadProcessId(top, NULL), &info);
  printf("active %d\n", info.hwndActive == top);
  printf("visible %d\n", IsWindowVisible(top) != 0);
  if (!info.hwndFocus)
    printf("focus (none)\n");
  else if (info.hwndFocus == top)
    printf("focus (window)\n");
  else if (!IsChild(top, info.hwndFocus))
    printf("focus (another window)\n");
  else {
    GetClassNameW(info.hwndFocus, cls, 64);
    SendMessageTimeoutW(info.hwndFocus, WM_GETTEXT, 256, (LPARAM)text, SMTO_ABORTIFHUNG, 2000,
                        NULL);
    printf("focus ");
    put_utf8(cls);
    printf(" ");
    put_utf8(text);
    printf("\n");
    if (!lstrcmpiW(cls, L"Edit")) {
      DWORD_PTR sel = 0;
      /* The answer packs both ends: 0x00050002 prints "selection 2 5". A timeout leaves 0 0. */
      SendMessageTimeoutW(info.hwndFocus, EM_GETSEL, 0, 0, SMTO_ABORTIFHUNG, 2000, &sel);
      printf("selection %u %u\n", (unsigned)LOWORD(sel), (unsigned)HIWORD(sel));
    }
  }
  EnumChildWindows(top, button, 0);
  fflush(stdout);
  return 0;
}
