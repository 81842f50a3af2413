#pragma once
// Freezing the screen into the capture image. The copy out of the screen's
// drawing context is replaceable, so that tests can put in one that draws a
// known pattern or fails; taking the context and giving it back stay here.
#include <functional>

#include "ui/Bitmap.h"
#include "ui/Image.h"

namespace picker {

// Copies the screen rectangle (0, 0, width, height) from screenDc into
// picture at (0, 0), the picture being that size; throws when it cannot.
using ScreenCopy = std::function<void(HDC screenDc, ui::Bitmap& picture)>;

// The real copy: BitBlt from the screen.
void CopyFromScreen(HDC screenDc, ui::Bitmap& picture);

// Installs a copy (an empty one puts the real one back); returns the one before.
ScreenCopy SetScreenCopy(ScreenCopy copy);

// Gives the capture image the screen's size and copies the whole primary
// screen into it through the desktop window's drawing context, which is
// given back whether or not the copy succeeds.
void CaptureScreen(ui::Image& capture);

}  // namespace picker
