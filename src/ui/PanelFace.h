#pragma once
// What a panel shows and does, with a window of its own or without: the
// caption, bevels and border it draws over its background, the children's
// area inside them, and its click.
#include <string>

#include "core/Accessibility.h"
#include "core/Layout.h"
#include "core/PanelFrame.h"
#include "ui/Events.h"
#include "ui/Win.h"

namespace ui {

class LoadContext;

class PanelFace {
 public:
  NotifyEvent OnClick;
  std::string Caption;  // UTF-8
  Bevel BevelOuter = Bevel::Raised;
  Bevel BevelInner = Bevel::None;
  int BorderWidth = 0;  // pixels

 protected:
  ~PanelFace() = default;
  // What a screen reader hears of the panel: only one that does something
  // is more than layout.
  AccessibleDescription AccessibleFace() const;
  // Takes one of the face's layout properties; false if it is none of them.
  bool LoadFace(const LayoutProperty& p, LoadContext& ctx);
  // The children's area of a panel whose whole area is area.
  RECT Inside(RECT area) const;
  // Bevels, border and caption over client, the panel's whole area.
  void PaintFace(HDC dc, const RECT& client, HFONT font, COLORREF textColor) const;
};

}  // namespace ui
