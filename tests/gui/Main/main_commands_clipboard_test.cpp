// One click on a notation or a component swatch puts it on the clipboard;
// a clipboard that another window holds is waited for only briefly.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "MainFixture.h"
#include "ui/Clipboard.h"

namespace gui {
namespace {

// These tests check what clicks, Ctrl with a digit and menu items put on the real clipboard. Most
// write a marker text first, so that a copy that never happened shows. An open menu runs its own
// loop and keeps the test from going on, so a timer set beforehand calls back from within that
// loop to read the menu, play keys or close it, and leaves what it saw in shownMenu or seenMenu.
// ClipboardHolder is the other window, on its own thread, and the test thread has to answer sent
// messages while it waits for it.
struct ClipboardTexts {
  std::wstring unicode;
  std::string ansi;
};

// Reads both formats in one opening, so they belong to the same content. A format that is missing
// leaves its string empty; a clipboard that cannot be opened fails the test and gives two empty
// strings.
ClipboardTexts ReadClipboard(HWND owner) {
  ClipboardTexts t;
  if (!OpenClipboard(owner)) {
    ADD_FAILURE() << "cannot open the clipboard to read it";
    return t;
  }
  if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
    // The pointer is good only between lock and unlock, so the text is copied in between. The
    // handle stays the clipboard's and is not freed.
    if (auto* p = static_cast<const wchar_t*>(GlobalLock(h))) {
      t.unicode = p;
      GlobalUnlock(h);
    }
  }
  if (HANDLE h = GetClipboardData(CF_TEXT)) {
    if (auto* p = static_cast<const char*>(GlobalLock(h))) {
      t.ansi = p;
      GlobalUnlock(h);
    }
  }
  CloseClipboard();
  return t;
}

class ClipboardTest : public MainWindowTest {
 protected:
  // A left click on a swatch or a notation label.
  void ClickOn(ui::Control& c) {
    // Both branches click the middle of the control, in the coordinates of the window it is drawn
    // on. For a windowed control the middle is worked out from its origin and size.
    if (dynamic_cast<ui::WinControl*>(&c)) {
      const POINT at = OriginOf(c);
      ClickAt(SurfaceOf(c), at.x + c.Width() / 2, at.y + c.Height() / 2);
    } else {
      POINT p = CenterOf(c);
      ClickAt(SurfaceOf(c), p.x, p.y);
    }
  }
  void ExpectClipboard(const std::string& text) {
    ClipboardTexts t = ReadClipboard(form->Handle());
    EXPECT_EQ(ui::Narrow(t.unicode), text);
    EXPECT_EQ(t.ansi, text);
    EXPECT_EQ(GetOpenClipboardWindow(), nullptr) << "the clipboard was left open";
  }
};

TEST_F(ClipboardTest, EachSourceCopiesItsText) {
  struct Case {
    ui::Control* source;
    const char* text;
  };
  // No color is applied before these, so they are the texts of the color the form starts with.
  const Case startColor[] = {{form->lblRGB, "RGB(208, 15, 53)"},
                             {form->lblhex, "#D00F35"},
                             {form->lblPov, "rgb <0.81569, 0.05882, 0.20784>"},
                             {form->panRed, "208"},
                             {form->PanGreen, "15"},
                             {form->PanBlue, "53"},
                             {form->lbl32bit, "3477456"}};
  for (const Case& c : startColor) {
    SCOPED_TRACE(c.source->Name);
    // With a known text there first, a click that copies nothing fails instead of finding the text
    // of the source before it.
    ui::SetClipboardText(form->Handle(), "before");
    ClickOn(*c.source);
    ExpectClipboard(c.text);
  }

  // From here on the hex and POV-Ray notations are copied in a longer form, while the other
  // sources keep theirs.
  form->PasteBGCOLOR1->Click();
  form->Pastewithpigment1->Click();
  // This color reaches the edges of the formats: 1 and 14 are padded to 01 and 0E in hex, 14 / 255
  // is 0.05490 and loses its last zero, and 255 / 255 is a bare 1.
  Apply(RGB(1, 14, 255));
  const Case otherColor[] = {{form->lblRGB, "RGB(1, 14, 255)"},
                             {form->lblhex, "BGCOLOR=\"#010EFF\""},
                             {form->lblPov, "pigment {rgb <0.00392, 0.0549, 1>}"},
                             {form->panRed, "1"},
                             {form->PanGreen, "14"},
                             {form->PanBlue, "255"},
                             {form->lbl32bit, "16715265"}};
  for (const Case& c : otherColor) {
    SCOPED_TRACE(c.source->Name);
    ui::SetClipboardText(form->Handle(), "before");
    ClickOn(*c.source);
    ExpectClipboard(c.text);
  }
  EXPECT_TRUE(Fakes().errors.empty());
}

TEST_F(ClipboardTest, ColorNumberWithTheUpperByteIsCopiedAsSigned) {
  // The value is 0xFF030201. Read as a signed 32-bit number that is 0xFF030201 - 0x100000000 =
  // -16580095.
  Apply(0xFF000000u | RGB(1, 2, 3));
  ClickOn(*form->lbl32bit);
  ExpectClipboard("-16580095");
}

// Waits for an event while answering the messages that other threads send
// to our windows (opening the clipboard may make the system ask the window
// that put the last text there). False on timeout.
bool WaitAnswering(HANDLE event, DWORD ms) {
  const DWORD start = GetTickCount();
  for (;;) {
    // The unsigned difference stays right when the tick count wraps around. The check that follows
    // also keeps ms - waited below from going under zero.
    const DWORD waited = GetTickCount() - start;
    if (waited >= ms) return false;
    // Wakes for the event, for a message sent by another thread, or when the time is up. Posted
    // messages do not end the wait.
    DWORD r = MsgWaitForMultipleObjects(1, &event, FALSE, ms - waited, QS_SENDMESSAGE);
    if (r == WAIT_OBJECT_0) return true;
    // One past the event means that a sent message is waiting; a timeout or a failed wait gives up
    // here.
    if (r != WAIT_OBJECT_0 + 1) return false;
    MSG msg;
    // The call itself delivers the waiting sent messages to their windows. Nothing is taken from
    // the queue, so posted input stays for later and msg is not used.
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
}

// Another thread's window that holds the clipboard open: until the holder
// is destroyed, for a time, or until a window of ours has answered it.
class ClipboardHolder {
 public:
  // With askFirst the thread holds the clipboard until that window has answered a message, and
  // holdForMs plays no part.
  explicit ClipboardHolder(DWORD holdForMs = INFINITE, HWND askFirst = nullptr)
      : opened_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
        release_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
        done_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    // Started in the body, when the three events it uses exist.
    thread_ = std::thread([this, holdForMs, askFirst] {
      // Created and destroyed on this thread, because a window can be destroyed only by the thread
      // that made it.
      HWND w = CreateWindowExW(0, L"STATIC", L"holder", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               nullptr, nullptr);
      holding_ = OpenClipboard(w) != FALSE;
      // Set also when opening failed, so the constructor does not wait in vain; Holding() tells
      // which it was.
      SetEvent(opened_);
      // WM_NULL does nothing, but the send returns only when the other thread handles messages.
      // Code that retried without doing so would find the clipboard held at each try.
      if (askFirst)
        SendMessageW(askFirst, WM_NULL, 0, 0);
      else
        WaitForSingleObject(release_, holdForMs);
      if (holding_) CloseClipboard();
      DestroyWindow(w);
      SetEvent(done_);
    });
    // When the event and a sent message are both ready, the event wins. The holder's question is
    // sent after the event is set, so it is left for the click to answer.
    WaitAnswering(opened_, 5000);
  }
  ~ClipboardHolder() {
    SetEvent(release_);
    // A plain join would not answer messages, and the holder may be waiting for just that while it
    // closes up. The handles are closed last, after the thread has ended.
    WaitAnswering(done_, 5000);
    thread_.join();
    for (HANDLE h : {opened_, release_, done_}) CloseHandle(h);
  }
  bool Holding() const { return holding_; }

 private:
  HANDLE opened_, release_, done_;
  // Written by the thread before it sets opened_ and read by the test after waiting for that
  // event.
  bool holding_ = false;
  std::thread thread_;
};

TEST_F(ClipboardTest, BusyClipboardGivesAnErrorInBoundedTime) {
  Fakes().ExpectBoxes();
  ui::SetClipboardText(form->Handle(), "before");
  {
    // Lives only in this block: its destructor frees the clipboard before the checks that follow
    // it.
    ClipboardHolder holder;
    ASSERT_TRUE(holder.Holding());
    const auto t0 = std::chrono::steady_clock::now();
    ClickOn(*form->lblhex);
    const auto took = std::chrono::steady_clock::now() - t0;
    EXPECT_EQ(Fakes().errors, std::vector<std::string>{"Die Zwischenablage ist belegt."});
    EXPECT_GE(took, std::chrono::milliseconds(150)) << "it should have retried";
    EXPECT_LT(took, std::chrono::milliseconds(3000)) << "it should give up, not hang";
    // The window still works while the clipboard is held.
    Apply(RGB(1, 2, 3));
    EXPECT_EQ(form->lblhex->Caption(), "#010203");
  }
  // The failed copy has left the old text in place, and the next click works without a further
  // error.
  ExpectClipboard("before");
  ClickOn(*form->lblhex);
  ExpectClipboard("#010203");
  EXPECT_EQ(Fakes().errors.size(), 1u);
}

TEST_F(ClipboardTest, ClipboardFreedWhileRetryingIsUsed) {
  ClipboardHolder holder(60);
  ASSERT_TRUE(holder.Holding());
  const auto t0 = std::chrono::steady_clock::now();
  ClickOn(*form->PanBlue);
  // The 60 ms begin when the holder has opened the clipboard, a little before t0, so less than the
  // full time is asked for here.
  EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(40))
      << "the clipboard was not held at the click";
  EXPECT_TRUE(Fakes().errors.empty());
  ExpectClipboard("53");
}

