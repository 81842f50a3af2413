#pragma once
// What the picker window needs of the window that starts picker mode: the
// frozen screen it shows, where a picked color goes, and the way back.
#include "core/Color.h"

namespace ui {
class Bitmap;
}

class PickerHost {
 public:
  // The screenshot taken as picker mode began; null before the first.
  virtual const ui::Bitmap* FrozenScreen() const = 0;
  // A picked color becomes the current one; the host takes the focus first.
  virtual void ApplyPickedColor(TColor color) = 0;
  // Picker mode ends: the banner goes.
  virtual void EndPickerMode() = 0;
  // The host's window becomes active, with its focused control.
  virtual void FocusHost() = 0;

 protected:
  ~PickerHost() = default;
};
