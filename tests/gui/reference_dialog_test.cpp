// The main window's keyboard against the system's own: a dialog of
// standard controls (scroll bars, buttons, labels, edits) in the main
// window's places and tab order, driven by IsDialogMessage. Each sequence of
// keys and clicks runs on both from a fresh start; what each leaves (the
// focus, the edits' texts and selection, the active window, the button shown
// as default, the buttons pressed) must agree, apart from the differences
// listed below, each with the reason the program has for it.
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "MainFixture.h"

namespace gui {
namespace {

// The main window's controls in its tab order, each label just before the
// field its access key focuses, as a dialog needs them.
struct RefControl {
  // The key that ties the sides together: PlacesOf finds the form's component by it, and the
  // dialog's control is reported under it.
  const char* name;
  const wchar_t* cls;
  DWORD style;
};
// The dialog creates its controls in this order, which gives them their tab order. No entry has
// WS_GROUP, so the arrow keys treat them all as one group.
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
// The ids run from 100 to 114, clear of IDOK and IDCANCEL, which the dialog manager sends by
// itself for Enter and Escape.
constexpr int kFirstId = 100;
const char* const kEdits[] = {"txtHEX", "txtR", "TxtG", "txtB"};

// A modal box of the system's that closes itself as soon as it is up: what
// the About button opens on both sides, so that the activation leaves the
// window and comes back.
INT_PTR CALLBACK SelfClosingBox(HWND box, UINT msg, WPARAM, LPARAM) {
  if (msg == WM_INITDIALOG) {
    // Posted, so that the box's own modal loop handles it after the box is up; ending the dialog
    // during WM_INITDIALOG would close it before it is shown.
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    return TRUE;
  }
  if (msg == WM_COMMAND) {
    EndDialog(box, IDOK);
    return TRUE;
  }
  return FALSE;
}

// Returns only when the box has closed; the owner is disabled meanwhile and then enabled again.
void RunModalBox(HWND owner) {
  // The system reads the menu, class and title words straight after the DLGTEMPLATE, which must
  // lie on a 4-byte boundary; a zero in each means no menu, the standard dialog class and no
  // title.
  struct alignas(4) {
    DLGTEMPLATE t;
    WORD menu, cls, title;
  } box{{WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME, 0, 0, 10, 10, 80, 40}, 0, 0, 0};
  DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &box.t, owner, &SelfClosingBox, 0);
}

// What a sequence leaves.
struct Outcome {
  // Keyed by the names that Read writes; the fields column of kListed uses the same words, so a
  // renamed field must change in both.
  std::map<std::string, std::string> fields;
};

// One side of the comparison: how keys reach it and how it is read.
class Side {
 public:
  virtual ~Side() = default;
  virtual HWND Window() const = 0;
  // Offers the message to the side's own dialog-key handling first, and dispatches it to its
  // window only if that does not take it.
  virtual void Deliver(MSG msg) = 0;
  virtual void PumpAll() = 0;
  // Both sides must use the same words, "(window)" and "(none)", for what is not a control, or
  // equal outcomes would compare as different.
  virtual std::string NameOf(HWND hwnd) const = 0;
  virtual HWND Find(const std::string& name) const = 0;
  virtual std::string DefaultButton() const = 0;
  // The names of the pressed buttons in order, added by each side's click handling and joined by
  // Read.
  std::vector<std::string> clicks;

