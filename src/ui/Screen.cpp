#include "ui/Screen.h"

#include <map>

#include "core/Seam.h"
#include "ui/Handles.h"

namespace ui {

namespace {
// Made on first use, so it is ready however early a caller needs it.
std::map<int, HCURSOR>& Cursors() {
  static std::map<int, HCURSOR> table;
  return table;
}
}  // namespace

namespace {

class TheSystemsDisplay : public Display {
 public:
  int Width() override { return GetSystemMetrics(SM_CXSCREEN); }
  int Height() override { return GetSystemMetrics(SM_CYSCREEN); }
  int Dpi() override {
    WindowDc dc(nullptr);
    return GetDeviceCaps(dc.get(), LOGPIXELSY);
  }
  int WindowDpi(HWND window) override { return Screen::FrameDpi(window); }
};

Display& CurrentDisplay() { return seam::Current(SystemDisplay()); }

}  // namespace

Display& SystemDisplay() {
  static TheSystemsDisplay system;
  return system;
}

int Screen::Width() { return CurrentDisplay().Width(); }
int Screen::Height() { return CurrentDisplay().Height(); }
int Screen::Dpi() { return CurrentDisplay().Dpi(); }

namespace {

// Calls of user32 that older systems lack, looked up where they are.
template <typename F>
F User32Call(const char* name) {
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  return user32 ? reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(user32, name)))
                : nullptr;
}

}  // namespace

int Screen::FrameDpi(HWND window) {
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  static const auto forWindow = User32Call<GetDpiForWindowFn>("GetDpiForWindow");
  if (forWindow && window)
    if (const UINT dpi = forWindow(window)) return static_cast<int>(dpi);
  WindowDc dc(nullptr);
  return GetDeviceCaps(dc.get(), LOGPIXELSY);
}

int Screen::WindowDpi(HWND window) { return CurrentDisplay().WindowDpi(window); }

void Screen::AdjustForDpi(RECT& r, DWORD style, DWORD exStyle, int dpi) {
  using AdjustFn = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
  static const auto forDpi = User32Call<AdjustFn>("AdjustWindowRectExForDpi");
  if (!forDpi || !forDpi(&r, style, FALSE, exStyle, static_cast<UINT>(dpi)))
    AdjustWindowRectEx(&r, style, FALSE, exStyle);
}

void Screen::SetCursor(int slot, HCURSOR cursor) { Cursors()[slot] = cursor; }

HCURSOR Screen::Cursor(int slot) {
  auto it = Cursors().find(slot);
  return it == Cursors().end() ? LoadCursorW(nullptr, IDC_ARROW) : it->second;
}

}  // namespace ui
