#pragma once
// A control that holds other controls: it lays the aligned ones out in its
// children's area and is the one place that lists, hit-tests and paints the
// children without a window of their own, looking into the windowless
// containers among them at any depth. A container with a window (WinControl)
// and one without (WindowlessContainer) are both containers.
#include <vector>

#include "ui/Control.h"

namespace ui {

// A child without a window of its own, as the container holds it.
struct WindowlessChild {
  Control* control;
  RECT rect;  // in the container's children's coordinates
  int depth;  // 0 for the container's own children, 1 inside one of them...
};

class Container : public Control {
 public:
  const std::vector<Control*>& Controls() const { return children_; }
  // Takes child in, after the ones it has: it lies over them.
  void AddChild(Control* child);

  // Lays out the aligned children inside AlignRect, then places every child.
  void Realign();
  // The part of the container that aligned children share, in the
  // coordinates their bounds are in.
  virtual RECT AlignRect() const = 0;

  // Every child without a window, shown or not, in the order they are
  // painted: each windowless container just before its own children, a
  // later sibling over an earlier one.
  std::vector<WindowlessChild> WindowlessChildren() const;
  // The visible child without a window under pt, the innermost and topmost
  // (latest) first; or null. Disabled ones are found only when asked for
  // (the pointer's enter and leave).
  Control* WindowlessAt(POINT pt, bool allowDisabled = false) const;
  // Paints the visible children without a window that meet dirty, each
  // clipped to itself with its top-left corner as the origin.
  void PaintWindowless(HDC dc, const RECT& dirty) const;

  void SetColor(TColor color) override;
  // The system's colors changed: what was made from them is made anew.
  void SystemColorsChanged() { background_.reset(); }
  // Offers an accelerator character to the children, in order.
  bool DialogChar(wchar_t ch) override;

 protected:
  // The background below the children without a window, in client, which
  // is the container's whole area.
  virtual void PaintBackground(HDC dc, const RECT& client);
  // A brush of Color(), made at the first ask and kept until the color changes.
  HBRUSH BackgroundBrush();

  std::vector<Control*> children_;

 private:
  UniqueBrush background_;  // BackgroundBrush
};

}  // namespace ui
