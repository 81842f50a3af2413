/* Sends the main window what the Restart Manager sends a program it closes:
   the query, then the end with argv[1] as wParam and ENDSESSION_CLOSEAPP.
   Prints the query's answer. */
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
int main(int argc, char** argv) {
  HWND main = FindWindowW(NULL, L"Dab'n'Hue");
  DWORD_PTR answer = 0;
  if (argc != 2 || !main) return 2;
  SendMessageTimeoutW(main, WM_QUERYENDSESSION, 0, ENDSESSION_CLOSEAPP, SMTO_NORMAL, 10000,
                      &answer);
  printf("%d\n", (int)answer);
  fflush(stdout);
  SendMessageTimeoutW(main, WM_ENDSESSION, (WPARAM)atoi(argv[1]), ENDSESSION_CLOSEAPP,
                      SMTO_NORMAL, 10000, NULL);
  return 0;
}
