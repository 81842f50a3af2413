#include "ui/GraphicHost.h"

#include <windowsx.h>

#include <utility>

#include "ui/WindowlessContainer.h"

namespace ui {

namespace {

// The child without a window of container under pt (container's client
// pixels), looking into windowless containers; null if none.
Control* Under(const WinControl& container, POINT pt, bool allowDisabled) {
  const auto& children = container.Controls();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    Control* c = *it;
    auto* w = dynamic_cast<WinControl*>(c);
    if ((w && !w->Windowless()) || !c->Visible() || (!allowDisabled && !c->Enabled())) continue;
    const RECT& r = c->BoundsRect();
    const POINT own{pt.x - r.left, pt.y - r.top};
    if (!PtInRect(&r, pt) || !c->HitTest(own)) continue;
    if (w) {
      if (Control* inner = Under(*w, own, allowDisabled)) return inner;
    }
    return c;
  }
  return nullptr;
}

// Where c's top-left corner lies in window's client area.
POINT OriginIn(const Control& c, const WinControl& window) {
  POINT at{c.Left(), c.Top()};
  for (const WinControl* p = c.Parent(); p && p != &window; p = p->Parent()) {
    at.x += p->Left();
    at.y += p->Top();
  }
  return at;
}

void PaintChildren(const WinControl& container, HDC dc, const RECT& dirty) {
  for (Control* c : container.Controls()) {
    auto* g = dynamic_cast<GraphicControl*>(c);
    auto* w = dynamic_cast<WindowlessContainer*>(c);
    if (!(g || (w && w->Windowless())) || !c->Visible()) continue;
    RECT r = c->BoundsRect(), overlap;
    if (!IntersectRect(&overlap, &r, &dirty)) continue;
    SavedDc saved(dc);
    IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
    OffsetViewportOrgEx(dc, r.left, r.top, nullptr);
    if (g) {
      g->Paint(dc);
    } else {
      OffsetRect(&overlap, -r.left, -r.top);
      w->PaintWindowless(dc, overlap);
    }
  }
}

}  // namespace

namespace {

void Collect(const WinControl& container, POINT origin, int depth,
             std::vector<GraphicHost::Child>& out) {
  for (Control* c : container.Controls()) {
    auto* w = dynamic_cast<WinControl*>(c);
    if (w && !w->Windowless()) continue;
    RECT r = c->BoundsRect();
    OffsetRect(&r, origin.x, origin.y);
    out.push_back({c, r, depth});
    if (w) Collect(*w, {r.left, r.top}, depth + 1, out);
  }
}

}  // namespace

std::vector<GraphicHost::Child> GraphicHost::Children() const {
  std::vector<Child> out;
  Collect(window_, {0, 0}, 0, out);
  return out;
}

Control* GraphicHost::At(POINT pt, bool allowDisabled) const {
  return Under(window_, pt, allowDisabled);
}

void GraphicHost::Hover(POINT pt) {
  Control* under = At(pt, true);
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

void GraphicHost::Paint(HDC dc, const RECT& dirty) const { PaintChildren(window_, dc, dirty); }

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
  Control* target = captured_ ? captured_ : At(pt);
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
