/*
 * Takes the still picture for picker mode: CaptureScreen sizes the bitmap and opens the screen's
 * context, then the installed copy fills it.
 */
#include "ScreenPicker/ScreenGrab.h"

#include <stdexcept>
#include <string>

#include "ui/Handles.h"
#include "ui/Screen.h"

namespace picker {

namespace {

ScreenCopy& CurrentCopy() {
  static ScreenCopy copy = &CopyFromScreen;
  return copy;
}

[[noreturn]] void Fail(const char* what) {
  throw std::runtime_error(std::string(what) + " (Fehler " + std::to_string(GetLastError()) + ")");
}

}  // namespace

void CopyFromScreen(HDC screenDc, ui::Bitmap& picture) {
  if (!BitBlt(picture.Dc(), 0, 0, picture.Width(), picture.Height(), screenDc, 0, 0, SRCCOPY))
    Fail("Der Bildschirm kann nicht kopiert werden");
}

ScreenCopy SetScreenCopy(ScreenCopy copy) {
  // The move leaves the stored function unspecified, so the next line has to refill it.
  ScreenCopy before = std::move(CurrentCopy());
  CurrentCopy() = copy ? std::move(copy) : ScreenCopy(&CopyFromScreen);
  return before;
}

void CaptureScreen(ui::Image& capture) {
  // Sized first, because CopyFromScreen takes its extent from the picture; a later throw leaves
  // the new size in place.
  ui::Bitmap& picture = capture.PictureOfSize(ui::Screen::Width(), ui::Screen::Height());
  ui::WindowDc screen(GetDesktopWindow(), true);
  if (!screen.get()) Fail("Der Bildschirm kann nicht gelesen werden");
  CurrentCopy()(screen.get(), picture);
}

}  // namespace picker
