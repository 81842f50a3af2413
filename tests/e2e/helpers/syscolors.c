/* syscolors INDEX:BBGGRR...  prints each color as it was, then sets them all.
   syscolors watch MS         a window of its own for MS milliseconds: prints
                              "ready", then, for each WM_SYSCOLORCHANGE, the
                              face color it then reads. */
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
static LRESULT CALLBACK watch(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_SYSCOLORCHANGE) {
    printf("changed %06lx\n", (unsigned long)GetSysColor(COLOR_BTNFACE));
    fflush(stdout);
  }
  return DefWindowProcW(w, msg, wp, lp);
}
int main(int argc, char** argv) {
  int index[8], n = 0, i;
  COLORREF color[8];
  if (argc == 3 && !strcmp(argv[1], "watch")) {
    WNDCLASSW wc = {0};
    MSG msg;
    DWORD end = GetTickCount() + (DWORD)atoi(argv[2]);
    wc.lpfnWndProc = watch;
    wc.lpszClassName = L"syscolors.watch";
    RegisterClassW(&wc);
    if (!CreateWindowW(wc.lpszClassName, L"syscolors.watch", WS_OVERLAPPED, 0, 0, 50, 50, 0, 0,
                       0, 0))
      return 1;
    printf("ready %06lx\n", (unsigned long)GetSysColor(COLOR_BTNFACE));
    fflush(stdout);
    while ((LONG)(end - GetTickCount()) > 0) {
      while (PeekMessageW(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
      MsgWaitForMultipleObjects(0, 0, FALSE, 20, QS_ALLINPUT);
    }
    return 0;
  }
  for (i = 1; i < argc && n < 8; i++) {
    const char* colon = strchr(argv[i], ':');
    if (!colon) return 2;
    index[n] = atoi(argv[i]);
    color[n] = strtoul(colon + 1, 0, 16);
    printf("%d:%06lx\n", index[n], (unsigned long)GetSysColor(index[n]));
    n++;
  }
  return n && SetSysColors(n, index, color) ? 0 : 1;
}
