// Times the picker's screen capture (the path Button1Click takes) against a
// bare full-screen BitBlt from the desktop window's context in the same run,
// and one magnifier update (a Shift move over the shown picker window, its
// showing included) against the bare 10x10 to 80x80 StretchBlt inside it.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>
#include "BenchSupport.h"

#include "Main/MainForm.h"
#include "ScreenPicker/ScreenGrab.h"
#include "ScreenPicker/ScreenPicker.h"
#include "ui/Application.h"
#include "ui/Bitmap.h"
#include "ui/Image.h"
#include "ui/Screen.h"

namespace {

// Runs both alternately so that drift hits both alike; medians in microseconds.
template <typename A, typename B>
void Compare(int runs, int repeats, A&& a, B&& b, double& aTime, double& bTime) {
  for (int i = 0; i < 3; ++i) {
    a();
    b();
  }
  std::vector<double> as, bs;
  for (int i = 0; i < runs; ++i) {
    as.push_back(bench::TimeOnce(repeats, a));
    bs.push_back(bench::TimeOnce(repeats, b));
  }
  aTime = bench::Median(as);
  bTime = bench::Median(bs);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  ui::Application app;
  app.CreateForm(Form1);
  app.CreateForm(frmDT);
  Form1->Show();
  app.ProcessMessages();
  const int w = ui::Screen::Width(), h = ui::Screen::Height();

  // Capture: the real grab into the main window's capture image.
  ui::Bitmap bare(w, h);
  const auto capture = [&] { picker::CaptureScreen(*Form1->Image1); };
  const auto bareBlt = [&] {
    HWND desktop = GetDesktopWindow();
    HDC screen = GetWindowDC(desktop);
    BitBlt(bare.Dc(), 0, 0, w, h, screen, 0, 0, SRCCOPY);
    ReleaseDC(desktop, screen);
  };
  double captureUs = 0, bareUs = 0;
  Compare(31, 1, capture, bareBlt, captureUs, bareUs);

  // Magnifier: picker mode on, then Shift moves over the frozen screen.
  Form1->Button1Click(*Form1->Button1);
  app.ProcessMessages();
  int step = 0;
  const auto update = [&] {
    const int x = 200 + (step * 37) % (w - 400), y = 200 + (step * 53) % (h - 400);
    ++step;
    frmDT->FormMouseMove(*frmDT, ui::ssShift, x, y);
  };
  ui::Bitmap square(10, 10), lens(80, 80);
  SetStretchBltMode(lens.Dc(), COLORONCOLOR);
  const auto stretch = [&] {
    StretchBlt(lens.Dc(), 0, 0, 80, 80, square.Dc(), 0, 0, 10, 10, SRCCOPY);
    GdiFlush();
  };
  double updateUs = 0, stretchUs = 0;
  Compare(101, 10, update, stretch, updateUs, stretchUs);

  std::printf("name value baseline ratio goal\n");
  std::printf("picker_capture %.2fms %.2fms %.2f 1.1\n", captureUs / 1000, bareUs / 1000,
              captureUs / bareUs);
  std::printf("picker_magnifier_update %.3fms %.3fms %.1f <1ms\n", updateUs / 1000,
              stretchUs / 1000, updateUs / stretchUs);
  std::fflush(stdout);
  return 0;
}
