#pragma once
// Freezing the screen into the capture image. The copy out of the screen's
// drawing context is a seam (core/Seam.h), so that tests can put in one that
// draws a known pattern or fails; taking the context and giving it back stay
// here.
#include "ui/Bitmap.h"
#include "ui/Image.h"

namespace picker {

class ScreenCopy {
 public:
  virtual ~ScreenCopy() = default;
  // Copies the screen rectangle (0, 0, width, height) from screenDc into
  // picture at (0, 0), the picture being that size; throws when it cannot.
  virtual void Copy(HDC screenDc, ui::Bitmap& picture) = 0;
};

// The real copy: BitBlt from the screen.
ScreenCopy& SystemScreenCopy();

// Gives the capture image the screen's size and copies the whole primary
// screen into it through the desktop window's drawing context, which is
// given back whether or not the copy succeeds.
void CaptureScreen(ui::Image& capture);

}  // namespace picker
