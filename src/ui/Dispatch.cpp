// How a message reaches a control, in one place.
//
// The window map: each window of ours is found from its HWND in a table
// (Attach at creation, Detach at WM_NCDESTROY).
// Windows of our own class (containers, forms) run WindowProc; windows of a
// system class (BUTTON, EDIT...) are subclassed and run SubclassProc. Both
// find the object and call Dispatch, the one noexcept boundary: it calls the
// virtual HandleMessage and hands any exception to the application.
// WinControl::HandleMessage reflects notifications (WM_COMMAND, WM_NOTIFY,
// WM_DRAWITEM, WM_MEASUREITEM, WM_CTLCOLOR*, scrolling) to the child that sent
// them (HandleReflected), opens popup menus, and in our own windows paints
// and routes mouse input to the windowless children (GraphicHost); anything
// left goes to DefaultHandler. A control overrides HandleMessage for its own
// messages and calls the base for the rest. Every window answers a screen
// reader's WM_GETOBJECT (ui/AccessibleObject.h).
//
// Creation (CreateHandle) is here too, as it is where a window becomes ours.
#include <windowsx.h>

#include <algorithm>
#include <unordered_map>

#include "ui/AccessibleObject.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/PopupMenu.h"
#include "ui/WinControl.h"

namespace ui {

namespace {

// Where a menu asked for from the keyboard opens: at the middle of the spot
// of the focused control (from, the window the keys went to), within what
// shows of it, and on the screen.
POINT KeyboardMenuPoint(HWND window, HWND from) {
  const HWND at = from && (from == window || IsChild(window, from)) ? from : window;
  RECT client{0, 0, 0, 0};
  GetClientRect(at, &client);
  const WinControl* control = WinControl::FromHandle(at);
  RECT spot = control ? control->KeyboardMenuSpot() : client;
  if (!IntersectRect(&spot, &spot, &client)) spot = client;
  POINT p{(spot.left + spot.right) / 2, (spot.top + spot.bottom) / 2};
  ClientToScreen(at, &p);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (GetMonitorInfoW(MonitorFromPoint(p, MONITOR_DEFAULTTONEAREST), &monitor)) {
    const RECT& m = monitor.rcMonitor;
    p.x = std::max(m.left, std::min(p.x, m.right - 1));
    p.y = std::max(m.top, std::min(p.y, m.bottom - 1));
  }
  return p;
}

// Window to object. A table of our own: window properties cost a server
// round trip under Wine on every message, and GWLP_USERDATA of a window
// that is not ours (a common dialog) could hold anything.
std::unordered_map<HWND, WinControl*>& Objects() {
  static std::unordered_map<HWND, WinControl*> objects;
  return objects;
}
void Attach(HWND hwnd, WinControl* object) { Objects()[hwnd] = object; }
void Detach(HWND hwnd) { Objects().erase(hwnd); }

// Child IDs start clear of the dialog command IDs (IDOK, IDCANCEL...).
constexpr int kFirstControlId = 100;
}  // namespace

WinControl* WinControl::FromHandle(HWND hwnd) {
  if (!hwnd) return nullptr;
  auto it = Objects().find(hwnd);
  return it == Objects().end() ? nullptr : it->second;
}

const wchar_t* WinControl::ContainerClass() {
  static const wchar_t* name = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &WinControl::WindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hIcon = LoadIconW(GetModuleHandleW(nullptr), L"MAINICON");
    wc.lpszClassName = L"DabnHue.Window";
    RegisterClassExW(&wc);
    return wc.lpszClassName;
  }();
  return name;
}

WindowParams WinControl::Describe() const {
  return {nullptr, WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, L""};
}

WindowParams WinControl::CreationParams() const {
  WindowParams params = Describe();
  if (!TopLevel()) {
    params.style |= WS_CHILD | WS_CLIPSIBLINGS;
    if (visible_) params.style |= WS_VISIBLE;
    if (!enabled_) params.style |= WS_DISABLED;
  }
  return params;
}

void WinControl::CreateHandle(HWND parentWindow) {
  const WindowParams params = CreationParams();
  const bool child = (params.style & WS_CHILD) != 0;
  const bool ours = !params.className;
  const RECT& place = child ? rect_ : params.bounds;
  const int x = place.left, y = place.top;
  const int w = place.right - place.left, h = place.bottom - place.top;
  // A child's menu handle is its ID.
  HMENU id = child ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId_)) : nullptr;
  HWND hwnd = CreateWindowExW(params.exStyle, ours ? ContainerClass() : params.className,
                              params.text.c_str(), params.style, x, y, w, h, parentWindow, id,
                              GetModuleHandleW(nullptr), ours ? this : nullptr);
  if (!hwnd)
    throw std::runtime_error("Das Fenster kann nicht erstellt werden (Fehler " +
                             std::to_string(GetLastError()) + ")");
  if (!ours) {
    // A class of the system's (BUTTON, EDIT...): subclassed, so that its
    // messages reach HandleMessage too.
    window_.reset(hwnd);
    Attach(hwnd, this);
    original_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc)));
  }
  SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle()), FALSE);
  HandleCreated();
  if (!children_.empty()) CreateChildHandles();
}

