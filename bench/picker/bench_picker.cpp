// Times the picker's screen capture (the path Button1Click takes) against a
// bare full-screen BitBlt from the desktop window's context in the same run:
// warm (repeated in one process) and cold (the first one in a fresh process,
// as on the first press of the picker button, its bitmap's creation
// included in both). And one magnifier update (a Shift move over the shown
// picker window) against the bare copies it cannot do without: the 10x10
// square out of the capture, its 80x80 enlargement and the copy of that
// onto the window. And the press of the picker button to the frozen screen
// shown, against the first bare copy of the screen. Run on a screen of
// another size than 1280x1024, the figures' names say the size.
#include <cstdio>
#include <cwchar>
#include <string>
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

constexpr int kColdRuns = 9;

// Runs both alternately so that drift hits both alike; microseconds.
template <typename A, typename B>
void Compare(int runs, int repeats, A&& a, B&& b, std::vector<double>& as,
             std::vector<double>& bs) {
  for (int i = 0; i < 3; ++i) {
    a();
    b();
  }
  for (int i = 0; i < runs; ++i) {
    as.push_back(bench::TimeOnce(repeats, a));
    bs.push_back(bench::TimeOnce(repeats, b));
  }
}

std::vector<double> Ms(std::vector<double> us) {
  for (double& t : us) t /= 1000;
  return us;
}

void BareCopy(ui::Bitmap& into) {
  HWND desktop = GetDesktopWindow();
  HDC screen = GetWindowDC(desktop);
  BitBlt(into.Dc(), 0, 0, into.Width(), into.Height(), screen, 0, 0, SRCCOPY);
  ReleaseDC(desktop, screen);
}

// One fresh process of this program in the given mode; its exit code is
// the time it measured, in microseconds.
double ChildMicroseconds(const wchar_t* mode) {
  wchar_t exe[MAX_PATH];
  GetModuleFileNameW(nullptr, exe, MAX_PATH);
  std::wstring command = L"\"" + std::wstring(exe) + L"\" " + mode;
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                      &pi))
    return -1;
  WaitForSingleObject(pi.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return static_cast<double>(code);
}

// A child's part: the first press of the picker button in a process, its
// window made before (as after the first frame); the press's showing and
// painting included.
int FirstPressChild() {
  ui::Application app;
  app.CreateForm(Form1);
  app.CreateForm(frmDT, *Form1);
  Form1->Show();
  app.ProcessMessages();
  const auto start = std::chrono::steady_clock::now();
  Form1->Button1Click(*Form1->Button1);
  app.ProcessMessages();
  const double us =
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  return static_cast<int>(us);
}

// A child's part: the main window up as at start, then one first copy.
int ColdChild(bool product) {
  ui::Application app;
  app.CreateForm(Form1);
  Form1->Show();
  app.ProcessMessages();
  const auto start = std::chrono::steady_clock::now();
  if (product) {
    picker::CaptureScreen(*Form1->Image1);
  } else {
    ui::Bitmap bare(ui::Screen::Width(), ui::Screen::Height());
    BareCopy(bare);
  }
  const double us =
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  return static_cast<int>(us);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  const wchar_t* line = GetCommandLineW();
  if (std::wcsstr(line, L"--cold-capture")) return ColdChild(true);
  if (std::wcsstr(line, L"--cold-bare")) return ColdChild(false);
  if (std::wcsstr(line, L"--press-made")) return FirstPressChild();

  std::vector<double> coldCapture, coldBare, pressMade;
  for (int i = 0; i < kColdRuns; ++i) {
    coldCapture.push_back(ChildMicroseconds(L"--cold-capture") / 1000);
    coldBare.push_back(ChildMicroseconds(L"--cold-bare") / 1000);
    pressMade.push_back(ChildMicroseconds(L"--press-made") / 1000);
  }

  ui::Application app;
  app.CreateForm(Form1);
  app.CreateForm(frmDT, *Form1);
  Form1->Show();
  app.ProcessMessages();
  const int w = ui::Screen::Width(), h = ui::Screen::Height();

  // Capture: the real grab into the main window's capture image.
  ui::Bitmap bare(w, h);
  const auto capture = [&] { picker::CaptureScreen(*Form1->Image1); };
  const auto bareBlt = [&] { BareCopy(bare); };
  std::vector<double> captureUs, bareUs;
  Compare(31, 1, capture, bareBlt, captureUs, bareUs);

  // Magnifier: picker mode on, then Shift moves over the frozen screen.
  Form1->Button1Click(*Form1->Button1);
  app.ProcessMessages();
  int step = 0;
  const auto place = [&](int& x, int& y) {
    x = 200 + (step * 37) % (w - 400), y = 200 + (step * 53) % (h - 400);
    ++step;
  };
  const auto update = [&] {
    int x, y;
    place(x, y);
    frmDT->FormMouseMove(*frmDT, ui::ssShift, x, y);
  };
  const ui::Bitmap& frozen = *Form1->Image1->Picture();
  ui::Bitmap square(10, 10), lens(80, 80);
  SetStretchBltMode(lens.Dc(), COLORONCOLOR);
  const auto copies = [&] {
    int x, y;
    place(x, y);
    BitBlt(square.Dc(), 0, 0, 10, 10, frozen.Dc(), x - 5, y - 5, SRCCOPY);
    StretchBlt(lens.Dc(), 0, 0, 80, 80, square.Dc(), 0, 0, 10, 10, SRCCOPY);
    HDC window = GetDC(frmDT->Handle());
    BitBlt(window, x + 10, y + 10, 80, 80, lens.Dc(), 0, 0, SRCCOPY);
    ReleaseDC(frmDT->Handle(), window);
  };
  std::vector<double> updateUs, copiesUs;
  Compare(101, 10, update, copies, updateUs, copiesUs);

  // The same figures on a larger screen get the screen's size in their names.
  const std::string at =
      w == 1280 && h == 1024 ? "" : "_" + std::to_string(w) + "x" + std::to_string(h);
  const auto name = [&](const char* figure) { return (figure + at + "_ms"); };
  bench::PrintHeader();
  bench::PrintFigure(name("picker_capture").c_str(), bench::Summarize(Ms(captureUs)),
                     bench::Summarize(Ms(bareUs)), "<=1.1 (vs bare BitBlt)");
  bench::PrintFigure(name("picker_capture_cold").c_str(), bench::Summarize(coldCapture),
                     bench::Summarize(coldBare), "<=1.1 (vs first bare BitBlt)");
  bench::PrintFigure(name("picker_press").c_str(), bench::Summarize(pressMade),
                     bench::Summarize(coldBare),
                     "<100ms (the press to the frozen screen shown, vs first bare BitBlt)");
  bench::PrintFigure(name("picker_magnifier_update").c_str(), bench::Summarize(Ms(updateUs)),
                     bench::Summarize(Ms(copiesUs)), "<16ms (one frame; vs its three copies)");
  return 0;
}
