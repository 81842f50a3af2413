#include "ui/GraphicHost.h"

#include <windowsx.h>

#include <utility>

#include "ui/WinControl.h"

namespace ui {

namespace {

// Where c's top-left corner lies in window's client area.
POINT OriginIn(const Control& c, const WinControl& window) {
  POINT at{c.Left(), c.Top()};
  for (const Container* p = c.Parent(); p && p != &window; p = p->Parent()) {
    at.x += p->Left();
    at.y += p->Top();
  }
  return at;
}

}  // namespace

void GraphicHost::Hover(POINT pt) {
  Control* under = window_.WindowlessAt(pt, true);
  if (under != hover_) {
    if (hover_) std::exchange(hover_, nullptr)->MouseLeave();
    hover_ = under;
    if (hover_) hover_->MouseEnter();
  }
  // Asked for again each time: a request that the system could not take
  // (the pointer already gone) leaves no trace to rely on.
  TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, window_.Handle(), 0};
  TrackMouseEvent(&tme);
}

bool GraphicHost::RouteMouse(UINT msg, WPARAM wp, LPARAM lp) {
  POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  if (msg == WM_MOUSELEAVE) {
    // A leave noticed late, once the pointer was back (a jump away and
    // straight back): the pointer is here, so hovering goes on from where it is.
    POINT now;
    RECT client;
    if (GetCursorPos(&now) && WindowFromPoint(now) == window_.Handle() &&
        ScreenToClient(window_.Handle(), &now) && GetClientRect(window_.Handle(), &client) &&
        PtInRect(&client, now)) {
      Hover(now);
      return false;
    }
    if (hover_) std::exchange(hover_, nullptr)->MouseLeave();
    return false;
  }
  // Every message of the pointer here: the leave may have been missed, or
  // the pointer may have come in by a press without a move before it.
  Hover(pt);
  Control* target = captured_ ? captured_ : window_.WindowlessAt(pt);
  if (!target) return false;
  const POINT origin = OriginIn(*target, window_);
  const int x = pt.x - origin.x, y = pt.y - origin.y;
  const ShiftState shift = ShiftFromKeys(wp);
  switch (msg) {
    case WM_MOUSEMOVE:
      target->MouseMove(shift, x, y);
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      captured_ = target;
      SetCapture(window_.Handle());
      target->MouseDown(MouseButton::Left, shift | (msg == WM_LBUTTONDBLCLK ? ssDouble : 0), x, y);
      break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      target->MouseDown(MouseButton::Right, shift, x, y);
      break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      target->MouseDown(MouseButton::Middle, shift, x, y);
      break;
    case WM_LBUTTONUP: {
      captured_ = nullptr;
      if (GetCapture() == window_.Handle()) ReleaseCapture();
      target->MouseUp(MouseButton::Left, shift, x, y);
      // A click is a press and a release over the same control.
      if (window_.WindowlessAt(pt) == target) target->Click();
      break;
    }
    case WM_RBUTTONUP:
      target->MouseUp(MouseButton::Right, shift, x, y);
      break;
    case WM_MBUTTONUP:
      target->MouseUp(MouseButton::Middle, shift, x, y);
      break;
    default:
      return false;
  }
  return true;
}

}  // namespace ui