TEST_F(ClipboardTest, HolderThatWaitsForOurWindowIsAnsweredWhileRetrying) {
  // Freed only by an answer from the form's thread, which is inside the click at that time. The
  // copy can succeed only if the retrying handles sent messages.
  ClipboardHolder holder(INFINITE, form->Handle());
  ASSERT_TRUE(holder.Holding());
  ClickOn(*form->lblRGB);
  EXPECT_TRUE(Fakes().errors.empty());
  ExpectClipboard("RGB(208, 15, 53)");
}

}  // namespace
}  // namespace gui

namespace gui {
namespace {

// Holds the given keys down for the loop's key handling while it lives.
struct KeysHeld {
  // Changes the key table of the calling thread only; the high bit, 0x80, means down. The object
  // has to live until the key message has been handled, and its destructor puts the whole saved
  // table back.
  explicit KeysHeld(std::initializer_list<int> vks) {
    GetKeyboardState(saved);
    BYTE keys[256];
    std::copy(std::begin(saved), std::end(saved), keys);
    for (int vk : vks) keys[vk] = 0x80;
    SetKeyboardState(keys);
  }
  ~KeysHeld() { SetKeyboardState(saved); }
  BYTE saved[256];
};

// Emptied before each try; still empty afterwards means that no menu opened.
RECT shownMenu;
// Runs in the menu's own loop, on the thread that opened it, which is why EndMenu reaches that
// menu. It stops its timer first, so it runs once for each SetTimer.
void CALLBACK NoteMenuAndClose(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  if (HWND menu = FindWindowW(L"#32768", nullptr)) GetWindowRect(menu, &shownMenu);
  EndMenu();
}

class NotationKeysTest : public ClipboardTest {};

TEST_F(NotationKeysTest, CtrlAndADigitCopiesANotationFromAnyControl) {
  form->ApplyColor(RGB(1, 2, 3));
  const struct {
    WPARAM key;
    const wchar_t* copied;
  } cases[] = {{'1', L"RGB(1, 2, 3)"},
               {'2', L"#010203"},
               {'3', L"197121"},
               {'4', L"rgb <0.00392, 0.00784, 0.01176>"},
               {VK_NUMPAD2, L"#010203"}};
  for (ui::WinControl* focus :
       {static_cast<ui::WinControl*>(form->txtR), static_cast<ui::WinControl*>(form->scrGreen),
        static_cast<ui::WinControl*>(form->btnAbout)}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << focus->Name << " " << c.key);
      focus->SetFocus();
      // The marker shows whether this key copied anything, since several cases expect the same
      // text as others.
      ui::SetClipboardText(form->Handle(), "-");
      {
        // A real press of the left key marks both the general and the left code as down, so both
        // are given. The block ends before the checks, so the keys are up again by then.
        KeysHeld ctrl{VK_CONTROL, VK_LCONTROL};
        PressKey(GetFocus(), c.key);
      }
      EXPECT_EQ(ReadClipboard(form->Handle()).unicode, c.copied);
      EXPECT_EQ(GetFocus(), focus->Handle()) << "the focus stays";
    }
  }
  // The field had the focus for some of the digits; it still shows only the red of RGB(1, 2, 3).
  EXPECT_EQ(form->txtR->Text().bytes(), "1") << "the field took no digit";
}

