/* Imports version.dll, a library outside the known DLLs. */
#include <windows.h>
int main(void) { return (int)GetFileVersionInfoSizeW(L"x", NULL); }
