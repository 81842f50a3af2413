#pragma once
// What the color table needs of the main window: where it stands, so that
// the table shows beside it, its current color, which "> > >" adds, and a
// way to make an entry the current color.
#include "ColorTable/core/ColorList.h"
#include "ColorTable/core/TablePlacement.h"

class TableHost {
 public:
  // The host's outer window rectangle in screen pixels.
  virtual colortable::WindowBox HostWindowBox() const = 0;
  // The current color, without a name.
  virtual aColor CurrentColor() const = 0;
  // An entry's red, green and blue become the current color.
  virtual void ApplyTableColor(int32_t red, int32_t green, int32_t blue) = 0;

 protected:
  ~TableHost() = default;
};
