#pragma once
// A filled rectangle with an outline.
#include "ui/Control.h"

namespace ui {

class Shape : public GraphicControl {
 public:
  TColor BrushColor = clWhite;
  TColor PenColor = clBlack;
  int PenWidth = 1;  // layout units
  // The outline's width in pixels at the form's resolution.
  int PenWidthPx() const;

  void Paint(HDC dc) override;
  // A graphic; one that reacts to the mouse can be pressed.
  AccessibleDescription AccessibleSelf(bool withTexts) const override;
  bool LoadProperty(const LayoutProperty& p, LoadContext& ctx) override;
};

}  // namespace ui
