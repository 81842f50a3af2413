#pragma once
// The system color dialog as a component: the color it opens on and returns.
#include "ui/Control.h"

namespace ui {

class ColorDialog : public Component {
 public:
  TColor Color = 0;
  // Runs the dialog modally; true and Color set when the user confirms.
  bool Execute(HWND owner);
  bool LoadProperty(const LayoutProperty& p, LoadContext& ctx) override;
};

}  // namespace ui
