#include <windows.h>
#include <stdio.h>
#include <stdlib.h>

/* With a title and n: sends WM_PASTE to the n-th entry field (by position,
   top to bottom, then left to right) of the top-level window titled argv[1].
   With no arguments: prints the clipboard's text as Windows programs see it
   (UTF-8), exit code 1 when there is none. */
static HWND edits[16];
static int count;

static BOOL CALLBACK child(HWND hwnd, LPARAM unused) {
  wchar_t cls[64];
  (void)unused;
  GetClassNameW(hwnd, cls, 64);
  if (!lstrcmpiW(cls, L"Edit") && count < 16) edits[count++] = hwnd;
  return TRUE;
}

static int before(HWND a, HWND b) {
  RECT ra, rb;
  GetWindowRect(a, &ra);
  GetWindowRect(b, &rb);
  return ra.top != rb.top ? ra.top < rb.top : ra.left < rb.left;
}

int main(int argc, char** argv) {
  wchar_t title[512];
  HWND top;
  DWORD_PTR got;
  int i, j, n;
  if (argc == 1) {
    HANDLE data;
    const wchar_t* text;
    char buf[8192];
    int bytes = 0;
    if (!OpenClipboard(NULL)) return 1;
    data = GetClipboardData(CF_UNICODETEXT);
    text = data ? (const wchar_t*)GlobalLock(data) : NULL;
    if (text) {
      bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, buf, sizeof buf, NULL, NULL);
      GlobalUnlock(data);
    }
    CloseClipboard();
    if (bytes <= 0) return 1;
    fwrite(buf, 1, bytes - 1, stdout);
    return 0;
  }
  if (argc != 3) return 2;
  MultiByteToWideChar(CP_UTF8, 0, argv[1], -1, title, 512);
  top = FindWindowW(NULL, title);
  if (!top) return 1;
  EnumChildWindows(top, child, 0);
  for (i = 0; i < count; ++i)
    for (j = i + 1; j < count; ++j)
      if (before(edits[j], edits[i])) {
        HWND t = edits[i];
        edits[i] = edits[j];
        edits[j] = t;
      }
  n = atoi(argv[2]);
  if (n < 0 || n >= count) return 3;
  return SendMessageTimeoutW(edits[n], WM_PASTE, 0, 0, SMTO_ABORTIFHUNG, 5000, &got) ? 0 : 4;
}
