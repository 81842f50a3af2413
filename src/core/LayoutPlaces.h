#pragma once
// Where a layout puts each component at a resolution, worked out from the
// layout alone with the rules the windows use (Alignment.h, PanelFrame.h):
// the tests take every position from here, so that they follow the layout
// and the program's own rules, never a copy of them.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Alignment.h"
#include "core/Layout.h"

namespace ui {

struct PlacedComponent {
  std::string name, kind, parent;  // parent: empty for the form
  // In the form's client area, in pixels. None for what has no place of its
  // own (menus, timers) and for what lies inside a page control, whose page
  // area the system decides.
  std::optional<Rect> rect;
  std::map<std::string, std::string> properties;  // as the layout writes them
};

struct PlacedLayout {
  std::string form;
  int left = 0, top = 0;                    // the window's screen position, never scaled
  int clientWidth = 0, clientHeight = 0;    // pixels
  std::vector<PlacedComponent> components;  // in layout order, the form first
};

// The places at dpi. A form given by its outer Bounds needs its client
// size, which the window frame decides: clientWidth and clientHeight (pixels)
// then; a form with ClientBounds takes its own unless they are given.
PlacedLayout PlaceLayout(const LayoutNode& form, int dpi, std::optional<int> clientWidth = {},
                         std::optional<int> clientHeight = {});

}  // namespace ui
