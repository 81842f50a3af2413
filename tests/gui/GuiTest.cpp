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
                             ui::AnsiText& text) {
  inputsAsked.push_back({caption, prompt, text.bytes()});
  if (inputAnswers.empty()) {
    ADD_FAILURE() << "unexpected input box " << caption;
    return false;
  }
  std::optional<std::string> answer = inputAnswers.front();
  inputAnswers.pop_front();
  if (!answer) return false;
  text = ui::AnsiText(*answer);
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
  // Only what is waiting to be painted is painted: a control that forgot to
  // mark itself for repainting shows its old pixels here, as on screen.
  Pump();
  RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  ui::WindowDc dc(hwnd);
  return GetPixel(dc.get(), x, y) & 0xFFFFFF;
}

namespace {

// A control's top-left corner in its form's client area: the bounds of it
// and of each container up to the form, which are relative to the parent.
POINT InForm(const ui::Control& c) {
  POINT at{c.Left(), c.Top()};
  for (const ui::Container* p = c.Parent(); p && p->Parent(); p = p->Parent()) {
    at.x += p->Left();
    at.y += p->Top();
  }
  return at;
}

const ui::WinControl& FormOf(const ui::Control& c) {
  const ui::Control* top = &c;
  while (top->Parent()) top = top->Parent();
  return dynamic_cast<const ui::WinControl&>(*top);
}

// The innermost visible window of the form at a point of its client area,
// as the system finds it.
HWND WindowAt(HWND form, POINT pt) {
  HWND at = form;
  for (;;) {
    HWND child = ChildWindowFromPointEx(at, pt, CWP_SKIPINVISIBLE);
    if (!child || child == at) return at;
    MapWindowPoints(at, child, &pt, 1);
    at = child;
  }
}

}  // namespace

HWND SurfaceOf(const ui::Control& c) {
  auto* w = dynamic_cast<const ui::WinControl*>(&c);
  if (w && w->Handle()) return w->Handle();
  const POINT at = InForm(c);
  return WindowAt(FormOf(c).Handle(), {at.x + c.Width() / 2, at.y + c.Height() / 2});
}

POINT OriginOf(const ui::Control& c) {
  auto* w = dynamic_cast<const ui::WinControl*>(&c);
  if (w && w->Handle()) return {0, 0};
  POINT at = InForm(c);
  MapWindowPoints(FormOf(c).Handle(), SurfaceOf(c), &at, 1);
  return at;
}

POINT CenterOf(const ui::Control& c) {
  const POINT at = OriginOf(c);
  return {at.x + c.Width() / 2, at.y + c.Height() / 2};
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
