#include "ui/WindowlessContainer.h"

namespace ui {

bool WindowlessContainer::Windowless() const {
  for (const Control* c : children_) {
    auto* w = dynamic_cast<const WinControl*>(c);
    if (w && !w->Windowless()) return false;
  }
  return true;
}

void WindowlessContainer::PaintWindowless(HDC dc, const RECT& dirty) {
  PaintBackground(dc, {0, 0, Width(), Height()});
  graphics_.Paint(dc, dirty);
}

void WindowlessContainer::Invalidate() {
  if (Windowless())
    InvalidateWhereDrawn();
  else
    WinControl::Invalidate();
}

void WindowlessContainer::SetVisible(bool visible) {
  if (!Windowless()) return WinControl::SetVisible(visible);
  if (visible_ != visible) InvalidateWhereDrawn();
  visible_ = visible;
}

void WindowlessContainer::SetEnabled(bool enabled) {
  if (!Windowless()) return WinControl::SetEnabled(enabled);
  Control::SetEnabled(enabled);
}

RECT WindowlessContainer::AlignRect() const {
  if (!Windowless()) return WinControl::AlignRect();
  return {0, 0, Width(), Height()};
}

void WindowlessContainer::SetBoundsPx(const RECT& r) {
  if (!Windowless()) return WinControl::SetBoundsPx(r);
  // Drawn by the window it lies in: repaint where it was and where it goes.
  if (!EqualRect(&rect_, &r)) {
    InvalidateWhereDrawn();
    rect_ = r;
    InvalidateWhereDrawn();
  }
  Realign();
}

}  // namespace ui
