/* Each visible top-level window of the session: title|client w|client h, in
   physical pixels; the first line the screen's size. */
#include <windows.h>
#include <stdio.h>
static BOOL CALLBACK each(HWND w, LPARAM unused) {
  char title[256];
  RECT client;
  (void)unused;
  if (!IsWindowVisible(w)) return TRUE;
  GetWindowTextA(w, title, sizeof title);
  GetClientRect(w, &client);
  printf("%s|%ld|%ld\n", title, client.right, client.bottom);
  return TRUE;
}
int main(void) {
  typedef BOOL(WINAPI * Aware)(HANDLE);
  Aware aware = (Aware)GetProcAddress(GetModuleHandleA("user32.dll"),
                                      "SetProcessDpiAwarenessContext");
  if (aware) aware((HANDLE)-4); /* per monitor v2: no scaled answers */
  printf("|%d|%d\n", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  EnumWindows(each, 0);
  return 0;
}
