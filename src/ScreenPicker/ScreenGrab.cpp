/*
 * Copies the screen into an image's bitmap. CaptureScreen sizes the bitmap, takes the desktop's
 * drawing context and hands both to the current ScreenCopy.
 */
#include "ScreenPicker/ScreenGrab.h"

#include <stdexcept>
#include <string>

#include "core/Seam.h"
#include "ui/Handles.h"
#include "ui/Screen.h"

namespace picker {

namespace {

[[noreturn]] void Fail(const char* what) {
  // Reads the thread's last error, so call it straight after the call that failed.
  throw std::runtime_error(std::string(what) + " (Fehler " + std::to_string(GetLastError()) + ")");
}

class BitBltCopy : public ScreenCopy {
 public:
  void Copy(HDC screenDc, ui::Bitmap& picture) override {
    if (!BitBlt(picture.Dc(), 0, 0, picture.Width(), picture.Height(), screenDc, 0, 0, SRCCOPY))
      Fail("Der Bildschirm kann nicht kopiert werden");
  }
};

}  // namespace

ScreenCopy& SystemScreenCopy() {
  static BitBltCopy copy;
  return copy;
}

void CaptureScreen(ui::Image& capture) {
  // Sized first, because BitBltCopy takes its extent from the picture.
  ui::Bitmap& picture = capture.PictureOfSize(ui::Screen::Width(), ui::Screen::Height());
  ui::WindowDc screen(GetDesktopWindow(), true);
  if (!screen.get()) Fail("Der Bildschirm kann nicht gelesen werden");
  seam::Current(SystemScreenCopy()).Copy(screen.get(), picture);
}

}  // namespace picker
