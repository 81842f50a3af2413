#include "ui/GraphicHost.h"

#include <windowsx.h>

#include <utility>

#include "ui/Control.h"

namespace ui {

GraphicControl* GraphicHost::At(POINT pt, bool allowDisabled) const {
  const auto& children = window_.Controls();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto* g = dynamic_cast<GraphicControl*>(*it);
    if (!g || !g->Visible() || (!allowDisabled && !g->Enabled())) continue;
    const RECT& r = g->BoundsRect();
    if (PtInRect(&r, pt) && g->HitTest({pt.x - r.left, pt.y - r.top})) return g;
  }
  return nullptr;
}

void GraphicHost::Paint(HDC dc, const RECT& dirty) const {
  for (Control* c : window_.Controls()) {
    auto* g = dynamic_cast<GraphicControl*>(c);
    if (!g || !g->Visible()) continue;
    RECT r = g->BoundsRect(), overlap;
    if (!IntersectRect(&overlap, &r, &dirty)) continue;
    SavedDc saved(dc);
    IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
    OffsetViewportOrgEx(dc, r.left, r.top, nullptr);
    g->Paint(dc);
  }
}

bool GraphicHost::RouteMouse(UINT msg, WPARAM wp, LPARAM lp) {
  POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  if (msg == WM_MOUSELEAVE) {
    tracking_ = false;
    if (hover_) std::exchange(hover_, nullptr)->MouseLeave();
    return false;
  }
  GraphicControl* target = captured_ ? captured_ : At(pt);
  if (msg == WM_MOUSEMOVE) {
    GraphicControl* under = At(pt, true);
    if (under != hover_) {
      if (hover_) std::exchange(hover_, nullptr)->MouseLeave();
      hover_ = under;
      if (hover_) hover_->MouseEnter();
    }
    if (!tracking_) {
      TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, window_.Handle(), 0};
      tracking_ = TrackMouseEvent(&tme) != FALSE;
    }
  }
  if (!target) return false;
  const RECT& r = target->BoundsRect();
  const int x = pt.x - r.left, y = pt.y - r.top;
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
      if (At(pt) == target) target->Click();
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
