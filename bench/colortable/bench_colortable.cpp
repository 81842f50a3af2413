// Times opening the color table window: its creation (which loads
// HTMLcolors.txt and MyColors.txt), its first showing and the paint of the
// visible items, with 10,000 My Colors entries against an empty My Colors,
// alternating, each the median of several runs. Also the repaint of one
// item whose name is 10 MB long against one with a short name; a scroll
// step of a list of 1,000,000 entries against a message's round trip to
// it; and the process's private memory after 200 open/close cycles of each
// window (the table, the picker, About) against after 3. Prints one line per
// figure: name, value, baseline, ratio, goal.
//
// Run: wine bench_colortable.exe (with WINEPREFIX and DISPLAY set as for
// the GUI tests), under a window manager: without one Wine 8 waits about
// 2 s whenever a shown window is hidden (outside the timed part).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

#include "About/About.h"
#include "BenchSupport.h"
#include "ColorTable/ColorTableForm.h"
#include "Main/MainForm.h"
#include "ScreenPicker/ScreenPicker.h"
#include "core/Seam.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRuns = 7;
constexpr int kRepaintRuns = 25;  // each well under a millisecond
constexpr int kEntries = 10000;
constexpr int kScrollEntries = 1000000;
constexpr int kScrollSteps = 300;
constexpr int kFewCycles = 3, kManyCycles = 200;

// No modal window may stop the run: errors are printed instead.
class PrintingDialogs : public ui::Dialogs {
 public:
  void ShowMessage(const std::string& text) override { Fail("message", text); }
  void ShowError(const std::string& text) override { Fail("error", text); }
  bool ExecuteColorDialog(HWND, TColor&) override { return false; }
  bool InputQuery(const std::string&, const std::string&, ui::AnsiText&) override { return false; }
  int failures = 0;

 private:
  void Fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", what, text.c_str());
    ++failures;
  }
};

