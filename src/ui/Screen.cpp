#include "ui/Screen.h"

#include <map>

#include "core/Seam.h"
#include "ui/Handles.h"

namespace ui {

namespace {
std::map<int, HCURSOR>& Cursors() {
  static std::map<int, HCURSOR> table;
  return table;
}
}  // namespace

int Screen::Width() { return GetSystemMetrics(SM_CXSCREEN); }
int Screen::Height() { return GetSystemMetrics(SM_CYSCREEN); }

namespace {

class SystemDpi : public Resolution {
 public:
  int ScreenDpi() override {
    WindowDc dc(nullptr);
    return GetDeviceCaps(dc.get(), LOGPIXELSY);
  }
  int WindowDpi(HWND window) override { return Screen::FrameDpi(window); }
};

}  // namespace

Resolution& SystemResolution() {
  static SystemDpi system;
  return system;
}

int Screen::Dpi() { return seam::Current(SystemResolution()).ScreenDpi(); }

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

int Screen::WindowDpi(HWND window) { return seam::Current(SystemResolution()).WindowDpi(window); }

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
