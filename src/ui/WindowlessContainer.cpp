/*
 * Paints a container inside another control's window and passes its repaint requests on to that
 * window. Its coordinates for painting and aligning start at its own top-left corner.
 */
#include "ui/WindowlessContainer.h"

#include "ui/LoadContext.h"

namespace ui {

void WindowlessContainer::Paint(HDC dc, const RECT& dirty) {
  PaintBackground(dc, {0, 0, Width(), Height()});
  PaintWindowless(dc, dirty);
}

void WindowlessContainer::Invalidate() { InvalidateWhereDrawn(); }

void WindowlessContainer::Repaint() {
  Invalidate();
  if (HWND hwnd = DrawnIn(nullptr)) UpdateWindow(hwnd);
}

void WindowlessContainer::SetVisible(bool visible) {
  // Setting the same visibility again causes no repaint.
  if (visible_ != visible) InvalidateWhereDrawn();
  visible_ = visible;
}

RECT WindowlessContainer::AlignRect() const { return {0, 0, Width(), Height()}; }

void WindowlessContainer::SetBoundsPx(const RECT& r) {
  // Drawn by the window it lies in: repaint where it was and where it goes.
  if (!EqualRect(&rect_, &r)) {
    InvalidateWhereDrawn();
    rect_ = r;
    InvalidateWhereDrawn();
  }
  // Runs even when the bounds are unchanged.
  Realign();
}

bool WindowlessContainer::LoadProperty(const LayoutProperty& p, LoadContext& ctx) {
  if (p.name != "TabOrder") return Container::LoadProperty(p, ctx);
  // The number is read but not kept; returning true reports the property as handled.
  ctx.Int(p);
  return true;
}

}  // namespace ui
