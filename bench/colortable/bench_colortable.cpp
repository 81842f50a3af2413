// Times opening the color table window: its creation (which loads
// HTMLcolors.txt and MyColors.txt), its first showing and the paint of the
// visible items, with 10,000 My Colors entries against an empty My Colors,
// alternating, each the median of several runs. Also the repaint of one
// item whose name is 10 MB long against one with a short name. Prints one
// line per figure: name, value, baseline, ratio, goal.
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

#include "BenchSupport.h"
#include "ColorTable/ColorTableForm.h"
#include "Main/MainForm.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRuns = 7;
constexpr int kRepaintRuns = 25;  // each well under a millisecond
constexpr int kEntries = 10000;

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

}  // namespace

int main() {
  ui::Application app;
  PrintingDialogs dialogs;
  ui::SetDialogs(&dialogs);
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

  Form1->Destroy();
  delete Form1;
  Form1 = nullptr;
  ui::SetDialogs(nullptr);
  std::error_code ec;
  fs::remove_all(base, ec);

  bench::PrintHeader();
  bench::PrintFigure("open_10k_mine_ms", bench::Summarize(fullTimes), bench::Summarize(emptyTimes),
                     "informational (vs no own colors)");
  bench::PrintFigure("repaint_10mb_name_ms", bench::Summarize(longTimes),
                     bench::Summarize(shortTimes), "~1 (vs a short name)");
  return dialogs.failures == 0 ? 0 : 1;
}