  // The focused window if it belongs to this side, else the side's window, so that a key still
  // arrives when nothing here has the focus.
  HWND KeyTarget() const {
    HWND focus = GetFocus();
    return focus && (focus == Window() || IsChild(Window(), focus)) ? focus : Window();
  }
  // The target is looked up again for the key-up because the key-down may have moved the focus, as
  // Tab does. Both halves are needed: a button goes down on Space's key-down and clicks on its
  // key-up. 0xC0000001 is a repeat count of 1 with the "was down" and "is released" bits set.
  void Key(WPARAM vk) {
    Deliver({KeyTarget(), WM_KEYDOWN, vk, 1, 0, {}});
    PumpAll();
    Deliver({KeyTarget(), WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001), 0, {}});
    PumpAll();
  }
  // Goes through Deliver rather than straight to the control, since a plain letter typed while a
  // button has the focus can act as an access key, as in "alt+p, type g".
  void Char(wchar_t ch) {
    Deliver({KeyTarget(), WM_CHAR, static_cast<WPARAM>(ch), 1, 0, {}});
    PumpAll();
  }
  void Alt(wchar_t ch) {
    // 0x20000001 is a repeat count of 1 with bit 29 set, which says that Alt is held.
    Deliver(
        {KeyTarget(), WM_SYSCHAR, static_cast<WPARAM>(ch), static_cast<LPARAM>(0x20000001), 0, {}});
    PumpAll();
  }
  void Click(const std::string& name, int dx) {
    HWND w = Find(name);
    RECT r;
    GetClientRect(w, &r);
    // A negative dx counts from the right edge: -3 in a control 40 wide gives x = 37.
    const LPARAM at = MAKELPARAM(dx >= 0 ? dx : r.right + dx, r.bottom / 2);
    SendMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(w, WM_LBUTTONUP, 0, at);
    PumpAll();
  }

  // Must run while the side's window still exists: it asks the live windows and the thread's
  // focus, not a record kept during the steps.
  Outcome Read() const {
    Outcome o;
    HWND focus = GetFocus();
    o.fields["focus"] = NameOf(focus);
    o.fields["active"] = GetActiveWindow() == Window() ? "yes" : "no";
    o.fields["default"] = DefaultButton();
    std::string texts;
    for (const char* e : kEdits) {
      wchar_t buf[64] = {};
      GetWindowTextW(Find(e), buf, 64);
      texts += std::string(e) + "=" + ui::Narrow(buf) + " ";
    }
    o.fields["texts"] = texts;
    // Stays "-" unless an edit has the focus; a caret without a selection reads as, say, "2..2".
    std::string sel = "-";
    for (const char* e : kEdits)
      if (Find(e) == focus) {
        DWORD start = 0, end = 0;
        SendMessageW(focus, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        sel = std::to_string(start) + ".." + std::to_string(end);
      }
    o.fields["selection"] = sel;
    std::string pressed;
    for (const std::string& c : clicks) pressed += c + " ";
    o.fields["pressed"] = pressed;
    return o;
  }
};

// The program's main window.
class Ours : public Side {
 public:
  // Replaces the OnClick of the four buttons, so that a press is recorded instead of doing the
  // program's work; only About goes on to open a box, the same one as in the reference.
  Ours() {
    Form1 = form = new TForm1();
    for (ui::Button* b : {form->btnWinCol, form->Button1, form->btnNamedColors, form->btnAbout})
      b->OnClick = [this, b](ui::Component& sender) {
        clicks.push_back(sender.Name);
        if (b == form->btnAbout) RunModalBox(form->Handle());
      };
    form->Show();
    Pump();
  }
  // The window goes before the object, and the global is cleared with it. The last pump empties
  // the queue, so that no message of this side is left for the one that runs next.
  ~Ours() override {
    form->Destroy();
    delete form;
    Form1 = nullptr;
    Pump();
  }
  HWND Window() const override { return form->Handle(); }
  void Deliver(MSG msg) override {
    // Stands where IsDialogMessageW stands in the reference: what it handles must not be
    // dispatched a second time.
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
  // Reads the look from the window style. Every button that has it is listed, so two default
  // buttons at once would show up as a difference.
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
  // Kept as a description, not a handle, because the form and its fonts are gone when the dialog
  // is built. Its height stays 0 for a label.
  LOGFONTW font;
  // Asked of each control that has a window, but used for the edits alone.
  LRESULT limit;
};

// Has to be called before any step runs, so that the dialog starts with the texts of a fresh
// window.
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
      // A label has no window to ask, so its rectangle is taken on the surface it is drawn on and
      // then mapped to the form.
      const POINT at = OriginOf(*label);
      RECT r{at.x, at.y, at.x + label->Width(), at.y + label->Height()};
      MapWindowPoints(SurfaceOf(*label), form.Handle(), reinterpret_cast<POINT*>(&r), 2);
      p.rect = r;
      p.text = ui::Widen(label->Caption());
    }
    // A name that is not found still gets an entry, an empty one, so the lookup with at() in
    // Reference does not throw.
    places[c.name] = p;
  }
  return places;
}