TEST_F(NotationKeysTest, CtrlShiftTwoAndFourOpenTheFormatMenusAtTheirLabels) {
  for (TLabelButton* label : {form->lblhex, form->lblPov}) {
    SCOPED_TRACE(label->Name);
    shownMenu = RECT{};
    // Set before the key, because the key press returns only after the menu has closed.
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, &NoteMenuAndClose);
    {
      KeysHeld keys{VK_CONTROL, VK_LCONTROL, VK_SHIFT, VK_LSHIFT};
      PressKey(GetFocus(), label == form->lblhex ? '2' : '4');
    }
    // If no menu opened, the timer may still be running and would close a menu opened later.
    KillTimer(nullptr, timer);
    ASSERT_FALSE(IsRectEmpty(&shownMenu)) << "no menu opened";
    POINT at = OriginOf(*label);
    ClientToScreen(SurfaceOf(*label), &at);
    // The menu hangs from the label: its top left corner is the label's bottom left one.
    EXPECT_EQ(shownMenu.left, at.x);
    EXPECT_EQ(shownMenu.top, at.y + label->Height());
  }
  // Ctrl+Shift+1 and 3: their notations have no menu; nothing is copied.
  ui::SetClipboardText(form->Handle(), "-");
  KeysHeld keys{VK_CONTROL, VK_LCONTROL, VK_SHIFT, VK_LSHIFT};
  PressKey(GetFocus(), '1');
  EXPECT_EQ(ReadClipboard(form->Handle()).unicode, L"-");
}

