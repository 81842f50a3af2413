#include "ui/Application.h"

#include <algorithm>
#include <new>

#include "core/SessionEscape.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"
#include "ui/Guarded.h"
#include "ui/MessagePump.h"
#include "ui/StartupTrace.h"

namespace ui {

Application* Application::instance_ = nullptr;

Application::Application() { instance_ = this; }

Application::~Application() {
  DestroyForms();
  if (instance_ == this) instance_ = nullptr;
}

void Application::Realize(const void* global) {
  for (Owned& owned : forms_) {
    if (owned.global != global || !owned.make) continue;
    auto make = std::move(owned.make);
    owned.make = nullptr;
    owned.form = make();  // sets the global
    KeepMainOnTop();
  }
}

void Application::KeepMainOnTop() {
  // Under Wine without a window manager a window made after the main window
  // was shown lies above it on the display, whatever its place among the
  // system's windows, and would cover it once shown. Setting the main
  // window on top again puts it back on top there too.
  Form* main = MainForm();
  HWND hwnd = main ? main->Handle() : nullptr;
  if (!hwnd || !IsWindowVisible(hwnd) || !(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST))
    return;
  const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  SetWindowPos(hwnd, HWND_NOTOPMOST, 0, 0, 0, 0, flags);
  SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, flags);
}

bool Application::MakeNextPutOff() {
  for (Owned& owned : forms_) {
    if (!owned.make) continue;
    Guarded([&] { Realize(owned.global); });
    return true;
  }
  return false;
}

void Application::Run() {
  Guarded([this] {
    if (Form* main = MainForm()) main->Show();
  });
  MSG msg;
  bool painted = false;
  int exitCode = 0;
  for (;;) {
    // Finding nothing to do (no paint pending either) also hands the
    // painted windows to the display under Wine. Then the put-off forms
    // are made, one each time nothing is to do, so that input waits for
    // one form at most.
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      if (!painted) {
        painted = true;
        StartupTrace::Painted();
      }
      if (MakeNextPutOff()) continue;
    }
    if (PumpMessage(true, exitCode) == Pumped::Quit) break;
  }
  DestroyForms();
}

void Application::Terminate() { PostQuitMessage(0); }

void Application::EndSession() {
  RunSessionEscapes([](const std::exception& e) { HandleException(e); });
  DestroyForms();
  // The boxes and handlers below on the stack belong to forms that are gone.
  ExitProcess(0);
}

void Application::ProcessMessages() {
  int exitCode = 0;
  Pumped pumped;
  do {
    pumped = PumpMessage(false, exitCode);
  } while (pumped == Pumped::Message);
  // Left for the loop that runs the program.
  if (pumped == Pumped::Quit) PostQuitMessage(exitCode);
}

void Application::DestroyForms() {
  // Last created first: a form's destruction may still use those before it.
  for (auto it = forms_.rbegin(); it != forms_.rend(); ++it)
    if (it->form) it->form->Destroy();
  while (!forms_.empty()) {
    Owned last = std::move(forms_.back());
    forms_.pop_back();
    last.form.reset();
    last.forget();
  }
}

namespace {

Form* RootForm(HWND hwnd) {
  HWND root = hwnd ? GetAncestor(hwnd, GA_ROOT) : nullptr;
  return dynamic_cast<Form*>(WinControl::FromHandle(root));
}

bool TakesCharacters(HWND hwnd) {
  return hwnd && (SendMessageW(hwnd, WM_GETDLGCODE, 0, 0) & (DLGC_WANTCHARS | DLGC_HASSETSEL));
}

bool IsArrow(WPARAM vk) { return vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN; }

// A control of form (not the form itself) that has no use for the arrows.
bool LeavesArrows(const Form* form, HWND focus) {
  if (!focus || focus == form->Handle() || !IsChild(form->Handle(), focus) ||
      !WinControl::FromHandle(focus))
    return false;
  return !(SendMessageW(focus, WM_GETDLGCODE, 0, 0) & (DLGC_WANTARROWS | DLGC_WANTALLKEYS));
}

}  // namespace

bool Application::PreTranslate(MSG& msg) {
  bool consumed = false;
  // A key that raised is taken: it does not reach the window as well.
  const bool ran = Guarded([&] { consumed = PreTranslateKeys(msg); });
  return consumed || !ran;
}

bool Application::PreTranslateKeys(const MSG& msg) {
  Form* form = RootForm(msg.hwnd);
  if (!form) return false;
  if (msg.message == WM_KEYDOWN && form->ShortcutKey(msg.wParam, KeyboardShift())) return true;
  // Ctrl+Tab too, as the dialog manager takes it.
  if (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB) {
    if (WinControl* next = form->NextTabStop(GetFocus(), GetKeyState(VK_SHIFT) < 0))
      next->FocusFromKeyboard();
    return true;
  }
  // An arrow key that the focused control leaves (a button's) moves the
  // focus to the previous or next control.
  if (msg.message == WM_KEYDOWN && IsArrow(msg.wParam) && LeavesArrows(form, GetFocus())) {
    const bool back = msg.wParam == VK_LEFT || msg.wParam == VK_UP;
    if (WinControl* next = form->NextTabStop(GetFocus(), back)) next->FocusFromKeyboard();
    return true;
  }
  // A character typed with Alt, or where the focused control takes none,
  // may be a control's accelerator.
  if ((msg.message == WM_SYSCHAR && msg.wParam != L' ') ||
      (msg.message == WM_CHAR && !TakesCharacters(GetFocus()) && msg.wParam >= L' ')) {
    if (form->DialogChar(static_cast<wchar_t>(msg.wParam))) return true;
  }
  return false;
}

void Application::HandleException(const std::exception& e) {
  // The library's own text is English; the box speaks German.
  std::string text =
      dynamic_cast<const std::bad_alloc*>(&e) ? "Zu wenig Arbeitsspeicher" : e.what();
  if (!text.empty() && text.back() != '.') text += '.';
  CurrentDialogs().ShowError(text);
}

std::wstring Application::Title() {
  wchar_t path[MAX_PATH * 4];
  DWORD n = GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
  std::wstring name(path, n);
  size_t slash = name.find_last_of(L"\\/");
  if (slash != std::wstring::npos) name = name.substr(slash + 1);
  size_t dot = name.find_last_of(L'.');
  if (dot != std::wstring::npos) name = name.substr(0, dot);
  return name;
}

}  // namespace ui
