#include "ui/Form.h"

#include <windowsx.h>

#include "core/Finally.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/Guarded.h"
#include "ui/MessagePump.h"
#include "ui/ModalScope.h"
#include "ui/Screen.h"
#include "ui/StartupTrace.h"

namespace ui {

// ---- Form -----------------------------------------------------------------

int DpiOf(const Form* form) { return form ? form->Dpi() : kLayoutDpi; }

namespace {

[[noreturn]] void FailLayoutResource(const std::string& name, const char* what) {
  const DWORD error = GetLastError();
  throw std::runtime_error("Die Fensterbeschreibung " + name + " " + what + " (Fehler " +
                           std::to_string(error) + ")");
}

// The layout built into the exe. A step the system refuses fails here, with
// its error, rather than as an empty or unreadable layout further on.
std::string LayoutResourceText(const std::string& name) {
  HMODULE module = GetModuleHandleW(nullptr);
  std::wstring wname = Widen(name);
  HRSRC res = FindResourceW(module, wname.c_str(), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
  if (!res) FailLayoutResource(name, "fehlt");
  HGLOBAL data = LoadResource(module, res);
  if (!data) FailLayoutResource(name, "kann nicht geladen werden");
  const DWORD size = SizeofResource(module, res);
  if (!size) FailLayoutResource(name, "ist leer");
  const void* bytes = LockResource(data);
  if (!bytes) FailLayoutResource(name, "kann nicht gelesen werden");
  return std::string(static_cast<const char*>(bytes), size);
}

}  // namespace

Form::~Form() = default;

void Form::CreateFromLayout(HWND owner) {
  CreateFromText(LayoutResourceText(layoutResource_), owner);
}

void Form::CreateFromText(const std::string& layoutText, HWND owner) {
  LayoutBuilder::Build(*this, layoutText, layoutResource_, owner);
  if (OnCreate) {
    // An error here ends the creation handler only; the form still exists.
    Guarded([this] { OnCreate(*this); });
  }
}

Form::Form(std::string layoutResource) : layoutResource_(std::move(layoutResource)) {
  form_ = this;
  font_.color = clWindowText;
}

// The pointer leads into handlers_ and is good as long as that entry stays in the map.
const HandlerRef* Form::FindHandler(const std::string& name) const {
  auto it = handlers_.find(name);
  return it == handlers_.end() ? nullptr : &it->second;
}

// The form's own name is compared first and so wins over a component of the same name; among the
// components the first match counts.
Component* Form::FindComponent(const std::string& name) const {
  if (name == Name) return const_cast<Form*>(this);
  for (const auto& c : components_)
    if (c->Name == name) return c.get();
  return nullptr;
}

bool Form::LoadProperty(const LayoutProperty& p, LoadContext& ctx) {
  if (p.name == "Caption") {
    caption_ = Widen(ctx.Text(p));
  } else if (p.name == "Bounds") {
    auto v = ctx.Ints(p, 4);
    designWindow_ = {v[0], v[1], v[2], v[3]};
    clientSized_ = false;
  } else if (p.name == "ClientBounds") {
    auto v = ctx.Ints(p, 4);
    designWindow_ = {v[0], v[1], v[2], v[3]};
    clientSized_ = true;
  } else if (p.name == "BorderStyle") {
    border_ = ctx.Choice<BorderStyle>(p, {{"single", BorderStyle::Single},
                                          {"none", BorderStyle::None},
                                          {"sizeable", BorderStyle::Sizeable},
                                          {"dialog", BorderStyle::Dialog}});
  } else if (p.name == "BorderIcons") {
    minimizeBox_ = maximizeBox_ = false;
    for (const std::string& icon : SplitList(p.value)) {
      if (icon == "minimize")
        minimizeBox_ = true;
      else if (icon == "maximize")
        maximizeBox_ = true;
      else if (icon != "system")
        ctx.Fail(p, "unknown border icon " + icon);
    }
  } else if (p.name == "StayOnTop") {
    stayOnTop_ = ctx.Bool(p);
  } else if (p.name == "WindowState") {
    maximized_ = ctx.Choice<bool>(p, {{"normal", false}, {"maximized", true}});
  } else if (p.name == "OnCreate") {
    ctx.Bind(p, OnCreate);
  } else if (p.name == "OnShow") {
    ctx.Bind(p, OnShow);
  } else if (p.name == "OnDestroy") {
    ctx.Bind(p, OnDestroy);
  } else if (p.name == "OnPaint") {
    ctx.Bind(p, OnPaint);
  } else if (p.name == "OnMouseDown") {
    ctx.Bind(p, OnMouseDown);
  } else if (p.name == "OnMouseMove") {
    ctx.Bind(p, OnMouseMove);
  } else if (p.name == "Visible" || p.name == "Align" || p.name == "TabOrder") {
    ctx.Fail(p, "not a property of a form");
  } else {
    return WinControl::LoadProperty(p, ctx);
  }
  return true;
}

WindowParams Form::Describe() const {
  DWORD style = WS_CLIPCHILDREN;
  switch (border_) {
    case BorderStyle::None:
      style |= WS_POPUP;
      break;
    case BorderStyle::Single:
      style |= WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
      break;
    case BorderStyle::Sizeable:
      style |= WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
      break;
    case BorderStyle::Dialog:
      // What a dialog template with DS_MODALFRAME makes: window managers
      // take such a window for a dialog of its owner and activate it with
      // it.
      style |= WS_POPUP | WS_CAPTION | WS_SYSMENU;
      break;
  }
  if (border_ != BorderStyle::None && border_ != BorderStyle::Dialog) {
    if (minimizeBox_) style |= WS_MINIMIZEBOX;
    if (maximizeBox_) style |= WS_MAXIMIZEBOX;
  }
  const DWORD exStyle = WS_EX_CONTROLPARENT | (stayOnTop_ ? WS_EX_TOPMOST : 0) |
                        (border_ == BorderStyle::Dialog ? WS_EX_DLGMODALFRAME : 0);
  // Position in screen pixels; the size is scaled from layout units.
  RECT outer{0, 0, Scale(designWindow_.right), Scale(designWindow_.bottom)};
  if (clientSized_) AdjustWindowRectEx(&outer, style, FALSE, exStyle);
  OffsetRect(&outer, designWindow_.left - outer.left, designWindow_.top - outer.top);
  return {nullptr, style, exStyle, caption_, outer};
}

void Form::HandleCreated() {
  // A window takes the resolution of the monitor it is made on, which may
  // not be the screen's: laid out for it before its children are made, and
  // framed for it.
  const int own = Screen::WindowDpi(Handle());
  if (own != dpi_) {
    dpi_ = own;
    for (auto& c : components_)
      if (auto* control = dynamic_cast<Control*>(c.get())) control->DpiChanged();
    FontChanged();
  }
  {
    const WindowParams params = Describe();
    RECT outer{0, 0, Scale(designWindow_.right), Scale(designWindow_.bottom)};
    if (clientSized_)
      Screen::AdjustForDpi(outer, params.style, params.exStyle, Screen::FrameDpi(Handle()));
    RECT now;
    GetWindowRect(Handle(), &now);
    const int w = outer.right - outer.left, h = outer.bottom - outer.top;
    if (now.right - now.left != w || now.bottom - now.top != h)
      SetWindowPos(Handle(), nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (clientSized_) FitClientArea();
  GetWindowRect(Handle(), &rect_);
  visible_ = false;
}

void Form::FitClientArea() {
  // The frame a window really gets can be another than the one the system
  // computes for its resolution (Wine, after the resolution changed within a
  // session, frames a window of the old resolution for the new one): the
  // client area is what the layout holds, whatever the frame took.
  RECT client, outer;
  GetClientRect(Handle(), &client);
  GetWindowRect(Handle(), &outer);
  const int dw = Scale(designWindow_.right) - client.right;
  const int dh = Scale(designWindow_.bottom) - client.bottom;
  if (dw != 0 || dh != 0)
    SetWindowPos(Handle(), nullptr, 0, 0, outer.right - outer.left + dw,
                 outer.bottom - outer.top + dh, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::string Form::Caption() const { return Narrow(caption_); }

// The text is kept even without a window; Describe hands it over when one is created.
void Form::SetCaption(const std::string& utf8) {
  caption_ = Widen(utf8);
  if (Handle()) SetWindowTextW(Handle(), caption_.c_str());
}

void Form::SetWindowBounds(int left, int top, int width, int height) {
  if (Handle())
    SetWindowPos(Handle(), nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT Form::WindowRect() const {
  RECT r{0, 0, 0, 0};
  if (Handle()) GetWindowRect(Handle(), &r);
  return r;
}

void Form::ShowWindowNow() {
  ShowWindow(Handle(), maximized_ ? SW_SHOWMAXIMIZED : SW_SHOW);
  visible_ = true;
}

void Form::Show() {
  if (!Handle()) return;
  // A window that shows already stays as it is, behind the active one too.
  if (IsWindowVisible(Handle())) return;
  if (OnShow) OnShow(*this);
  StartupTrace::Mark("show handler");
  ShowWindowNow();
  StartupTrace::Mark("shown");
  SetForegroundWindow(Handle());
}

void Form::Hide() {
  if (Handle()) ShowWindow(Handle(), SW_HIDE);
  visible_ = false;
}

void Form::Close() {
  // Tested first, so a main form that is shown modally ends only that showing and not the program.
  if (modal_) {
    ModalResult = mrCancel;
  } else if (Application::Instance() && Application::Instance()->MainForm() == this) {
    Application::Instance()->Terminate();
  } else {
    Hide();
  }
}

int Form::ShowModal() {
  {
    // Every other window of ours takes no input while this one is open.
    ModalScope modal(*this);
    ModalResult = mrNone;
    Show();
    ::SetFocus(Handle());
    int exitCode = 0;
    while (ModalResult == mrNone) {
      if (PumpMessage(true, exitCode) == Pumped::Quit) {
        // Left for the loop that runs the program, as the system's own
        // modal loops leave it.
        PostQuitMessage(exitCode);
        break;
      }
    }
  }
  return ModalResult;
}

void Form::FocusForm() {
  if (!Handle()) return;
  SetForegroundWindow(Handle());
  // A control of the form that has the focus keeps it.
  if (HWND focus = GetFocus(); focus && IsChild(Handle(), focus)) return;
  if (lastFocus_ && IsWindow(lastFocus_) && IsChild(Handle(), lastFocus_))
    ::SetFocus(lastFocus_);
  else
    ::SetFocus(Handle());
}

void Form::ChangeDpi(int dpi, const RECT& bounds) {
  if (dpi <= 0) return;
  // Set before the controls are told, so that Dpi() already gives the new value in their
  // DpiChanged.
  dpi_ = dpi;
  for (auto& c : components_)
    if (auto* control = dynamic_cast<Control*>(c.get())) control->DpiChanged();
  FontChanged();
  if (Handle())
    SetWindowPos(Handle(), nullptr, bounds.left, bounds.top, bounds.right - bounds.left,
                 bounds.bottom - bounds.top, SWP_NOZORDER | SWP_NOACTIVATE);
  // Also when the size stayed: the children's places are scaled anew.
  Realign();
  if (Handle())
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void Form::FocusArrived(WinControl& control) {
  // Where the focus goes back to when the form is activated or focused.
  lastFocus_ = control.Handle();
  auto* focused = dynamic_cast<Button*>(&control);
  std::vector<Button*> buttons;
  Button* fallback = nullptr;
  for (const auto& c : components_)
    if (auto* b = dynamic_cast<Button*>(c.get())) {
      buttons.push_back(b);
      if (b->Default && !fallback) fallback = b;
    }
  Button* shown = focused ? focused : fallback;
  // Off first, so that two never show it at once.
  for (Button* b : buttons)
    if (b != shown) b->ShowAsDefault(false);
  if (shown) shown->ShowAsDefault(true);
}

void Form::SystemLookChanged(UINT msg, WPARAM wp, LPARAM lp) {
  SystemColorsChanged();
  for (auto& c : components_) {
    auto* container = dynamic_cast<Container*>(c.get());
    if (container) container->SystemColorsChanged();
    // Only top-level windows hear of it; the system's controls among the
    // children (the tab control...) keep colors of their own.
    auto* w = dynamic_cast<WinControl*>(c.get());
    if (w && w->Handle() && msg == WM_SYSCOLORCHANGE) SendMessageW(w->Handle(), msg, wp, lp);
  }
  if (Handle())
    RedrawWindow(Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void Form::SetCursor(HCURSOR cursor) { cursor_ = cursor; }

void Form::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  if (OnDestroy) Guarded([this] { OnDestroy(*this); });
  DestroyHandle();
}

void Form::PaintBackground(HDC dc, const RECT& client) {
  WinControl::PaintBackground(dc, client);
  if (OnPaint) {
    paintDc_ = dc;
    // Clears the context even when OnPaint throws; it is only lent for this call.
    Finally done([this] { paintDc_ = nullptr; });
    OnPaint(*this);
  }
}

LRESULT Form::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CLOSE:
      Close();
      return 0;
    case WM_ACTIVATE:
      // The focused control comes back with the activation, as in a dialog
      // (FocusArrived keeps it).
      if (LOWORD(wp) != WA_INACTIVE && !HIWORD(wp)) {
        HWND target = lastFocus_;
        if (!target || !IsWindow(target) || !IsChild(Handle(), target)) {
          WinControl* first = NextTabStop(nullptr, false);
          target = first ? first->Handle() : nullptr;
        }
        ::SetFocus(target ? target : Handle());
      }
      return 0;
    case WM_SETFOCUS:
      return 0;
    case WM_SETCURSOR:
      if (cursor_ && LOWORD(lp) == HTCLIENT && reinterpret_cast<HWND>(wp) == Handle()) {
        ::SetCursor(cursor_);
        return TRUE;
      }
      break;
    case WM_WINDOWPOSCHANGED:
      GetWindowRect(Handle(), &rect_);
      break;
    case WM_GETMINMAXINFO:
      // A window of fixed size is as small as its layout, even where the
      // system's smallest window is wider (Wine gives a window of the
      // session's first resolution the smallest size of the new one).
      if (border_ == BorderStyle::Single) {
        reinterpret_cast<MINMAXINFO*>(lp)->ptMinTrackSize = {1, 1};
        return 0;
      }
      break;
    case WM_SYSCOLORCHANGE:
    case WM_THEMECHANGED:
    case WM_SETTINGCHANGE:
      // High contrast switched on, a new theme: every window of the form
      // shows the new colors at once, as standard windows do.
      SystemLookChanged(msg, wp, lp);
      break;
    case WM_GETDPISCALEDSIZE:
      // Asked before WM_DPICHANGED: the size of the window at the new
      // resolution, so that the suggested rectangle holds the layout's client
      // area there (a window scaled in a line would not: the frame does not).
      if (clientSized_ && wp > 0) {
        const int dpi = static_cast<int>(wp);
        const WindowParams params = Describe();
        RECT outer{0, 0, ScaleUnits(designWindow_.right, dpi),
                   ScaleUnits(designWindow_.bottom, dpi)};
        Screen::AdjustForDpi(outer, params.style, params.exStyle, dpi);
        *reinterpret_cast<SIZE*>(lp) = {outer.right - outer.left, outer.bottom - outer.top};
        return TRUE;
      }
      break;
    case WM_DPICHANGED:
      // Moved to a monitor of another resolution: the system suggests the
      // window's new place and size.
      ChangeDpi(HIWORD(wp), *reinterpret_cast<const RECT*>(lp));
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (OnKeyDown) {
        uint16_t key = static_cast<uint16_t>(wp);
        OnKeyDown(*this, key, KeyboardShift());
        if (key == 0) return 0;
      }
      break;
    case WM_MOUSEMOVE:
      if (!graphics_.RouteMouse(msg, wp, lp) && OnMouseMove)
        OnMouseMove(*this, ShiftFromKeys(wp), GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      if (!graphics_.RouteMouse(msg, wp, lp) && OnMouseDown) {
        MouseButton b = (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK)   ? MouseButton::Left
                        : (msg == WM_RBUTTONDOWN || msg == WM_RBUTTONDBLCLK) ? MouseButton::Right
                                                                             : MouseButton::Middle;
        ShiftState s = ShiftFromKeys(wp);
        if (msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK)
          s |= ssDouble;
        OnMouseDown(*this, b, s, GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
      }
      return 0;
    default:
      break;
  }
  return WinControl::HandleMessage(msg, wp, lp);
}

AccessibleDescription Form::AccessibleSelf(bool withTexts) const {
  AccessibleDescription d;
  d.role = AccRole::Client;
  if (withTexts) d.name = Caption();
  return d;
}

}  // namespace ui