// What the open popup menu holds, read in its own loop; then it is closed.
struct MenuSeen {
  RECT rect{};
  std::vector<std::wstring> items;                  // "" for a separator
  std::vector<std::vector<std::wstring>> submenus;  // each item's, empty for none
  std::vector<bool> subChecked;                     // of the hex submenu's items
};
MenuSeen seenMenu;
std::wstring MenuText(HMENU menu, int i) {
  // A separator has no text and leaves the buffer empty, which gives the "" that the lists expect.
  wchar_t text[128] = L"";
  GetMenuStringW(menu, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
  return text;
}

void CALLBACK ReadMenuThenClose(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  HWND window = FindWindowW(L"#32768", nullptr);
  // Asks the menu's window for its menu handle. Without a window or handle the callback ends
  // whatever menu there is and leaves seenMenu empty.
  HMENU menu = window ? reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0)) : nullptr;
  if (!menu) {
    EndMenu();
    return;
  }
  GetWindowRect(window, &seenMenu.rect);
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    seenMenu.items.push_back(MenuText(menu, i));
    std::vector<std::wstring> sub;
    if (HMENU s = GetSubMenu(menu, i))
      for (int j = 0; j < GetMenuItemCount(s); ++j) {
        sub.push_back(MenuText(s, j));
        // One entry is added after each item, so while item 5 is being read the list holds exactly
        // 5, those of items 0 to 4.
        if (seenMenu.submenus.size() == 5)  // the hex formats
          seenMenu.subChecked.push_back(GetMenuState(s, static_cast<UINT>(j), MF_BYPOSITION) &
                                        MF_CHECKED);
      }
    // Added for items without a submenu too, so that an index means the same item in both lists.
    seenMenu.submenus.push_back(sub);
  }
  EndMenu();
}