INT_PTR CALLBACK ReferenceProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);

// The same controls in a dialog of the system's.
class Reference : public Side {
 public:
  explicit Reference(const std::map<std::string, Place>& places) {
    // A dialog template without items: the controls are made below, in
    // order, as the template would make them.
    struct alignas(4) {
      // Without WS_VISIBLE the dialog stays hidden until its controls exist and ShowWindow is
      // called.
      DLGTEMPLATE t;
      WORD menu, cls, title;
    } tpl{{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, WS_EX_CONTROLPARENT, 0, 50, 50, 140,
           380},
          0,
          0,
          0};
    // The last argument arrives as the lParam of WM_INITDIALOG, where ReferenceProc stores it to
    // find this object again.
    dlg_ = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), &tpl.t, nullptr, &ReferenceProc,
                                      reinterpret_cast<LPARAM>(this));
    int id = kFirstId;
    for (const RefControl& c : kControls) {
      const Place& p = places.at(c.name);
      HWND w = CreateWindowExW(
          0, c.cls, p.text.c_str(), WS_CHILD | WS_VISIBLE | c.style, p.rect.left, p.rect.top,
          p.rect.right - p.rect.left, p.rect.bottom - p.rect.top, dlg_,
          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
      // Recorded after the window is made: a WM_COMMAND sent during its creation finds no name and
      // is ignored.
      names_[id++] = c.name;
      if (p.font.lfHeight) {
        // WM_SETFONT does not hand over the font, so fonts_ keeps it for as long as the control
        // uses it.
        fonts_.emplace_back(CreateFontIndirectW(&p.font));
        SendMessageW(w, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.back().get()), FALSE);
      }
      // With the same limit, both sides stop taking typed characters at the same length.
      if (std::wstring(c.cls) == L"EDIT") SendMessageW(w, EM_SETLIMITTEXT, p.limit, 0);
      if (std::wstring(c.cls) == L"SCROLLBAR") {
        // Range 0 to 255 with the thumb at 128. Nothing in the dialog answers the bar's scroll
        // messages, so an arrow key leaves the edits' texts as they were.
        SCROLLINFO si{sizeof si, SIF_RANGE | SIF_POS, 0, 255, 0, 128, 0};
        SetScrollInfo(w, SB_CTL, &si, FALSE);
      }
    }
    ShowWindow(dlg_, SW_SHOW);
    SetForegroundWindow(dlg_);
    // As a dialog starts: the focus on the first control that takes it.
    SendMessageW(dlg_, WM_NEXTDLGCTL,
                 reinterpret_cast<WPARAM>(GetNextDlgTabItem(dlg_, nullptr, FALSE)), TRUE);
    PumpAll();
  }
  ~Reference() override {
    // Done in the body, before the members are destroyed, so the controls are gone when fonts_
    // frees their fonts.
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
  std::string NameOf(HWND hwnd) const override {
    if (hwnd == dlg_) return "(window)";
    auto it = names_.find(GetDlgCtrlID(hwnd));
    // IsChild keeps out a window from elsewhere that happens to have the same control id.
    return hwnd && IsChild(dlg_, hwnd) && it != names_.end() ? it->second : "(none)";
  }
  HWND Find(const std::string& name) const override {
    for (const auto& [id, n] : names_)
      if (n == name) return GetDlgItem(dlg_, id);
    return nullptr;
  }
  std::string DefaultButton() const override {
    std::string shown;
    // The same order as in Ours, since the names are compared as one string.
    for (const char* b : {"btnWinCol", "Button1", "btnNamedColors", "btnAbout"})
      if ((GetWindowLongW(Find(b), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
        shown += std::string(b) + " ";
    return shown;
  }
  void Command(WPARAM wp) {
    auto it = names_.find(LOWORD(wp));
    // Edits send WM_COMMAND too, with other codes. IDOK and IDCANCEL from the dialog manager carry
    // a zero high word, just like BN_CLICKED, and are dropped because names_ has no such id.
    if (HIWORD(wp) != BN_CLICKED || it == names_.end()) return;
    clicks.push_back(it->second);
    if (it->second == "btnAbout") RunModalBox(dlg_);
  }

 private:
  HWND dlg_ = nullptr;
  std::map<int, std::string> names_;
  std::vector<ui::UniqueFont> fonts_;
};

INT_PTR CALLBACK ReferenceProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_INITDIALOG) {
    SetWindowLongPtrW(dlg, DWLP_USER, lp);
    // FALSE tells the system not to set the focus; there are no controls yet, and the constructor
    // sets it once they exist.
    return FALSE;
  }
  // Null for messages that come before WM_INITDIALOG, hence the test below.
  auto* self = reinterpret_cast<Reference*>(GetWindowLongPtrW(dlg, DWLP_USER));
  if (msg == WM_COMMAND && self) {
    self->Command(wp);
    return TRUE;
  }
  return FALSE;
}

// A sequence in a few words: "tab", "shift+tab", "alt+g", "type 7", "enter",
// "escape", "space", "left", "right", "up", "down", "click TxtG" (at the
// left edge), "click TxtG end" (at the right edge).
void RunSteps(Side& side, const std::string& steps) {
  std::istringstream in(steps);
  std::string step;
  // An empty sequence gives no step at all, so "" compares the two sides as they start.
  while (std::getline(in, step, ',')) {
    while (!step.empty() && step.front() == ' ') step.erase(0, 1);
    const std::map<std::string, WPARAM> keys = {
        {"tab", VK_TAB},     {"enter", VK_RETURN}, {"escape", VK_ESCAPE},
        {"space", VK_SPACE}, {"left", VK_LEFT},    {"right", VK_RIGHT},
        {"up", VK_UP},       {"down", VK_DOWN},    {"delete", VK_DELETE}};
    if (keys.count(step)) {
      side.Key(keys.at(step));
    } else if (step == "shift+tab") {
      // Lives to the end of this block, which covers both the key-down and the key-up of Tab.
      ShiftHeld shift;
      side.Key(VK_TAB);
    } else if (step.rfind("alt+", 0) == 0) {
      side.Alt(static_cast<wchar_t>(step[4]));
    } else if (step.rfind("type ", 0) == 0) {
      for (char ch : step.substr(5)) side.Char(static_cast<wchar_t>(ch));
    } else if (step.rfind("click ", 0) == 0) {
      std::string rest = step.substr(6);
      const bool atEnd = rest.size() > 4 && rest.substr(rest.size() - 4) == " end";
      // "TxtG end" has 8 characters; dropping the last 4 leaves the name "TxtG".
      if (atEnd) rest.resize(rest.size() - 4);
      side.Click(rest, atEnd ? -3 : 3);
    } else {
      // Records a failure and goes on, so a misspelled step can't pass as one that does nothing.
      ADD_FAILURE() << "unknown step " << step;
    }
  }
}

// Differences the program has on purpose: for each sequence, the fields
// that differ (separated by blanks) and why.
struct Listed {
  // Must equal the text in sequences to the letter, blanks included, because it becomes part of
  // the lookup key.
  const char* steps;
  const char* fields;
  const char* why;
};
const char kFocusedButtonIsDefault[] =
    "a button that has the focus shows the default look, and Enter presses it, however it got "
    "the focus; the system's dialog manager here moves the look only when it moves the focus "
    "itself (Tab, an arrow), not for an access key, which presses the button";
const char kLabelsTakeNoFocus[] =
    "the labels are drawn by their panel and take no focus; the dialog's labels are windows, and "
    "an arrow key stops on them";
const char kBarsSetTheColor[] = "a scroll bar's change sets the color, and the fields show it";
// An entry must match a difference that really occurs: the test also fails for one that no longer
// shows up.
const Listed kListed[] = {
    {"alt+x, type abc, tab", "texts", "the hex field is emptied when it loses the focus"},
    {"alt+w", "default", kFocusedButtonIsDefault},
    {"alt+c", "default", kFocusedButtonIsDefault},
    {"alt+a", "default", kFocusedButtonIsDefault},
    {"alt+p, space", "default", kFocusedButtonIsDefault},
    {"alt+p, enter", "default pressed", kFocusedButtonIsDefault},
    {"alt+p, escape", "default", kFocusedButtonIsDefault},
    {"alt+w, left, left", "texts", kBarsSetTheColor},
    {"alt+b, tab, down, right", "texts", kBarsSetTheColor},
    {"alt+c, down, type ff", "focus selection texts", kLabelsTakeNoFocus},
    {"alt+c, right, tab", "focus selection", kLabelsTakeNoFocus},
    {"alt+g, enter", "selection",
     "Enter in a decimal field applies the color, and the fields are written anew from it"},
};

class ReferenceDialogTest : public GuiTest {};

TEST_F(ReferenceDialogTest, KeysAndClicksLeaveWhatTheDialogManagerLeaves) {
  const char* const sequences[] = {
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
  };
  // One key for each field: "alt+p, enter" with "default pressed" becomes "alt+p, enter / default"
  // and "alt+p, enter / pressed".
  std::map<std::string, std::string> listed;
  for (const Listed& l : kListed) {
    std::istringstream fields(l.fields);
    std::string field;
    while (fields >> field) listed[std::string(l.steps) + " / " + field] = l.why;
  }
  std::vector<std::string> unlisted, vanished;
  std::map<std::string, bool> seen;
  for (const char* steps : sequences) {
    SCOPED_TRACE(steps);
    Outcome ours, reference;
    std::map<std::string, Place> places;
    {
      // This side is destroyed before the reference is made: focus and active window belong to the
      // thread, so two live windows would disturb each other's reading. Only places and the
      // outcome leave the block.
      Ours side;
      places = PlacesOf(*side.form);
      RunSteps(side, steps);
      ours = side.Read();
    }
    {
      Reference side(places);
      RunSteps(side, steps);
      reference = side.Read();
    }
    for (const auto& [field, value] : reference.fields) {
      const std::string key = std::string(steps) + " / " + field;
      if (ours.fields[field] == value) continue;
      // Marked before the list is consulted, so that a listed difference counts as still there.
      seen[key] = true;
      if (!listed.count(key))
        unlisted.push_back("\"" + std::string(steps) + "\": " + field + ": ours \"" +
                           ours.fields[field] + "\", the system's \"" + value + "\"");
    }
  }
  // Also catches an entry whose steps are not among the sequences, since its key is never seen.
  for (const auto& [key, why] : listed)
    if (!seen.count(key)) vanished.push_back(key);
  std::string report;
  for (const std::string& u : unlisted) report += u + "\n";
  // Not fatal, so that one run reports both the unlisted differences and the vanished ones.
  EXPECT_TRUE(unlisted.empty()) << "differences no reason is listed for:\n" << report;
  std::string gone;
  for (const std::string& v : vanished) gone += v + "\n";
  EXPECT_TRUE(vanished.empty()) << "listed differences that are gone:\n" << gone;
}

}  // namespace
}  // namespace gui
