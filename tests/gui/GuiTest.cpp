#include "GuiTest.h"

#include "ui/Handles.h"

namespace gui {

void FakeDialogs::ShowMessage(const std::string& text) {
  messages.push_back(text);
  if (!boxesExpected_) ADD_FAILURE() << "unexpected message box \"" << text << "\"";
}

void FakeDialogs::ShowError(const std::string& text) {
  errors.push_back(text);
  if (!boxesExpected_) ADD_FAILURE() << "unexpected error box \"" << text << "\"";
}

bool FakeDialogs::ExecuteColorDialog(HWND, TColor& color) {
  colorDialogOpenedWith.push_back(color);
  if (colorAnswers.empty()) {
    ADD_FAILURE() << "unexpected color dialog";
    return false;
  }
  std::optional<TColor> answer = colorAnswers.front();
  colorAnswers.pop_front();
  if (!answer) return false;
  color = *answer;
  return true;
}

bool FakeDialogs::InputQuery(const std::string& caption, const std::string& prompt,
                             std::string& text) {
  inputsAsked.push_back({caption, prompt, text});
  if (inputAnswers.empty()) {
    ADD_FAILURE() << "unexpected input box " << caption;
    return false;
  }
  std::optional<std::string> answer = inputAnswers.front();
  inputAnswers.pop_front();
  if (!answer) return false;
  text = *answer;
  return true;
}

FakeDialogs& Fakes() {
  static FakeDialogs fakes;
  return fakes;
}

void ResetFakesEachTest::OnTestStart(const ::testing::TestInfo&) { Fakes() = FakeDialogs(); }

void Pump() {
  if (ui::Application::Instance()) ui::Application::Instance()->ProcessMessages();
}

void ClickAt(HWND hwnd, int x, int y, WPARAM keys) {
  MouseDownAt(hwnd, x, y, WM_LBUTTONDOWN, keys | MK_LBUTTON);
  SendMessageW(hwnd, WM_LBUTTONUP, keys, MAKELPARAM(x, y));
  Pump();
}

void MouseDownAt(HWND hwnd, int x, int y, UINT message, WPARAM keys) {
  SendMessageW(hwnd, WM_MOUSEMOVE, keys & ~(MK_LBUTTON | MK_RBUTTON | MK_MBUTTON),
               MAKELPARAM(x, y));
  SendMessageW(hwnd, message, keys, MAKELPARAM(x, y));
}

void MouseMoveTo(HWND hwnd, int x, int y, WPARAM keys) {
  SendMessageW(hwnd, WM_MOUSEMOVE, keys, MAKELPARAM(x, y));
}

namespace {

void Deliver(MSG msg) {
  if (!ui::Application::Instance()->PreTranslate(msg)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

}  // namespace

void PressKey(HWND hwnd, WPARAM vk) {
  Deliver({hwnd, WM_KEYDOWN, vk, 1, 0, {}});
  Pump();
  Deliver({hwnd, WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001), 0, {}});
  Pump();
}

void TypeText(HWND hwnd, const std::wstring& text) {
  for (wchar_t ch : text) {
    Deliver({hwnd, WM_CHAR, static_cast<WPARAM>(ch), 1, 0, {}});
    Pump();
  }
}

void AltKey(HWND hwnd, wchar_t ch) {
  Deliver({hwnd, WM_SYSCHAR, static_cast<WPARAM>(ch), static_cast<LPARAM>(0x20000001), 0, {}});
  Pump();
}

TColor PixelAt(HWND hwnd, int x, int y) {
  RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  Pump();
  ui::WindowDc dc(hwnd);
  return GetPixel(dc.get(), x, y) & 0xFFFFFF;
}

POINT CenterOf(const ui::Control& c) {
  RECT r = c.BoundsRect();
  if (!dynamic_cast<const ui::WinControl*>(&c)) c.DrawnIn(&r);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

HWND SurfaceOf(const ui::Control& c) { return c.DrawnIn(nullptr); }

POINT OriginOf(const ui::Control& c) {
  RECT r;
  c.DrawnIn(&r);
  return {r.left, r.top};
}

namespace {

RECT openedMenu;

// Runs in the menu's own loop: notes where the menu window is, then closes it.
void CALLBACK NoteAndCloseMenu(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  if (HWND menu = FindWindowW(L"#32768", nullptr)) GetWindowRect(menu, &openedMenu);
  EndMenu();
}

}  // namespace

RECT KeyboardMenuOf(HWND hwnd) {
  openedMenu = RECT{};
  const UINT_PTR timer = SetTimer(nullptr, 0, 100, &NoteAndCloseMenu);
  SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(-1, -1));
  KillTimer(nullptr, timer);
  Pump();
  return openedMenu;
}

}  // namespace gui
