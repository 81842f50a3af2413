// The baseline of the start-up benchmark: one top-level window with a title,
// shown, and a message loop; nothing else. Its window has the main window's
// styles and size so that both ask Wine for the same kind of X window.
#include <windows.h>

#include "FirstIdleLoop.h"
#include "ui/StartupTrace.h"

namespace {

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  ui::StartupTrace::Mark("WinMain");
  WNDCLASSW wc{};
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = L"BareWindow";
  if (!RegisterClassW(&wc)) return 1;

  const DWORD style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  RECT bounds{50, 161, 50 + 187, 161 + 492};
  AdjustWindowRectEx(&bounds, style, FALSE, WS_EX_TOPMOST);
  HWND window = CreateWindowExW(WS_EX_TOPMOST, wc.lpszClassName, L"Bare window", style, bounds.left,
                                bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
                                nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  ShowWindow(window, show);
  UpdateWindow(window);

  return RunMessageLoop();
}
