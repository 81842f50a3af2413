/* A library that lies only beside the GUI test exe, never in the system
   folder: found there by a plain search, and by nothing limited to the
   system folder. */
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID reserved) {
  (void)self;
  (void)reason;
  (void)reserved;
  return TRUE;
}
