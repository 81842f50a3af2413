#pragma once
// The message loop of the start-up baselines, the same as the product's: the
// first time it finds nothing to do, the frame is complete and handed to the
// display, which is the moment the benchmark measures.
#include <windows.h>

#include "ui/StartupTrace.h"

inline int RunMessageLoop() {
  MSG msg;
  bool idle = false;
  for (;;) {
    if (!idle && !PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      idle = true;
      ui::StartupTrace::Painted();
    }
    if (GetMessageW(&msg, nullptr, 0, 0) <= 0) break;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}