// A menu that the keys left open is closed, so that no test waits for ever.
void CALLBACK CloseMenuLeftOpen(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  if (FindWindowW(L"#32768", nullptr)) {
    ADD_FAILURE() << "the keys left the menu open";
    EndMenu();
  }
}

// Keys for the open menu's loop, posted to its owner: a letter as its
// character (the access keys), anything else as a key press.
std::vector<WPARAM> menuKeys;
void CALLBACK PlayMenuKeys(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  for (WPARAM k : menuKeys) {
    // VK_DOWN and VK_RETURN lie outside both ranges and go as key presses. Some key codes,
    // VK_NUMPAD1 for one, have the value of a small letter and would be sent as that character.
    const bool letter = (k >= 'a' && k <= 'z') || (k >= '0' && k <= '9');
    PostMessageW(Form1->Handle(), letter ? WM_CHAR : WM_KEYDOWN, k, 0);
  }
  menuKeys.clear();
  SetTimer(nullptr, 0, 1000, &CloseMenuLeftOpen);
}

// The menu that a keyboard menu request to the focused control opens.
MenuSeen KeyboardMenuAtFocus() {
  seenMenu = MenuSeen{};
  const UINT_PTR timer = SetTimer(nullptr, 0, 100, &ReadMenuThenClose);
  HWND focus = GetFocus();
  // The position -1, -1 is how Windows marks a menu request from the keyboard. The call returns
  // only when the timer's callback has closed the menu.
  SendMessageW(focus, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(focus), MAKELPARAM(-1, -1));
  KillTimer(nullptr, timer);
  Pump();
  return seenMenu;
}

class WindowMenuTest : public ClipboardTest {};

TEST_F(WindowMenuTest, FromTheKeyboardItListsTheNotationsCommandsWithTheirKeysAtTheFocus) {
  // The part after the tab is the key shown at the right, and "&" marks the access key. The two
  // format items stand at 5 and 6, the indexes used for the submenus below.
  const std::vector<std::wstring> items = {L"Copy &RGB\tCtrl+1",
                                           L"Copy &hex\tCtrl+2",
                                           L"Copy &32-bit number\tCtrl+3",
                                           L"Copy &POV-Ray\tCtrl+4",
                                           L"",
                                           L"He&x format\tCtrl+Shift+2",
                                           L"POV-Ray f&ormat\tCtrl+Shift+4"};
  // The format submenus are the notations' own menus, checks and all.
  std::vector<std::wstring> hex, pov;
  for (const ui::MenuItem* i : form->popHex->Items) hex.push_back(ui::Widen(i->Caption));
  for (const ui::MenuItem* i : form->PopPov->Items) pov.push_back(ui::Widen(i->Caption));
  // Changes the checked hex format to the second entry, which has to show in the submenu's checks
  // as false, true, false, false.
  form->PopHexDollar->Click();
  for (ui::WinControl* focus :
       {static_cast<ui::WinControl*>(form->btnAbout), static_cast<ui::WinControl*>(form->scrGreen),
        static_cast<ui::WinControl*>(form->btnWinCol)}) {
    SCOPED_TRACE(focus->Name);
    focus->SetFocus();
    const MenuSeen seen = KeyboardMenuAtFocus();
    EXPECT_EQ(seen.items, items);
    // Stops the test here if items are missing, as entries 5 and 6 are read next.
    ASSERT_EQ(seen.submenus.size(), items.size());
    EXPECT_EQ(seen.submenus[5], hex);
    EXPECT_EQ(seen.submenus[6], pov);
    EXPECT_EQ(seen.subChecked, (std::vector<bool>{false, true, false, false}));
    // At the middle of the focused control, which keeps the focus.
    RECT r;
    GetWindowRect(focus->Handle(), &r);
    EXPECT_EQ(seen.rect.left, (r.left + r.right) / 2);
    EXPECT_EQ(seen.rect.top, (r.top + r.bottom) / 2);
    EXPECT_EQ(GetFocus(), focus->Handle());
  }
}

