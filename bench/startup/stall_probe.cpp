// How long a window keeps a user waiting: sends it WM_NULL about every
// millisecond and notes when each message went out and when it came back.
// A window that answers at once has no stall; the longest wait between the
// two moments is the longest time it did not react to input.
//
//   bench_stall_probe.exe "window title" milliseconds
//
// Prints "ready" once it looks for the window, then, after watching it for
// the milliseconds given from the moment it appeared, one line per message:
// "sent answered", in microseconds since 1970 on the system clock (the
// moments the program's first-frame trace uses).
#include <windows.h>
// After windows.h, which it needs.
#include <mmsystem.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ui/StartupTrace.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_stall_probe \"window title\" milliseconds\n");
    return 2;
  }
  const unsigned long long watch = std::strtoull(argv[2], nullptr, 10) * 1000;
  timeBeginPeriod(1);
  std::printf("ready\n");
  std::fflush(stdout);
  HWND window = nullptr;
  while (!(window = FindWindowA(nullptr, argv[1]))) Sleep(1);
  struct Answer {
    unsigned long long sent, answered;
  };
  std::vector<Answer> answers;
  answers.reserve(static_cast<size_t>(watch / 1000 + 16));
  const unsigned long long start = ui::StartupTrace::detail::NowUs();
  for (;;) {
    const unsigned long long sent = ui::StartupTrace::detail::NowUs();
    if (sent - start > watch) break;
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &result)) break;
    answers.push_back({sent, ui::StartupTrace::detail::NowUs()});
    Sleep(1);
  }
  timeEndPeriod(1);
  for (const Answer& a : answers) std::printf("%llu %llu\n", a.sent, a.answered);
  return 0;
}