void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// One opening of the table from the files in dir, in milliseconds.
double OpenOnce(ui::Application& app, const fs::path& dir, int expected) {
  const auto start = Clock::now();
  auto* table = new TfrmColTable(*Form1, dir);
  frmColTable = table;
  table->Show();
  RedrawWindow(table->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  app.ProcessMessages();
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  if (table->lstMyColors->Count() != expected)
    std::fprintf(stderr, "loaded %d of %d entries\n", table->lstMyColors->Count(), expected);
  table->Destroy();  // unchanged: nothing is written
  delete table;
  frmColTable = nullptr;
  app.ProcessMessages();
  return ms;
}

// Milliseconds of one repaint of item index of the visible list.
double RepaintItem(TColorListBox& list, int index) {
  const RECT r = list.ItemRect(index);
  const auto start = Clock::now();
  RedrawWindow(list.Handle(), &r, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Kilobytes of the process's own memory.
double PrivateKb() {
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                       sizeof counters);
  // Wine leaves PrivateUsage at 0; the commit charge holds the same there.
  const SIZE_T bytes = counters.PrivateUsage ? counters.PrivateUsage : counters.PagefileUsage;
  return static_cast<double>(bytes) / 1024.0;
}

// Private memory after few and after many cycles of open, as a user opens,
// and close; the first cycle is not counted, as it makes what stays.
struct Cycles {
  double few = 0, many = 0;
};
template <typename Cycle>
Cycles CycleMemory(ui::Application& app, Cycle&& cycle) {
  Cycles kb;
  for (int i = 1; i <= kManyCycles; ++i) {
    cycle();
    app.ProcessMessages();
    if (i == kFewCycles) kb.few = PrivateKb();
  }
  kb.many = PrivateKb();
  return kb;
}

void PrintCycles(const char* name, const Cycles& kb) {
  char goal[160];
  std::snprintf(goal, sizeof goal, "<=1.01 (after %d open/close cycles vs after %d; %+.0f KB)",
                kManyCycles, kFewCycles, kb.many - kb.few);
  bench::PrintFigure(name, {kb.many, kb.many, kb.many}, {kb.few, kb.few, kb.few}, goal);
}

// While About is shown modally, Escape to it closes it as a user does.
void CALLBACK CloseAbout(HWND, UINT, UINT_PTR, DWORD) {
  if (Form2 && Form2->Handle() && IsWindowVisible(Form2->Handle()))
    PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
}

}  // namespace

int main() {
  ui::Application app;
  PrintingDialogs dialogs;
  const seam::Install<ui::Dialogs> installed(dialogs);
  Form1 = new TForm1();
  Form1->Show();
  app.ProcessMessages();

  const fs::path base = fs::temp_directory_path() / "dabnhue-bench-colortable";
  const fs::path full = base / "full", empty = base / "empty";
  fs::create_directories(full);
  fs::create_directories(empty);
  const std::string html = bench::SampleColorList(140);
  for (const fs::path& dir : {full, empty}) Write(dir / "HTMLcolors.txt", html);
  Write(full / "MyColors.txt", bench::SampleColorList(kEntries));
  Write(empty / "MyColors.txt", "");

  OpenOnce(app, empty, 0);  // warms up fonts, classes and the file cache
  std::vector<double> fullTimes, emptyTimes;
  for (int i = 0; i < kRuns; ++i) {
    fullTimes.push_back(OpenOnce(app, full, kEntries));
    emptyTimes.push_back(OpenOnce(app, empty, 0));
  }

  // The first item's name, 10 MB long and short in turn. (Every visible
  // item is drawn on a repaint under Wine: a short name beside the long
  // one would be as slow.)
  const std::string longName = "Long " + std::string(10 * 1024 * 1024, 'm');
  std::vector<double> longTimes, shortTimes;
  {
    auto* table = new TfrmColTable(*Form1, empty);
    frmColTable = table;
    table->Show();
    TColorListBox& list = *table->lstMyColors;
    list.Append("Short", RGB(255, 0, 0), 255, 0, 0);
    app.ProcessMessages();
    auto repaintAs = [&](const std::string& name) {
      list.Rename(0, ui::AnsiText(name));
      app.ProcessMessages();
      return RepaintItem(list, 0);
    };
    repaintAs(longName);
    for (int i = 0; i < kRepaintRuns; ++i) {
      longTimes.push_back(repaintAs(longName));
      shortTimes.push_back(repaintAs("Short"));
    }
    table->Destroy();  // unchanged on disk: Modified is left false
    delete table;
    frmColTable = nullptr;
    app.ProcessMessages();
  }

  // Scroll steps through a million entries, each drawn before the next.
  std::vector<double> stepTimes, roundTrips;
  {
    const fs::path big = base / "big";
    fs::create_directories(big);
    Write(big / "HTMLcolors.txt", html);
    Write(big / "MyColors.txt", bench::SampleColorList(kScrollEntries));
    auto* table = new TfrmColTable(*Form1, big);
    frmColTable = table;
    table->Show();
    app.ProcessMessages();
    TColorListBox& list = *table->lstMyColors;
    list.SetFocus();
    for (int run = 0; run < kRuns; ++run) {
      stepTimes.push_back(bench::TimeOnce(kScrollSteps,
                                          [&] {
                                            SendMessageW(list.Handle(), WM_VSCROLL, SB_LINEDOWN, 0);
                                            UpdateWindow(list.Handle());
                                          }) /
                          1000.0);
      roundTrips.push_back(
          bench::TimeOnce(kScrollSteps, [&] { SendMessageW(list.Handle(), WM_NULL, 0, 0); }) /
          1000.0);
    }
    table->Destroy();
    delete table;
    frmColTable = nullptr;
    app.ProcessMessages();
  }

  // Open and close each window as the user does, many times.
  Cycles tableKb, pickerKb, aboutKb;
  {
    auto* table = new TfrmColTable(*Form1, full);
    frmColTable = table;
    tableKb = CycleMemory(app, [&] {
      Form1->btnNamedColorsClick(*Form1);
      app.ProcessMessages();
      table->Close();
    });
    table->Destroy();
    delete table;
    frmColTable = nullptr;
    frmDT = new TfrmDT(*Form1);
    pickerKb = CycleMemory(app, [&] {
      Form1->Button1Click(*Form1);
      app.ProcessMessages();
      frmDT->mnuExit1Click(*frmDT);
    });
    frmDT->Destroy();
    delete frmDT;
    frmDT = nullptr;
    const UINT_PTR closer = SetTimer(nullptr, 0, 1, &CloseAbout);
    aboutKb = CycleMemory(app, [&] { Form1->btnAboutClick(*Form1); });
    KillTimer(nullptr, closer);
    app.ProcessMessages();
  }

  Form1->Destroy();
  delete Form1;
  Form1 = nullptr;
  std::error_code ec;
  fs::remove_all(base, ec);

  bench::PrintHeader();
  const bench::Spread opened = bench::Summarize(fullTimes),
                      openedEmpty = bench::Summarize(emptyTimes);
  char goal[160];
  std::snprintf(goal, sizeof goal, "<=+20ms (vs no own colors; %s)",
                bench::PairedDifferences(fullTimes, emptyTimes).c_str());
  bench::PrintFigure("open_10k_mine_ms", opened, openedEmpty, goal);
  bench::PrintFigure("repaint_10mb_name_ms", bench::Summarize(longTimes),
                     bench::Summarize(shortTimes), "<16ms (one frame; vs a short name)");
  const bench::Spread step = bench::Summarize(stepTimes);
  std::snprintf(goal, sizeof goal,
                "<16ms (one frame; %.0f steps a second, vs a message's round trip to the list)",
                1000.0 / step.median);
  bench::PrintFigure("scroll_step_1m_ms", step, bench::Summarize(roundTrips), goal);
  PrintCycles("table_cycles_private_kb", tableKb);
  PrintCycles("picker_cycles_private_kb", pickerKb);
  PrintCycles("about_cycles_private_kb", aboutKb);
  return dialogs.failures == 0 ? 0 : 1;
}
