#pragma once
// For measuring start-up from outside: when DABNHUE_TRACE_PAINTED names a
// file, Painted() writes into it the moment the first frame is complete, in
// microseconds since 1970 on the system clock, which the measuring script
// reads as well. When DABNHUE_TRACE_STARTUP names a file, the moments that
// Mark() noted before (what the start was doing when) are written into it
// at the same time, one "microseconds name" line each, Painted's moment
// last. Without the variables both do nothing. Header only, so that the
// start-up benchmark's baseline programs report the same moments.
#include <windows.h>

#include <cstdio>

namespace ui::StartupTrace {

namespace detail {

inline unsigned long long NowUs() {
  FILETIME now;
  GetSystemTimePreciseAsFileTime(&now);
  const unsigned long long ticks =
      (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
  // From 100 ns steps since 1601 to microseconds since 1970.
  return (ticks - 116444736000000000ULL) / 10;
}

struct Moment {
  const char* what;
  unsigned long long us;
};

struct Marks {
  bool on = false;
  bool done = false;
  int count = 0;
  Moment moments[64];
};

inline Marks& TheMarks() {
  static Marks marks = [] {
    Marks m;
    m.on = GetEnvironmentVariableW(L"DABNHUE_TRACE_STARTUP", nullptr, 0) > 0;
    return m;
  }();
  return marks;
}

inline void WriteFile(const wchar_t* variable, const char* text, int len) {
  wchar_t path[MAX_PATH * 4];
  const DWORD n = GetEnvironmentVariableW(variable, path, MAX_PATH * 4);
  if (n == 0 || n >= MAX_PATH * 4) return;
  HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  ::WriteFile(file, text, static_cast<DWORD>(len), &written, nullptr);
  CloseHandle(file);
}

}  // namespace detail

// Notes the moment `what` (a literal) of the start, up to the first frame.
inline void Mark(const char* what) {
  detail::Marks& marks = detail::TheMarks();
  if (!marks.on || marks.done || marks.count == 64) return;
  marks.moments[marks.count++] = {what, detail::NowUs()};
}

inline void Painted() {
  static bool done = false;
  if (done) return;
  done = true;
  const unsigned long long us = detail::NowUs();
  detail::Marks& marks = detail::TheMarks();
  if (marks.on) {
    // Written first: the painted file tells the reader that both are there.
    if (marks.count < 64) marks.moments[marks.count++] = {"painted", us};
    marks.done = true;
    static char lines[64 * 64];
    int at = 0;
    for (int i = 0; i < marks.count && at < static_cast<int>(sizeof lines) - 64; ++i)
      at += std::snprintf(lines + at, sizeof lines - static_cast<size_t>(at), "%llu %s\n",
                          marks.moments[i].us, marks.moments[i].what);
    detail::WriteFile(L"DABNHUE_TRACE_STARTUP", lines, at);
  }
  char text[32];
  const int len = std::snprintf(text, sizeof text, "%llu\n", us);
  detail::WriteFile(L"DABNHUE_TRACE_PAINTED", text, len);
}

}  // namespace ui::StartupTrace
