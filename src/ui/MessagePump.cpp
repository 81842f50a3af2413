#include "ui/MessagePump.h"

#include "ui/Application.h"

namespace ui {

Pumped PumpMessage(bool wait, int& exitCode) {
  MSG msg{};
  if (wait) {
    if (GetMessageW(&msg, nullptr, 0, 0) <= 0) {
      exitCode = static_cast<int>(msg.wParam);
      return Pumped::Quit;
    }
  } else {
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return Pumped::Nothing;
    if (msg.message == WM_QUIT) {
      exitCode = static_cast<int>(msg.wParam);
      return Pumped::Quit;
    }
  }
  Application* app = Application::Instance();
  if (!app || !app->PreTranslate(msg)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return Pumped::Message;
}

}  // namespace ui
