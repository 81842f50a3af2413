// How a message reaches a control, in one place.
//
// The window map: each window of ours is found from its HWND in a table
// (Attach at creation, Detach at WM_NCDESTROY).
// Windows of our own class (containers, forms) run WindowProc; windows of a
// system class (BUTTON, EDIT...) are subclassed and run SubclassProc. Both
// find the object and call Dispatch, the one noexcept boundary: it takes the
// dialog keys (Enter, Escape) a control names, calls the virtual
// HandleMessage, and hands any exception to the application (Guarded).
// WinControl::HandleMessage reflects notifications (WM_COMMAND, WM_NOTIFY,
// WM_DRAWITEM, WM_MEASUREITEM, WM_CTLCOLOR*, scrolling) to the child that sent
// them (HandleReflected), opens popup menus, and in our own windows paints
// and routes mouse input to the windowless children (GraphicHost); anything
// left goes to DefaultHandler. A control overrides HandleMessage for its own
// messages and calls the base for the rest. Every window answers a screen
// reader's WM_GETOBJECT (ui/AccessibleObject.h).
//
// How a window is made is in WinControl.cpp.
#include <windowsx.h>

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "ui/AccessibleObject.h"
#include "ui/Form.h"
#include "ui/Guarded.h"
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

}  // namespace

void WinControl::Attach(HWND hwnd, WinControl* object) { Objects()[hwnd] = object; }
void WinControl::Detach(HWND hwnd) { Objects().erase(hwnd); }

WinControl* WinControl::FromHandle(HWND hwnd) {
  if (!hwnd) return nullptr;
  auto it = Objects().find(hwnd);
  return it == Objects().end() ? nullptr : it->second;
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

bool WinControl::FilterDialogKey(UINT msg, WPARAM wp) {
  if (msg == WM_KEYDOWN) {
    dropCharacter_ = (wp == VK_RETURN || wp == VK_ESCAPE) && TakesDialogKey(wp);
    return dropCharacter_ && DialogKeyDown(wp);
  }
  return msg == WM_CHAR && std::exchange(dropCharacter_, false);
}

LRESULT WinControl::Dispatch(WinControl* self, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) noexcept {
  LRESULT result = 0;
  Guarded([&] {
    if (!self->FilterDialogKey(msg, wp)) result = self->HandleMessage(msg, wp, lp);
  });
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
