/*
 * Plays comma-separated steps on a window and compares the outcomes of two such windows,
 * accessibility events included. RunSteps turns each step into a Side call, which delivers
 * messages to the focused control and pumps the queue before the next step. Meanwhile a timer
 * notes and closes popup menus, and a WinEvent hook fills one list shared by the whole process,
 * which EventLog empties and reads. CompareSequences runs its part of the table, thins the events
 * through Compared, and checks the differences both ways: unlisted ones fail, and so do listed
 * ones that no longer occur.
 */
#include "ReferenceSide.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <iterator>
#include <sstream>

#include "core/WideText.h"

namespace gui {

namespace {

// The OK command is posted, not sent, so the box finishes starting and its modal loop runs before
// EndDialog is reached.
INT_PTR CALLBACK SelfClosingBox(HWND box, UINT msg, WPARAM, LPARAM) {
  if (msg == WM_INITDIALOG) {
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    return TRUE;
  }
  if (msg == WM_COMMAND) {
    EndDialog(box, IDOK);
    return TRUE;
  }
  return FALSE;
}

// The events a screen reader follows the keyboard by.
bool Followed(DWORD event) {
  switch (event) {
    case EVENT_SYSTEM_FOREGROUND:
    case EVENT_SYSTEM_MENUSTART:
    case EVENT_SYSTEM_MENUEND:
    case EVENT_SYSTEM_MENUPOPUPSTART:
    case EVENT_SYSTEM_MENUPOPUPEND:
    case EVENT_SYSTEM_DIALOGSTART:
    case EVENT_SYSTEM_DIALOGEND:
    case EVENT_OBJECT_FOCUS:
    case EVENT_OBJECT_SELECTION:
    case EVENT_OBJECT_SELECTIONADD:
    case EVENT_OBJECT_SELECTIONREMOVE:
    case EVENT_OBJECT_SELECTIONWITHIN:
    case EVENT_OBJECT_STATECHANGE:
    case EVENT_OBJECT_VALUECHANGE:
      return true;
    default:
      return false;
  }
}

// Listen asks Followed first, so the number in the default case shows up only if an event is added
// there and not here.
std::string EventName(DWORD event) {
  switch (event) {
    case EVENT_SYSTEM_FOREGROUND:
      return "foreground";
    case EVENT_SYSTEM_MENUSTART:
      return "menustart";
    case EVENT_SYSTEM_MENUEND:
      return "menuend";
    case EVENT_SYSTEM_MENUPOPUPSTART:
      return "popupstart";
    case EVENT_SYSTEM_MENUPOPUPEND:
      return "popupend";
    case EVENT_SYSTEM_DIALOGSTART:
      return "dialogstart";
    case EVENT_SYSTEM_DIALOGEND:
      return "dialogend";
    case EVENT_OBJECT_FOCUS:
      return "focus";
    case EVENT_OBJECT_SELECTION:
      return "selection";
    case EVENT_OBJECT_SELECTIONADD:
      return "selectionadd";
    case EVENT_OBJECT_SELECTIONREMOVE:
      return "selectionremove";
    case EVENT_OBJECT_SELECTIONWITHIN:
      return "selectionwithin";
    case EVENT_OBJECT_STATECHANGE:
      return "statechange";
    case EVENT_OBJECT_VALUECHANGE:
      return "valuechange";
    default:
      return std::to_string(event);
  }
}

// The kind of control of the event's object: the system class it is (or
// is made from), "window" for a top-level one, "container" for the rest; an
// element of it (a list's row, a tab) as an item of that. Not the role its
// object gives: the system's objects for its standard controls differ
// between Wines, and the comparison is of what happened.
std::string KindOf(HWND hwnd, LONG child) {
  if (!hwnd) return "(no window)";
  std::string kind = "container";
  wchar_t cls[80] = {};
  // Unlike GetClassName, this gives the system class beneath a superclassed control, so a control
  // of ours built on Edit matches a plain Edit.
  RealGetWindowClassW(hwnd, cls, 80);
  const std::wstring name = cls;
  for (const wchar_t* known :
       {L"Button", L"Edit", L"ScrollBar", L"ListBox", L"SysTabControl32", L"Static", L"#32768"})
    if (_wcsicmp(name.c_str(), known) == 0) kind = ui::Narrow(known);
  // Only an unrecognized class is refined here: a popup menu is top-level too, but keeps its
  // "#32768".
  if (kind == "container" && !(GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD)) kind = "window";
  return child == CHILDID_SELF ? kind : "item of " + kind;
}

// The hook callback gets no pointer of the caller's, so the list is static, and two EventLogs
// alive at once would share it and clear each other's events.
std::vector<std::string>& Heard() {
  static std::vector<std::string> heard;
  return heard;
}

// Only neighbours are merged: "focus Edit" twice running is kept once, but with "focus Button"
// between them both stay.
void CALLBACK Listen(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG, LONG child, DWORD, DWORD) {
  if (!Followed(event)) return;
  std::string said = EventName(event) + " " + KindOf(hwnd, child);
  if (Heard().empty() || Heard().back() != said) Heard().push_back(said);
}

// A timer callback carries no user pointer either, so the side goes through here; it is null when
// no MenuCloser lives.
Side* g_menuSide = nullptr;

// An open menu holds its caller in a modal loop, but that loop still dispatches timers, so this
// runs inside it and EndMenu lets the step return. A menu of Cut and Copy adds "[Cut|Copy] " to
// the side's menus.
void CALLBACK NoteAndCloseMenu(HWND, UINT, UINT_PTR, DWORD) {
  HWND menu = FindWindowW(L"#32768", nullptr);
  if (!menu || !IsWindowVisible(menu) || !g_menuSide) return;
  std::string items = "[";
  if (HMENU m = reinterpret_cast<HMENU>(SendMessageW(menu, MN_GETHMENU, 0, 0))) {
    for (int i = 0, n = GetMenuItemCount(m); i < n; ++i) {
      wchar_t text[128] = {};
      GetMenuStringW(m, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
      items += (i ? "|" : "") + ui::Narrow(text);
    }
  }
  g_menuSide->menus += items + "] ";
  EndMenu();
}

// Closes every popup menu that opens while it lives, noting it on side.
class MenuCloser {
 public:
  // With no window given, the system ignores the ID passed in and returns a new one, which
  // KillTimer needs.
  explicit MenuCloser(Side& side) : timer_(SetTimer(nullptr, 0, 50, &NoteAndCloseMenu)) {
    g_menuSide = &side;
  }
  ~MenuCloser() {
    KillTimer(nullptr, timer_);
    g_menuSide = nullptr;
  }
  MenuCloser(const MenuCloser&) = delete;
  MenuCloser& operator=(const MenuCloser&) = delete;

 private:
  UINT_PTR timer_;
};

}  // namespace

void RunModalBox(HWND owner) {
  // A dialog template must start on a DWORD boundary and be followed directly by its menu, class
  // and title; three zero words mean no menu, the standard dialog class and an empty title.
  struct alignas(4) {
    DLGTEMPLATE t;
    WORD menu, cls, title;
  } box{{WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME, 0, 0, 10, 10, 80, 40}, 0, 0, 0};
  DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &box.t, owner, &SelfClosingBox, 0);
}

int WineMajor() {
  using Version = const char*(CDECL*)();
  // Only Wine's ntdll exports this function, so a null pointer means Windows. atoi stops at the
  // first dot: "8.0.2" gives 8.
  auto version = reinterpret_cast<Version>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version")));
  return version ? std::atoi(version()) : 0;
}

// The hook covers the whole range between two event numbers, so Listen must filter. Out-of-context
// events arrive through this thread's message queue, and nothing is heard until it is pumped.
EventLog::EventLog()
    : hook_(SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_OBJECT_VALUECHANGE, nullptr, &Listen,
                            GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT)) {
  EXPECT_NE(hook_, nullptr) << "no event hook";
  Clear();
}

