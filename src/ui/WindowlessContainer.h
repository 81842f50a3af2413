#pragma once
// A container without a window of its own, beside GraphicControl: it holds
// only controls without a window, and the window it lies in paints it
// (background, frame, then its children) and routes its mouse input. The
// layout builder makes one where nothing inside needs a window, which
// spares a window for each such panel.
#include "ui/Container.h"

namespace ui {

class WindowlessContainer : public Container {
 public:
  // Draws it with dc's origin at its top-left corner; dirty is in its own
  // pixels.
  void Paint(HDC dc, const RECT& dirty);

  void Invalidate() override;
  void Repaint() override;
  void SetVisible(bool visible) override;
  RECT AlignRect() const override;
  // Also takes a TabOrder, which layouts give every panel: without a window
  // it takes no focus and holds nothing that does.
  bool LoadProperty(const LayoutProperty& p, LoadContext& ctx) override;

 protected:
  void SetBoundsPx(const RECT& r) override;
};

}  // namespace ui
