#pragma once
// The mouse input of the children without a window of one window (graphic
// controls and windowless containers with theirs, at any depth, found by
// Container::WindowlessAt): hover (enter and leave), capture (a press and
// its release go to the same control) and the click. Every window has one.
#include "ui/Win.h"

namespace ui {

class Control;
class WinControl;

class GraphicHost {
 public:
  explicit GraphicHost(const WinControl& window) : window_(window) {}
  GraphicHost(const GraphicHost&) = delete;
  GraphicHost& operator=(const GraphicHost&) = delete;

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