void WinControl::CreateChildHandles() {
  Realign();
  // Stacked as graphic children are painted: a later one in the layout lies
  // over an earlier one. The tab order is separate (TabStops).
  int nextId = kFirstControlId;
  for (Control* c : children_) {
    auto* w = dynamic_cast<WinControl*>(c);
    if (!w) continue;
    w->controlId_ = nextId++;
    w->CreateHandle(Handle());
    if (w->Handle())
      SetWindowPos(w->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

bool WinControl::HandleReflected(UINT, WPARAM, LPARAM, LRESULT&) { return false; }

WinControl* WinControl::ChildById(int id) const {
  for (Control* c : children_) {
    auto* w = dynamic_cast<WinControl*>(c);
    if (w && w->controlId_ == id) return w;
  }
  return nullptr;
}

LRESULT WinControl::DefaultHandler(UINT msg, WPARAM wp, LPARAM lp) {
  return original_ ? CallWindowProcW(original_, Handle(), msg, wp, lp)
                   : DefWindowProcW(Handle(), msg, wp, lp);
}

LRESULT WinControl::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSCROLLBAR:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM: {
      // Notifications come to the parent; the child that sent them acts.
      if (WinControl* child = FromHandle(reinterpret_cast<HWND>(lp))) {
        LRESULT result = 0;
        if (child->HandleReflected(msg, wp, lp, result)) return result;
      }
      break;
    }
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_NOTIFY: {
      WinControl* child = nullptr;
      if (msg == WM_DRAWITEM) child = FromHandle(reinterpret_cast<DRAWITEMSTRUCT*>(lp)->hwndItem);
      if (msg == WM_NOTIFY) child = FromHandle(reinterpret_cast<NMHDR*>(lp)->hwndFrom);
      // Measuring comes while the child's window is being made, before it
      // is ours: found by its ID.
      if (msg == WM_MEASUREITEM)
        child = ChildById(static_cast<int>(reinterpret_cast<MEASUREITEMSTRUCT*>(lp)->CtlID));
      if (child) {
        LRESULT result = 0;
        if (child->HandleReflected(msg, wp, lp, result)) return result;
      }
      break;
    }
    case WM_SETFOCUS:
      if (form_ && form_ != this) form_->FocusArrived(*this);
      break;
    case WM_GETOBJECT:
      if (LRESULT object = AnswerGetObject(*this, wp, lp)) return object;
      break;
    case kAccessibleActionMessage:
      RunAccessibleAction(*this, wp);
      return 0;
    case WM_CONTEXTMENU: {
      POINT screen{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      // From the keyboard (Shift+F10, the menu key): no point, and no child
      // without a window has the focus.
      const bool fromKeys = screen.x == -1 && screen.y == -1;
      POINT client = screen;
      ScreenToClient(Handle(), &client);
      PopupMenu* menu = nullptr;
      // The innermost control's menu, else its containers' up to this window's.
      for (const Control* c = fromKeys ? nullptr : WindowlessAt(client); c && c != this && !menu;
           c = c->Parent())
        menu = c->GetPopupMenu();
      if (!menu) menu = popup_;
      if (!menu && fromKeys) menu = keyboardMenu_;
      if (menu) {
        if (fromKeys) {
          // A child passes the message up with itself as the sender: the
          // focused control is where the keys were.
          HWND focus = GetFocus();
          if (!focus || (focus != Handle() && !IsChild(Handle(), focus)))
            focus = reinterpret_cast<HWND>(wp);
          screen = KeyboardMenuPoint(Handle(), focus);
        }
        menu->Popup(screen.x, screen.y, Handle());
        return 0;
      }
      break;
    }
    default:
      break;
  }
  if (!original_) {
    // Our own container windows.
    switch (msg) {
      case WM_PAINT:
        PaintWindow();
        return 0;
      case WM_ERASEBKGND:
        return 1;
      case WM_MOUSEMOVE:
      case WM_MOUSELEAVE:
      case WM_LBUTTONDOWN:
      case WM_LBUTTONUP:
      case WM_LBUTTONDBLCLK:
      case WM_RBUTTONDOWN:
      case WM_RBUTTONDBLCLK:
      case WM_MBUTTONDOWN:
      case WM_MBUTTONUP:
      case WM_MBUTTONDBLCLK:
        if (graphics_.RouteMouse(msg, wp, lp)) return 0;
        break;
      case WM_RBUTTONUP:
        // Also over a graphic child, the default handling still sends
        // WM_CONTEXTMENU, which opens the child's or the window's popup menu.
        graphics_.RouteMouse(msg, wp, lp);
        break;
      case WM_CAPTURECHANGED:
        graphics_.CaptureLost();
        break;
      case WM_SIZE:
        Realign();
        break;
      default:
        break;
    }
  }
  return DefaultHandler(msg, wp, lp);
}

LRESULT WinControl::Dispatch(WinControl* self, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) noexcept {
  LRESULT result = 0;
  try {
    result = self->HandleMessage(msg, wp, lp);
  } catch (const std::exception& e) {
    Application::HandleException(e);
  } catch (...) {
    Application::HandleException(std::runtime_error("Unbekannter Fehler"));
  }
  if (msg == WM_NCDESTROY) {
    Detach(hwnd);
    self->window_.release();
    self->graphics_.WindowGone();
  }
  return result;
}

LRESULT CALLBACK WinControl::WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) noexcept {
  WinControl* self = FromHandle(hwnd);
  if (!self && msg == WM_NCCREATE) {
    self = static_cast<WinControl*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    self->window_.reset(hwnd);
    Attach(hwnd, self);
  }
  if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
  return Dispatch(self, hwnd, msg, wp, lp);
}

LRESULT CALLBACK WinControl::SubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) noexcept {
  WinControl* self = FromHandle(hwnd);
  if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
  if (msg == WM_NCDESTROY) {
    // Hand the window back to its own procedure before it goes.
    WNDPROC original = self->original_;
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    Detach(hwnd);
    self->window_.release();
    return CallWindowProcW(original, hwnd, msg, wp, lp);
  }
  return Dispatch(self, hwnd, msg, wp, lp);
}

}  // namespace ui