EventLog::~EventLog() {
  if (hook_) UnhookWinEvent(hook_);
  Heard().clear();
}

void EventLog::Clear() {
  // Events still queued are let in first, so that they are cleared too and don't turn up in the
  // next sequence.
  Pump();
  Heard().clear();
}

std::string EventLog::Text() const {
  Pump();
  std::string text;
  for (const std::string& h : Heard()) text += h + ", ";
  return text;
}

HWND Side::KeyTarget() const {
  // Focus outside this side's window is ignored, and the key goes to the window itself.
  HWND focus = GetFocus();
  return focus && (focus == Window() || IsChild(Window(), focus)) ? focus : Window();
}

void Side::Key(WPARAM vk) {
  Deliver({KeyTarget(), WM_KEYDOWN, vk, 1, 0, {}});
  PumpAll();
  // The target is looked up again because the key down may have moved the focus, as Tab does. The
  // top two bits of the LPARAM mark a key that was down and is being released.
  Deliver({KeyTarget(), WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001), 0, {}});
  PumpAll();
}

void Side::SysKey(WPARAM vk) {
  Deliver({KeyTarget(), WM_SYSKEYDOWN, vk, 1, 0, {}});
  PumpAll();
  Deliver({KeyTarget(), WM_SYSKEYUP, vk, static_cast<LPARAM>(0xC0000001), 0, {}});
  PumpAll();
}

