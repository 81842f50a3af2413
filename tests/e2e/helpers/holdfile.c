/* Opens a file as another program would hold it: argv[2] "none" shares
   nothing, "read" lets others read it (but not replace it). Prints a line once
   it holds the file and lets go when its input ends. */
#include <windows.h>
#include <stdio.h>
int main(int argc, char** argv) {
  wchar_t path[1024];
  HANDLE file;
  char line[16];
  if (argc != 3) return 2;
  MultiByteToWideChar(CP_UTF8, 0, argv[1], -1, path, 1024);
  file = CreateFileW(path, GENERIC_READ, strcmp(argv[2], "read") ? 0 : FILE_SHARE_READ, NULL,
                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
  if (file == INVALID_HANDLE_VALUE) return 1;
  printf("held\n");
  fflush(stdout);
  while (fgets(line, sizeof line, stdin)) {
  }
  CloseHandle(file);
  return 0;
}
