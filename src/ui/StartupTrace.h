#pragma once
// For measuring start-up from outside: when DABNHUE_TRACE_PAINTED names a
// file, Painted() writes into it the moment the first frame is complete, in
// microseconds since 1970 on the system clock, which the measuring script
// reads as well. Without the variable it does nothing. Header only, so that
// the start-up benchmark's bare window program reports the same moment.
#include <windows.h>

#include <cstdio>

namespace ui::StartupTrace {

inline void Painted() {
  static bool done = false;
  if (done) return;
  done = true;
  wchar_t path[MAX_PATH * 4];
  const DWORD n = GetEnvironmentVariableW(L"DABNHUE_TRACE_PAINTED", path, MAX_PATH * 4);
  if (n == 0 || n >= MAX_PATH * 4) return;
  FILETIME now;
  GetSystemTimePreciseAsFileTime(&now);
  const unsigned long long ticks =
      (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
  // From 100 ns steps since 1601 to microseconds since 1970.
  const unsigned long long us = (ticks - 116444736000000000ULL) / 10;
  char text[32];
  const int len = std::snprintf(text, sizeof text, "%llu\n", us);
  HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, text, static_cast<DWORD>(len), &written, nullptr);
  CloseHandle(file);
}

}  // namespace ui::StartupTrace
