#pragma once
// A container that may go without a window: while none of its children has
// a window of its own, it only contains and paints, and the window it lies
// in draws it and routes its mouse input (GraphicHost). What a control does
// without a window (marking itself for repainting, showing, enabling,
// moving, its children's area, painting) is here; WinControl is the window.
#include "ui/Control.h"

namespace ui {

class WindowlessContainer : public WinControl {
 public:
  // Decided by the children once the layout is loaded: no child with a
  // window of its own.
  bool Windowless() const override;
  // Draws it: background, frame and graphic children, with dc's origin at
  // its top-left corner; dirty is in its own pixels.
  void PaintWindowless(HDC dc, const RECT& dirty);

  void Invalidate() override;
  void SetVisible(bool visible) override;
  void SetEnabled(bool enabled) override;
  RECT AlignRect() const override;

 protected:
  void SetBoundsPx(const RECT& r) override;
};

}  // namespace ui
