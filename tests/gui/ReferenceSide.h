#pragma once
// Our windows' keyboard against the system's own. Each comparison builds a
// window of standard controls in the places and tab order of one of ours,
// driven by the dialog manager (IsDialogMessage), runs the same sequences of
// keys and clicks on both from a fresh start and compares what each leaves,
// and what a screen reader heard on the way.
#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "GuiTest.h"
#include "ui/Handles.h"

namespace gui {

// A modal box of the system's that closes itself as soon as it is up.
void RunModalBox(HWND owner);

// The major version of the Wine the tests run in; 0 on Windows.
int WineMajor();

// What a screen reader hears of this process while one lives: focus,
// selection, state and value changes, the foreground window, menus and
// dialogs, each as its event and the kind of control it came from ("focus
// ListBox", "selection item of ListBox"), a repeat of the one before left
// out. Kinds, not windows or child IDs, so that the two sides compare.
class EventLog {
 public:
  EventLog();
  ~EventLog();
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;
  void Clear();
  std::string Text() const;  // what came so far, once the waiting messages are handled

 private:
  HWINEVENTHOOK hook_;
};

// What a sequence leaves, field by field.
using Outcome = std::map<std::string, std::string>;

// One side of a comparison: how keys and clicks reach it.
class Side {
 public:
  virtual ~Side() = default;
  virtual HWND Window() const = 0;
  // Through the side's own key handling, as its message loop would.
  virtual void Deliver(MSG msg) = 0;
  virtual void PumpAll() = 0;
  // Where a click named by the sequence lands: a window and a client point.
  virtual bool ClickSpot(const std::string& what, HWND& hwnd, POINT& at) const = 0;

  HWND KeyTarget() const;
  void Key(WPARAM vk);
  // F10 and Alt combinations come as system keys.
  void SysKey(WPARAM vk);
  void Char(wchar_t ch);
  void Alt(wchar_t ch);
  void Click(const std::string& what);

  // The popup menus that opened, each as its items' texts; a menu is closed
  // as soon as it is up.
  std::string menus;
};

// The system's side of a comparison: a dialog driven by the dialog manager.
// Base is the comparison's own kind of side (what it reads); the derived
// class makes the dialog into dlg_ and its controls, then calls Started.
template <class Base>
class DialogSide : public Base {
 public:
  ~DialogSide() override {
    DestroyWindow(dlg_);
    PumpAll();
  }
  HWND Window() const override { return dlg_; }
  void Deliver(MSG msg) override {
    if (!IsDialogMessageW(dlg_, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  void PumpAll() override {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) Deliver(msg);
  }

 protected:
  // As a dialog starts: in front, the focus on the first control that
  // takes it; what a reader heard of the making is not the sequence's.
  void Started() {
    ShowWindow(dlg_, SW_SHOW);
    SetForegroundWindow(dlg_);
    SendMessageW(dlg_, WM_NEXTDLGCTL,
                 reinterpret_cast<WPARAM>(GetNextDlgTabItem(dlg_, nullptr, FALSE)), TRUE);
    PumpAll();
    this->events.Clear();
  }

  // The fonts go after the dialog that uses them.
  std::vector<ui::UniqueFont> fonts_;
  HWND dlg_ = nullptr;
};

// A sequence in a few words, separated by commas: "tab", "shift+tab",
// "ctrl+tab", "ctrl+pagedown", "shift+f10", "alt+g" (Alt and a letter),
// "type 7", a key's name ("enter", "escape", "space", "left", "right",
// "up", "down", "home", "end", "pagedown", "pageup", "delete"), or
// "click WHAT" (ClickSpot says where).
void RunSteps(Side& side, const std::string& steps);

// A difference a window has on purpose: in this sequence, these fields
// (separated by blanks) differ, and why. wine names the one Wine whose
// system controls make it, 0 for every one.
struct Listed {
  const char* steps;
  const char* fields;
  const char* why;
  int wine = 0;
};

// An event that Wine's own controls tell otherwise than Windows' (or not
// at all): left out of both sides' events before they are compared, why
// said; shownBy is a sequence of the table that fires it, so that the part
// holding that sequence sees whether it is still left out. wine as in
// Listed.
struct NotCompared {
  const char* said;  // as EventLog gives it: "valuechange Edit"
  const char* shownBy;
  const char* why;
  int wine = 0;
};

// A comparison runs in parts, each a test of its own, so that the suite's
// shards share it out (under Wine 8 a whole one takes minutes): part k takes
// every kParts-th sequence from the k-th on. Each part runs at the
// resolutions people use (the clicks land where the layout puts the
// controls there): a test's parameter is its resolution and its part.
constexpr int kParts = 4;
using PartAt = std::tuple<int, int>;  // dpi, part
inline auto PartsAtEveryResolution() {
  return ::testing::Combine(::testing::Values(96, 120, 144), ::testing::Range(0, kParts));
}
inline std::string PartName(const ::testing::TestParamInfo<PartAt>& info) {
  return "At" + std::to_string(std::get<0>(info.param)) + "Part" +
         std::to_string(std::get<1>(info.param));
}

// What a sequence leaves on a fresh window of ours made at dpi, then on a
// fresh one of the system's in its places: the run that CompareSequences
// takes, for an Ours with Places() and a Reference made from them.
template <class Ours, class Reference>
void RunOnBoth(int dpi, const std::string& steps, Outcome& ours, Outcome& reference) {
  const auto places = [&] {
    Ours side(dpi);
    auto where = side.Places();
    RunSteps(side, steps);
    ours = side.Read();
    return where;
  }();
  Reference side(places);
  RunSteps(side, steps);
  reference = side.Read();
}

// Runs each sequence of the part on a fresh pair of sides (run gives what
// the sequence left on ours and on the system's) and fails for every
// difference not listed, every listed one of the part (or event not
// compared) that is gone, and every listed sequence that is not in the
// table.
void CompareSequences(const std::vector<std::string>& sequences, int part,
                      const std::vector<Listed>& listed,
                      const std::vector<NotCompared>& notCompared,
                      const std::function<void(const std::string&, Outcome&, Outcome&)>& run);

}  // namespace gui
