#pragma once
// The children without a window of one container window: graphic controls
// (labels, shapes, images) and windowless containers with their own such
// children, at any depth. Which one is under a point, painting them, and
// their mouse input with hover (enter and leave) and capture (a press and
// its release go to the same control). Every container window has one.
#include <vector>

#include "ui/Win.h"

namespace ui {

class Control;
class WinControl;

class GraphicHost {
 public:
  explicit GraphicHost(const WinControl& window) : window_(window) {}
  GraphicHost(const GraphicHost&) = delete;
  GraphicHost& operator=(const GraphicHost&) = delete;

  // One child without a window, as the window holds it.
  struct Child {
    Control* control;
    RECT rect;  // in the window's client area
    int depth;  // 0 for the window's own children, 1 inside one of them...
  };
  // Every child without a window, shown or not, in the order they are
  // painted: each windowless container just before its own children, a
  // later sibling over an earlier one.
  std::vector<Child> Children() const;

  // The visible control without a window under a client point, the
  // innermost and topmost (latest) first; or null. Disabled ones are found
  // only for the pointer's enter and leave.
  Control* At(POINT pt, bool allowDisabled = false) const;
  // Paints the visible children without a window that meet dirty, each
  // clipped to itself with its top-left corner as the origin.
  void Paint(HDC dc, const RECT& dirty) const;
  // A mouse message of the window; true if a child took it.
  bool RouteMouse(UINT msg, WPARAM wp, LPARAM lp);
  // The window lost the mouse capture.
  void CaptureLost() { captured_ = nullptr; }
  // The window is gone.
  void WindowGone() { hover_ = captured_ = nullptr; }

 private:
  // The pointer is at pt (client pixels): the child under it is the hovered
  // one, and the window is told when the pointer leaves it.
  void Hover(POINT pt);

  const WinControl& window_;
  Control* hover_ = nullptr;
  Control* captured_ = nullptr;
};

}  // namespace ui
