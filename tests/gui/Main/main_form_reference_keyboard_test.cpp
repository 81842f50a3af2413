// The main window's keyboard against the system's own: a dialog of
// standard controls (scroll bars, buttons, labels, edits) in the main
// window's places and tab order, driven by IsDialogMessage. Each sequence of
// keys and clicks runs on both from a fresh start; what each leaves (the
// focus, the edits' texts and selection, the active window, the button shown
// as default, the buttons pressed, the menus opened, what a screen reader
// heard) must agree, apart from the differences listed below, each with the
// reason the program has for it.
#include <windowsx.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "MainFixture.h"
#include "ReferenceSide.h"
#include "ui/Screen.h"

namespace gui {
namespace {

// The main window's controls in its tab order, each label just before the
// field its access key focuses, as a dialog needs them.
struct RefControl {
  const char* name;
  const wchar_t* cls;
  DWORD style;
};
const RefControl kControls[] = {
    {"scrRed", L"SCROLLBAR", SBS_HORZ | WS_TABSTOP},
    {"scrGreen", L"SCROLLBAR", SBS_HORZ | WS_TABSTOP},
    {"scrBlue", L"SCROLLBAR", SBS_HORZ | WS_TABSTOP},
    {"btnWinCol", L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP},
    {"Button1", L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP},
    {"btnNamedColors", L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP},
    {"Label1", L"STATIC", SS_LEFT},
    {"txtHEX", L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER},
    {"Label2", L"STATIC", SS_LEFT},
    {"txtR", L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER},
    {"Label3", L"STATIC", SS_LEFT},
    {"TxtG", L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER},
    {"Label5", L"STATIC", SS_LEFT},
    {"txtB", L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER},
    {"btnAbout", L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr int kFirstId = 100;
const char* const kEdits[] = {"txtHEX", "txtR", "TxtG", "txtB"};

// What both sides are read for.
class MainSide : public Side {
 public:
  virtual std::string NameOf(HWND hwnd) const = 0;
  virtual HWND Find(const std::string& name) const = 0;
  virtual std::string DefaultButton() const = 0;
  std::vector<std::string> clicks;
  EventLog events;

  // "TxtG" is its left edge, "TxtG end" its right one.
  bool ClickSpot(const std::string& what, HWND& hwnd, POINT& at) const override {
    std::string name = what;
    const bool atEnd = name.size() > 4 && name.substr(name.size() - 4) == " end";
    if (atEnd) name.resize(name.size() - 4);
    hwnd = Find(name);
    RECT r{};
    GetClientRect(hwnd, &r);
    at = {atEnd ? r.right - 3 : 3, r.bottom / 2};
    return hwnd != nullptr;
  }

  Outcome Read() const {
    Outcome o;
    HWND focus = GetFocus();
    o["focus"] = NameOf(focus);
    o["active"] = GetActiveWindow() == Window() ? "yes" : "no";
    o["default"] = DefaultButton();
    std::string texts;
    for (const char* e : kEdits) {
      wchar_t buf[64] = {};
      GetWindowTextW(Find(e), buf, 64);
      texts += std::string(e) + "=" + ui::Narrow(buf) + " ";
    }
    o["texts"] = texts;
    std::string sel = "-";
    for (const char* e : kEdits)
      if (Find(e) == focus) {
        DWORD start = 0, end = 0;
        SendMessageW(focus, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        sel = std::to_string(start) + ".." + std::to_string(end);
      }
    o["selection"] = sel;
    std::string pressed;
    for (const std::string& c : clicks) pressed += c + " ";
    o["pressed"] = pressed;
    // Whether one opened: which menu the program gives is its own.
    o["menu"] = std::to_string(std::count(menus.begin(), menus.end(), '['));
    o["events"] = events.Text();
    return o;
  }
};

// The program's main window.
class Ours : public MainSide {
 public:
  explicit Ours(int dpi) {
    {
      const LayoutAtDpi at(dpi);
      Form1 = form = new TForm1();
    }
    for (ui::Button* b : {form->btnWinCol, form->Button1, form->btnNamedColors, form->btnAbout})
      b->OnClick = [this, b](ui::Component& sender) {
        clicks.push_back(sender.Name);
        if (b == form->btnAbout) RunModalBox(form->Handle());
      };
    form->Show();
    Pump();
    events.Clear();
  }
  ~Ours() override {
    form->Destroy();
    delete form;
    Form1 = nullptr;
    Pump();
  }
  HWND Window() const override { return form->Handle(); }
  // Where its controls are, for the reference to copy.
  auto Places() const;
  void Deliver(MSG msg) override {
    if (!ui::Application::Instance()->PreTranslate(msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  void PumpAll() override { Pump(); }
  std::string NameOf(HWND hwnd) const override {
    if (hwnd == form->Handle()) return "(window)";
    ui::WinControl* c = ui::WinControl::FromHandle(hwnd);
    return c ? c->Name : "(none)";
  }
  HWND Find(const std::string& name) const override {
    auto* c = dynamic_cast<ui::WinControl*>(form->FindComponent(name));
    return c ? c->Handle() : nullptr;
  }
  std::string DefaultButton() const override {
    std::string shown;
    for (ui::Button* b : {form->btnWinCol, form->Button1, form->btnNamedColors, form->btnAbout})
      if ((GetWindowLongW(b->Handle(), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
        shown += b->Name + " ";
    return shown;
  }
  TForm1* form;
};

// Where each control of the main window is and how it looks, for the
// reference dialog to copy.
struct Place {
  RECT rect;  // in the main window's client area
  std::wstring text;
  LOGFONTW font;
  LRESULT limit;
};

std::map<std::string, Place> PlacesOf(TForm1& form) {
  std::map<std::string, Place> places;
  for (const RefControl& c : kControls) {
    Place p{};
    ui::Component* comp = form.FindComponent(c.name);
    if (auto* w = dynamic_cast<ui::WinControl*>(comp)) {
      GetWindowRect(w->Handle(), &p.rect);
      MapWindowPoints(nullptr, form.Handle(), reinterpret_cast<POINT*>(&p.rect), 2);
      wchar_t buf[256] = {};
      GetWindowTextW(w->Handle(), buf, 256);
      p.text = buf;
      GetObjectW(reinterpret_cast<HFONT>(SendMessageW(w->Handle(), WM_GETFONT, 0, 0)),
                 sizeof p.font, &p.font);
      p.limit = SendMessageW(w->Handle(), EM_GETLIMITTEXT, 0, 0);
    } else if (auto* label = dynamic_cast<ui::Label*>(comp)) {
      const POINT at = OriginOf(*label);
      RECT r{at.x, at.y, at.x + label->Width(), at.y + label->Height()};
      MapWindowPoints(SurfaceOf(*label), form.Handle(), reinterpret_cast<POINT*>(&r), 2);
      p.rect = r;
      p.text = ui::Widen(label->Caption());
    }
    places[c.name] = p;
  }
  return places;
}

auto Ours::Places() const { return PlacesOf(*form); }

INT_PTR CALLBACK ReferenceProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);

// The same controls in a dialog of the system's.
class Reference : public DialogSide<MainSide> {
 public:
  explicit Reference(const std::map<std::string, Place>& places) {
    // A dialog template without items: the controls are made below, in
    // order, as the template would make them.
    struct alignas(4) {
      DLGTEMPLATE t;
      WORD menu, cls, title;
    } tpl{{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, WS_EX_CONTROLPARENT, 0, 50, 50, 140,
           380},
          0,
          0,
          0};
    dlg_ = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), &tpl.t, nullptr, &ReferenceProc,
                                      reinterpret_cast<LPARAM>(this));
    int id = kFirstId;
    for (const RefControl& c : kControls) {
      const Place& p = places.at(c.name);
      HWND w = CreateWindowExW(
          0, c.cls, p.text.c_str(), WS_CHILD | WS_VISIBLE | c.style, p.rect.left, p.rect.top,
          p.rect.right - p.rect.left, p.rect.bottom - p.rect.top, dlg_,
          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
      names_[id++] = c.name;
      if (p.font.lfHeight) {
        fonts_.emplace_back(CreateFontIndirectW(&p.font));
        SendMessageW(w, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.back().get()), FALSE);
      }
      if (std::wstring(c.cls) == L"EDIT") SendMessageW(w, EM_SETLIMITTEXT, p.limit, 0);
      if (std::wstring(c.cls) == L"SCROLLBAR") {
        SCROLLINFO si{sizeof si, SIF_RANGE | SIF_POS, 0, 255, 0, 128, 0};
        SetScrollInfo(w, SB_CTL, &si, FALSE);
      }
    }
    Started();
  }
  std::string NameOf(HWND hwnd) const override {
    if (hwnd == dlg_) return "(window)";
    auto it = names_.find(GetDlgCtrlID(hwnd));
    return hwnd && IsChild(dlg_, hwnd) && it != names_.end() ? it->second : "(none)";
  }
  HWND Find(const std::string& name) const override {
    for (const auto& [id, n] : names_)
      if (n == name) return GetDlgItem(dlg_, id);
    return nullptr;
  }
  std::string DefaultButton() const override {
    std::string shown;
    for (const char* b : {"btnWinCol", "Button1", "btnNamedColors", "btnAbout"})
      if ((GetWindowLongW(Find(b), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
        shown += std::string(b) + " ";
    return shown;
  }
  void Command(WPARAM wp) {
    auto it = names_.find(LOWORD(wp));
    if (HIWORD(wp) != BN_CLICKED || it == names_.end()) return;
    clicks.push_back(it->second);
    if (it->second == "btnAbout") RunModalBox(dlg_);
  }

 private:
  std::map<int, std::string> names_;
};

INT_PTR CALLBACK ReferenceProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_INITDIALOG) {
    SetWindowLongPtrW(dlg, DWLP_USER, lp);
    return FALSE;
  }
  auto* self = reinterpret_cast<Reference*>(GetWindowLongPtrW(dlg, DWLP_USER));
  if (msg == WM_COMMAND && self) {
    self->Command(wp);
    return TRUE;
  }
  // The keyboard's menu request (Shift+F10, the menu key) on a control
  // that has no menu of its own: a program gives its commands there.
  if (msg == WM_CONTEXTMENU && GET_X_LPARAM(lp) == -1 && GET_Y_LPARAM(lp) == -1) {
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 1, L"command");
    RECT r;
    GetWindowRect(reinterpret_cast<HWND>(wp), &r);
    TrackPopupMenu(menu, TPM_RETURNCMD, r.left, r.bottom, 0, dlg, nullptr);
    DestroyMenu(menu);
    return TRUE;
  }
  return FALSE;
}

// Differences the program has on purpose: for each sequence, the fields
// that differ and why. Wine 10's buttons tell each change of their default
// look (a state change) and Wine 8's none, so those show under Wine 10
// only.
const char kFocusedButtonIsDefault[] =
    "a button that has the focus shows the default look, and Enter presses it, however it got "
    "the focus; the system's dialog manager here moves the look only when it moves the focus "
    "itself (Tab, an arrow), not for an access key, which presses the button";
const char kLabelsTakeNoFocus[] =
    "the labels are drawn by their panel and take no focus; the dialog's labels are windows, and "
    "an arrow key stops on them";
const char kBarsSetTheColor[] =
    "a scroll bar's change sets the color, and the fields show it (and tell their new values)";
const char kLabelFocusedFirst[] =
    "Wine's dialog manager gives the label the focus for a moment before the field after it "
    "(not compared, see below), and the button's default look goes with the focus to the label: "
    "before the field has the focus, where ours goes after it";
const std::vector<Listed> kListed = {
    {"alt+x, type abc, tab", "texts", "the hex field is emptied when it loses the focus"},
    {"alt+w", "default", kFocusedButtonIsDefault},
    {"alt+c", "default", kFocusedButtonIsDefault},
    {"alt+a", "default", kFocusedButtonIsDefault},
    {"alt+p, space", "default", kFocusedButtonIsDefault},
    {"alt+p, enter", "default pressed", kFocusedButtonIsDefault},
    {"alt+p, escape", "default", kFocusedButtonIsDefault},
    {"alt+w, left, left", "texts events", kBarsSetTheColor},
    {"alt+b, tab, down, right", "texts events", kBarsSetTheColor},
    {"alt+c, down, type ff", "focus selection texts events", kLabelsTakeNoFocus},
    {"alt+c, right, tab", "focus selection", kLabelsTakeNoFocus},
    {"alt+c, right, tab", "events", kLabelsTakeNoFocus, 10},
    {"alt+w, left", "events", kFocusedButtonIsDefault, 10},
    {"alt+a, down", "events", kFocusedButtonIsDefault, 10},
    {"alt+a, right, type 1", "events", kFocusedButtonIsDefault, 10},
    {"alt+a, tab", "events", kFocusedButtonIsDefault, 10},
    {"alt+a, type 1", "default", kFocusedButtonIsDefault},
    {"alt+p, shift+f10", "default", kFocusedButtonIsDefault},
    {"alt+g, type 7, alt+a, shift+tab, type 5", "events", kFocusedButtonIsDefault, 10},
    {"alt+p, type g, type 7", "events", kFocusedButtonIsDefault, 10},
    {"tab, tab, tab, tab, type g, type 7", "events", kLabelFocusedFirst, 10},
    {"tab, tab, tab, tab, type x, type 12", "events", kLabelFocusedFirst, 10},
    {"alt+g, enter", "selection",
     "Enter in a decimal field applies the color, and the fields are written anew from it"},
};

// What Wine's own controls tell a screen reader otherwise than Windows'.
const std::vector<NotCompared> kNotCompared = {
    {"valuechange Edit", "alt+g, type 7",
     "Windows' edit control tells each change of its text; Wine's tells none, and ours tell it "
     "as Windows' does"},
    {"focus Static", "alt+g, type 7",
     "Wine's dialog manager gives a label the focus for a moment when its access key is pressed, "
     "before the field after it; Windows' moves the focus to the field at once"},
};

class ReferenceDialogTest : public GuiTest, public ::testing::WithParamInterface<PartAt> {};

TEST_P(ReferenceDialogTest, KeysAndClicksLeaveWhatTheDialogManagerLeaves) {
  const std::vector<std::string> sequences = {
      "",
      "tab",
      "tab, tab, tab, tab, tab, tab, tab, tab, type 7",
      "shift+tab",
      "shift+tab, shift+tab, type 9",
      "alt+g, type 7",
      "alt+b, type 7",
      "alt+r, type 7",
      "alt+x, type d00f35",
      "alt+x, type abc, tab",
      "alt+w",
      "alt+p, type g, type 7",
      "alt+c",
      "alt+a",
      "tab, tab, tab, tab, type g, type 7",
      "tab, tab, tab, tab, type x, type 12",
      "alt+p, down",
      "alt+p, up",
      "alt+w, left",
      "alt+w, left, left",
      "alt+a, down",
      "alt+a, right, type 1",
      "alt+c, down, type ff",
      "alt+c, right, tab",
      "alt+p, space",
      "alt+p, enter",
      "alt+p, escape",
      "alt+g, enter",
      "alt+g, escape",
      "click TxtG, type 7",
      "click TxtG end, type 7",
      "click txtR end, delete, tab, type 1",
      "alt+p, tab, tab",
      "alt+a, tab",
      "tab, tab, tab, space",
      "alt+g, left, type 4",
      "alt+x, shift+tab",
      "alt+b, tab, down, right",
      "alt+p, shift+f10",
      "alt+g, shift+f10",
      "tab, shift+f10",
      "alt+a, type 1",
      "alt+g, type 7, alt+a, shift+tab, type 5",
  };
  const auto [dpi, part] = GetParam();
  CompareSequences(sequences, part, kListed, kNotCompared,
                   [dpi = dpi](const std::string& steps, Outcome& ours, Outcome& reference) {
                     RunOnBoth<Ours, Reference>(dpi, steps, ours, reference);
                   });
}

INSTANTIATE_TEST_SUITE_P(Parts, ReferenceDialogTest, PartsAtEveryResolution(), PartName);

}  // namespace
}  // namespace gui