TEST_F(WindowMenuTest, ItsItemsDoWhatTheirKeysDo) {
  form->ApplyColor(RGB(1, 2, 3));
  form->btnAbout->SetFocus();
  // The cases run in order: the one starting with 'x' changes the hex format, so 'h' comes before
  // it and still copies the starting one.
  const struct {
    std::vector<WPARAM> keys;  // for the menu's own loop; a letter as its character
    const wchar_t* copied;
  } cases[] = {
      {{VK_DOWN, VK_RETURN}, L"RGB(1, 2, 3)"},
      {{'3'}, L"197121"},  // the access key of "Copy &32-bit number"
      {{'p'}, L"rgb <0.00392, 0.00784, 0.01176>"},
      {{'h'}, L"#010203"},
      {{'x', VK_DOWN, VK_DOWN, VK_RETURN}, nullptr},  // hex: "Use none"
      {{'r'}, L"RGB(1, 2, 3)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.keys.size() << " keys, the first " << c.keys[0]);
    ui::SetClipboardText(form->Handle(), "-");
    int opened = 0;
    // Counts into a local variable, so the handler has to be removed again before that variable
    // goes away at the end of the round.
    form->popHex->OnPopup = [&](ui::Component&) { ++opened; };
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, &PlayMenuKeys);
    // In time although the timer is already set: its callback runs only once messages are handled,
    // which starts with the menu.
    menuKeys = c.keys;
    HWND focus = GetFocus();
    SendMessageW(focus, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(focus), MAKELPARAM(-1, -1));
    KillTimer(nullptr, timer);
    Pump();
    form->popHex->OnPopup = nullptr;
    EXPECT_EQ(opened, 1) << "the hex formats are read as the menu opens";
    if (c.copied) {
      EXPECT_EQ(ReadClipboard(form->Handle()).unicode, c.copied);
    }
    EXPECT_EQ(GetFocus(), form->btnAbout->Handle());
  }
  // The format item copies nothing, so its effect is checked here.
  EXPECT_TRUE(form->Usenone1->Checked);
}

TEST_F(WindowMenuTest, ANotationsOwnMenuStaysItsOwn) {
  // A right-click on the hex notation: its format menu, not the window's.
  seenMenu = MenuSeen{};
  const UINT_PTR timer = SetTimer(nullptr, 0, 100, &ReadMenuThenClose);
  POINT at = CenterOf(*form->lblhex);
  HWND surface = SurfaceOf(*form->lblhex);
  ClientToScreen(surface, &at);
  // A real screen position this time, so the label under that point decides which menu opens.
  SendMessageW(surface, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(surface), MAKELPARAM(at.x, at.y));
  KillTimer(nullptr, timer);
  std::vector<std::wstring> hex;
  for (const ui::MenuItem* i : form->popHex->Items) hex.push_back(ui::Widen(i->Caption));
  EXPECT_EQ(seenMenu.items, hex);
}

TEST_F(WindowMenuTest, ARightClickOpensItNot) {
  // The marks take the right button as a click; elsewhere it opened nothing
  // before, and still does.
  for (ui::Control* at :
       {static_cast<ui::Control*>(form->Shape3), static_cast<ui::Control*>(form->PanColView),
        static_cast<ui::Control*>(form->btnAbout)}) {
    SCOPED_TRACE(at->Name);
    seenMenu = MenuSeen{};
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, &ReadMenuThenClose);
    POINT p = CenterOf(*at);
    HWND surface = SurfaceOf(*at);
    ClientToScreen(surface, &p);
    SendMessageW(surface, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(surface), MAKELPARAM(p.x, p.y));
    // With no menu, no loop has run the callback, and the timer is stopped before Pump could. An
    // opened menu would have been read into seenMenu by then.
    KillTimer(nullptr, timer);
    Pump();
    EXPECT_TRUE(seenMenu.items.empty()) << "a menu of " << seenMenu.items.size() << " items";
  }
}

}  // namespace
}  // namespace gui