void Side::Char(wchar_t ch) {
  Deliver({KeyTarget(), WM_CHAR, static_cast<WPARAM>(ch), 1, 0, {}});
  PumpAll();
}

void Side::Alt(wchar_t ch) {
  // Bit 29 of the LPARAM says Alt is held; the character comes alone, without key messages for Alt
  // or the letter.
  Deliver(
      {KeyTarget(), WM_SYSCHAR, static_cast<WPARAM>(ch), static_cast<LPARAM>(0x20000001), 0, {}});
  PumpAll();
}

void Side::Click(const std::string& what) {
  HWND hwnd = nullptr;
  POINT at{};
  if (!ClickSpot(what, hwnd, at) || !hwnd) {
    ADD_FAILURE() << "nowhere to click: " << what;
    return;
  }
  const LPARAM lp = MAKELPARAM(at.x, at.y);
  // Sent straight to the window procedure, past Deliver, so both halves of the click are handled
  // before the queue is pumped.
  SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, lp);
  SendMessageW(hwnd, WM_LBUTTONUP, 0, lp);
  PumpAll();
}

void RunSteps(Side& side, const std::string& steps) {
  std::istringstream in(steps);
  std::string step;
  MenuCloser closer(side);
  while (std::getline(in, step, ',')) {
    while (!step.empty() && step.front() == ' ') step.erase(0, 1);
    const std::map<std::string, WPARAM> keys = {
        {"tab", VK_TAB},      {"enter", VK_RETURN}, {"escape", VK_ESCAPE}, {"space", VK_SPACE},
        {"left", VK_LEFT},    {"right", VK_RIGHT},  {"up", VK_UP},         {"down", VK_DOWN},
        {"home", VK_HOME},    {"end", VK_END},      {"pagedown", VK_NEXT}, {"pageup", VK_PRIOR},
        {"delete", VK_DELETE}};
    // "shift+f10" is not caught by the shift branch, since f10 is not in the map; it needs a
    // system key and has its own branch below.
    if (keys.count(step)) {
      side.Key(keys.at(step));
    } else if (step.rfind("shift+", 0) == 0 && keys.count(step.substr(6))) {
      ShiftHeld shift;
      side.Key(keys.at(step.substr(6)));
    } else if (step.rfind("ctrl+", 0) == 0 && keys.count(step.substr(5))) {
      CtrlHeld ctrl;
      side.Key(keys.at(step.substr(5)));
    } else if (step == "shift+f10") {
      ShiftHeld shift;
      side.SysKey(VK_F10);
    } else if (step.rfind("alt+", 0) == 0 && step.size() == 5) {
      side.Alt(static_cast<wchar_t>(step[4]));
    } else if (step.rfind("type ", 0) == 0) {
      for (char ch : step.substr(5)) side.Char(static_cast<wchar_t>(ch));
    } else if (step.rfind("click ", 0) == 0) {
      side.Click(step.substr(6));
    } else {
      ADD_FAILURE() << "unknown step " << step;
    }
  }
}

// The events without those not compared, a repeat left out again.
std::string Compared(const std::string& events, const std::vector<NotCompared>& notCompared,
                     std::map<std::string, bool>& dropped) {
  std::string kept, last;
  std::istringstream in(events);
  std::string said;
  while (std::getline(in, said, ',')) {
    while (!said.empty() && said.front() == ' ') said.erase(0, 1);
    // The text ends in ", ", which leaves an empty last piece.
    if (said.empty()) continue;
    bool drop = false;
    for (const NotCompared& n : notCompared)
      if ((!n.wine || n.wine == WineMajor()) && said == n.said) drop = dropped[n.said] = true;
    // Compared with the last event kept, because dropping one can bring two equal ones together:
    // "focus Edit, valuechange Edit, focus Edit" without the valuechange becomes a single "focus
    // Edit".
    if (drop || said == last) continue;
    kept += said + ", ";
    last = said;
  }
  return kept;
}

void CompareSequences(const std::vector<std::string>& sequences, int part,
                      const std::vector<Listed>& listed,
                      const std::vector<NotCompared>& notCompared,
                      const std::function<void(const std::string&, Outcome&, Outcome&)>& run) {
  std::vector<std::string> mine;
  // Of ten sequences with kParts 4, part 1 takes those at index 1, 5 and 9.
  for (size_t i = static_cast<size_t>(part); i < sequences.size(); i += kParts)
    mine.push_back(sequences[i]);
  std::string unlisted, vanished;
  std::map<std::string, std::string> expected;
  for (const Listed& l : listed) {
    // Checked against the whole table and before the Wine filter, so a mistyped sequence fails in
    // every part and on every system.
    if (std::find(sequences.begin(), sequences.end(), l.steps) == sequences.end())
      vanished += std::string("not in the table: ") + l.steps + "\n";
    if (l.wine && l.wine != WineMajor()) continue;
    if (std::find(mine.begin(), mine.end(), l.steps) == mine.end()) continue;
    std::istringstream fields(l.fields);
    std::string field;
    while (fields >> field) expected[std::string(l.steps) + " / " + field] = l.why;
  }
  std::map<std::string, bool> seen, dropped;
  for (const std::string& steps : mine) {
    SCOPED_TRACE(steps);
    Outcome ours, reference;
    run(steps, ours, reference);
    // The count check keeps the lookup from adding an empty "events" field to a side that has
    // none.
    for (Outcome* side : {&ours, &reference})
      if (side->count("events"))
        (*side)["events"] = Compared((*side)["events"], notCompared, dropped);
    for (const auto& [field, value] : reference) {
      const std::string key = steps + " / " + field;
      // A field missing from ours reads as empty here, and so differs from any text.
      if (ours[field] == value) continue;
      seen[key] = true;
      if (!expected.count(key))
        unlisted += "\"" + steps + "\": " + field + ": ours \"" + ours[field] +
                    "\", the system's \"" + value + "\"\n";
    }
  }
  for (const auto& [key, why] : expected)
    if (!seen.count(key)) vanished += key + "\n";
  for (const NotCompared& n : notCompared) {
    if (std::find(sequences.begin(), sequences.end(), n.shownBy) == sequences.end())
      vanished += std::string("not in the table: ") + n.shownBy + "\n";
    // Only the part that runs shownBy can tell whether the event still comes; the others would
    // report it gone without having tried.
    if (std::find(mine.begin(), mine.end(), n.shownBy) == mine.end()) continue;
    if ((!n.wine || n.wine == WineMajor()) && !dropped.count(n.said))
      vanished += std::string("events not compared: ") + n.said + "\n";
  }
  EXPECT_EQ(unlisted, "") << "differences no reason is listed for";
  EXPECT_EQ(vanished, "") << "listed differences that are gone";
}

}  // namespace gui
