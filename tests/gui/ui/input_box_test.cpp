// The real input box, which the color table asks for names. Its input is
// posted to it once it is open; a watchdog closes it should it stay open.
#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "AccessibleWalk.h"
#include "GuiTest.h"
#include "ui/Clipboard.h"
#include "ui/Dialogs.h"
#include "ui/Screen.h"

namespace gui {
namespace {

struct Controls {
  HWND box, edit, ok, cancel;
};

std::function<void(const Controls&)> g_script;
Controls g_seen{};
std::wstring g_textWhenOpen;

BOOL CALLBACK MatchBox(HWND w, LPARAM out) {
  wchar_t caption[64] = {};
  GetWindowTextW(w, caption, 64);
  if (IsWindowVisible(w) && std::wstring(caption) == L"Input test") {
    *reinterpret_cast<HWND*>(out) = w;
    return FALSE;
  }
  return TRUE;
}

HWND FindBox() {
  HWND found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), &MatchBox, reinterpret_cast<LPARAM>(&found));
  return found;
}

// Runs from the box's own message loop, once the box is shown.
void CALLBACK RunScript(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  Controls c{};
  c.box = FindBox();
  if (!c.box) {
    ADD_FAILURE() << "the input box is not open";
    return;
  }
  c.edit = FindWindowExW(c.box, nullptr, L"Edit", nullptr);
  c.ok = FindWindowExW(c.box, nullptr, L"Button", L"OK");
  c.cancel = FindWindowExW(c.box, nullptr, L"Button", L"Cancel");
  g_seen = c;
  wchar_t text[512] = {};
  GetWindowTextW(c.edit, text, 512);
  g_textWhenOpen = text;
  g_script(c);
}

void PostText(HWND hwnd, const std::wstring& text) {
  for (wchar_t ch : text) PostMessageW(hwnd, WM_CHAR, ch, 1);
}
void PostKey(HWND hwnd, WPARAM vk) {
  PostMessageW(hwnd, WM_KEYDOWN, vk, 1);
  PostMessageW(hwnd, WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001));
}
void PostClick(const Controls& c, HWND button) {
  PostMessageW(c.box, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
               reinterpret_cast<LPARAM>(button));
}

class InputBoxTest : public GuiTest {
 protected:
  // Opens the real box on text, runs script in it; false on Cancel.
  bool Run(std::string& text, std::function<void(const Controls&)> script, HWND owner = nullptr) {
    g_script = std::move(script);
    g_seen = {};
    SetTimer(nullptr, 0, 10, &RunScript);
    std::mutex m;
    std::condition_variable done;
    bool finished = false;
    std::thread watchdog([&] {
      std::unique_lock<std::mutex> lock(m);
      if (!done.wait_for(lock, std::chrono::seconds(10), [&] { return finished; })) {
        timedOut = true;
        if (HWND box = FindWindowW(nullptr, L"Input test")) PostMessageW(box, WM_CLOSE, 0, 0);
      }
    });
    ui::AnsiText ansi(text);
    const bool ok = ui::RunInputBox(owner, "Input test", "Name", ansi);
    text = ansi.bytes();
    {
      std::lock_guard<std::mutex> lock(m);
      finished = true;
    }
    done.notify_one();
    watchdog.join();
    EXPECT_FALSE(timedOut) << "the input box did not close";
    EXPECT_FALSE(IsWindow(g_seen.box)) << "the box is gone afterwards";
    return ok;
  }
  bool timedOut = false;
};

TEST_F(InputBoxTest, EnterTakesTheTypedTextInPlaceOfTheSelectedOne) {
  std::string text = "Old";
  EXPECT_TRUE(Run(text, [](const Controls& c) {
    PostText(c.edit, L"New name");
    PostKey(c.edit, VK_RETURN);
  }));
  EXPECT_EQ(g_textWhenOpen, L"Old");
  EXPECT_EQ(text, "New name");
  ASSERT_NE(g_seen.ok, nullptr);
  ASSERT_NE(g_seen.cancel, nullptr);
}

// As a screen reader reads the open box: the prompt, the field it names
// with the text, and the buttons.
TEST_F(InputBoxTest, AScreenReaderFindsThePromptTheFieldAndTheButtons) {
  std::string text = "Old";
  std::vector<AccRow> rows;
  EXPECT_FALSE(Run(text, [&rows](const Controls& c) {
    rows = Walk(c.box);
    PostKey(c.edit, VK_ESCAPE);
  }));
  EXPECT_EQ(rows, (std::vector<AccRow>{{ROLE_SYSTEM_STATICTEXT, "Name", "", ""},
                                       {ROLE_SYSTEM_TEXT, "Name", "Old", ""},
                                       {ROLE_SYSTEM_PUSHBUTTON, "OK", "", ""},
                                       {ROLE_SYSTEM_PUSHBUTTON, "Cancel", "", ""}}));
}

bool ShownAsDefault(HWND button) {
  return (GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

// Whether a lies above b among the top-level windows.
bool Above(HWND a, HWND b) {
  for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (w == a) return true;
    if (w == b) return false;
  }
  return false;
}

struct AfterTab {
  bool okDefault = false, cancelDefault = false;
} g_afterTab;

void CALLBACK LookAfterTab(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  g_afterTab = {ShownAsDefault(g_seen.ok), ShownAsDefault(g_seen.cancel)};
  PostKey(GetFocus(), VK_ESCAPE);
}

TEST_F(InputBoxTest, TheBoxShowsAboveAWindowOnTopAndOkIsItsDefaultButton) {
  // The main window stays on top of all others; the box it asks from, or
  // one asked from another window of the program, must not open under it.
  HWND onTop = CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"on top", WS_POPUP | WS_VISIBLE, 0, 0,
                               ui::Screen::Width(), ui::Screen::Height(), nullptr, nullptr, nullptr,
                               nullptr);
  HWND ordinary = CreateWindowExW(0, L"STATIC", L"ordinary", WS_POPUP | WS_VISIBLE, 10, 10, 100,
                                  100, nullptr, nullptr, nullptr, nullptr);
  for (HWND owner : {onTop, ordinary}) {
    SCOPED_TRACE(owner == onTop ? "asked from the window on top" : "asked from another window");
    bool above = false, okDefault = false, cancelDefault = true;
    std::string text;
    g_afterTab = {};
    EXPECT_FALSE(Run(
        text,
        [&](const Controls& c) {
          above = Above(c.box, onTop);
          okDefault = ShownAsDefault(c.ok);
          cancelDefault = ShownAsDefault(c.cancel);
          // Tab, Tab: from the field over OK to Cancel, which then is the default.
          PostKey(c.edit, VK_TAB);
          PostKey(c.edit, VK_TAB);
          SetTimer(nullptr, 0, 50, &LookAfterTab);
        },
        owner));
    EXPECT_TRUE(above) << "the box lies under the window on top";
    EXPECT_TRUE(okDefault) << "OK is shown as the default button";
    EXPECT_FALSE(cancelDefault);
    EXPECT_FALSE(g_afterTab.okDefault) << "after Tab to Cancel";
    EXPECT_TRUE(g_afterTab.cancelDefault) << "after Tab to Cancel";
  }
  DestroyWindow(ordinary);
  DestroyWindow(onTop);
}

HWND g_onTop = nullptr;
bool g_messageAbove = false, g_messageSeen = false;

void CALLBACK LookAtMessageBox(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  HWND box = FindWindowW(L"#32770", ui::Application::Title().c_str());
  g_messageSeen = box != nullptr;
  g_messageAbove = box && Above(box, g_onTop);
  if (box) PostMessageW(box, WM_COMMAND, IDOK, 0);
}

TEST_F(InputBoxTest, MessageAndErrorBoxesShowAboveAWindowOnTop) {
  g_onTop = CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"on top", WS_POPUP | WS_VISIBLE, 0, 0, 300,
                            300, nullptr, nullptr, nullptr, nullptr);
  HWND ordinary = CreateWindowExW(0, L"STATIC", L"ordinary", WS_POPUP | WS_VISIBLE, 10, 10, 100,
                                  100, nullptr, nullptr, nullptr, nullptr);
  for (bool error : {false, true}) {
    SCOPED_TRACE(error ? "error box" : "message box");
    SetForegroundWindow(ordinary);  // asked from another window than the one on top
    Pump();
    g_messageSeen = g_messageAbove = false;
    SetTimer(nullptr, 0, 100, &LookAtMessageBox);
    if (error)
      ui::SystemDialogs().ShowError("Test");
    else
      ui::SystemDialogs().ShowMessage("Test");
    EXPECT_TRUE(g_messageSeen);
    EXPECT_TRUE(g_messageAbove) << "the box lies under the window on top";
  }
  DestroyWindow(ordinary);
  DestroyWindow(g_onTop);
}

TEST_F(InputBoxTest, EscapeAndCancelAndTheCloseBoxKeepTheText) {
  struct {
    const char* what;
    std::function<void(const Controls&)> close;
  } cases[] = {
      {"Escape in the field", [](const Controls& c) { PostKey(c.edit, VK_ESCAPE); }},
      {"Escape on the OK button", [](const Controls& c) { PostKey(c.ok, VK_ESCAPE); }},
      {"Cancel pressed", [](const Controls& c) { PostClick(c, c.cancel); }},
      {"Enter on the focused Cancel button",
       [](const Controls& c) { PostKey(c.cancel, VK_RETURN); }},
      {"close box", [](const Controls& c) { PostMessageW(c.box, WM_CLOSE, 0, 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text = "Keep";
    const auto close = c.close;
    EXPECT_FALSE(Run(text, [close](const Controls& controls) {
      PostText(controls.edit, L"typed");
      close(controls);
    }));
    EXPECT_EQ(text, "Keep");
  }
}

TEST_F(InputBoxTest, OkButtonTakesTheTextAndAtMost255CharactersFit) {
  std::string text;
  EXPECT_TRUE(Run(text, [](const Controls& c) {
    PostText(c.edit, std::wstring(300, L'x'));
    PostClick(c, c.ok);
  }));
  EXPECT_EQ(text, std::string(255, 'x'));
}

// A name never holds a line break, a character 26 or another control
// character, however it came into the field; a character the code page
// lacks is '?', not a look-alike.
TEST_F(InputBoxTest, NameTakesNoControlCharacterAndNoLookAlike) {
  struct Case {
    const char* what;
    std::string start;
    std::function<void(const Controls&)> enter;
    std::string name;
  } cases[] = {
      {"pasted CR", "",
       [](const Controls& c) {
         ui::SetClipboardText(c.box, "Sky\rline");
         SendMessageW(c.edit, WM_PASTE, 0, 0);
       },
       "Skyline"},
      {"pasted with Ctrl+V", "",
       [](const Controls& c) {
         ui::SetClipboardText(c.box,
                              "ab\x1a"
                              "cd\r\n\tef");
         PostMessageW(c.edit, WM_CHAR, 0x16, 1);
       },
       "abcdef"},
      {"typed CR and LF", "",
       [](const Controls& c) {
         PostText(c.edit, L"a");
         PostMessageW(c.edit, WM_CHAR, L'\r', 1);
         PostMessageW(c.edit, WM_CHAR, L'\n', 1);
         PostText(c.edit, L"b");
       },
       "ab"},
      {"set by another program", "", [](const Controls& c) { SetWindowTextW(c.edit, L"x\ry\x1a"); },
       "xy"},
      {"characters the code page lacks", "",
       [](const Controls& c) { PostText(c.edit, L"Gr\xFCn \x2713 \x3A9"); }, "Gr\xFCn ? ?"},
      {"a character of two UTF-16 units is one '?'", "",
       [](const Controls& c) { PostText(c.edit, L"Sm\xD83D\xDE00le \xD840\xDC00"); }, "Sm?le ?"},
      {"a paste fills up to 255", "",
       [](const Controls& c) {
         PostText(c.edit, std::wstring(250, L'x'));
         ui::SetClipboardText(c.box, "\r" + std::string(10, 'y'));
         PostMessageW(c.edit, WM_PASTE, 0, 0);
       },
       std::string(250, 'x') + std::string(5, 'y')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text = c.start;
    const auto enter = c.enter;
    EXPECT_TRUE(Run(text, [enter](const Controls& controls) {
      enter(controls);
      PostKey(controls.edit, VK_RETURN);
    }));
    EXPECT_EQ(text, c.name);
  }
}

TEST_F(InputBoxTest, EmptyTextOnOk) {
  std::string text = "something";
  EXPECT_TRUE(Run(text, [](const Controls& c) {
    PostKey(c.edit, VK_DELETE);  // the selected text goes
    PostKey(c.edit, VK_RETURN);
  }));
  EXPECT_EQ(text, "");
}

TEST_F(InputBoxTest, TheWindowActiveBeforeIsActiveAgainAfterOkOrCancel) {
  // A topmost window made first, like the main window, and the window the
  // box is asked from, like the color table.
  HWND first = CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"first", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                               10, 10, 200, 100, nullptr, nullptr, nullptr, nullptr);
  HWND asking = CreateWindowExW(0, L"STATIC", L"asking", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 250, 10,
                                200, 100, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(first && asking);
  struct {
    const char* what;
    bool ok;
    std::function<void(const Controls&)> close;
  } cases[] = {
      {"OK", true, [](const Controls& c) { PostClick(c, c.ok); }},
      {"Enter", true, [](const Controls& c) { PostKey(c.edit, VK_RETURN); }},
      {"Cancel", false, [](const Controls& c) { PostClick(c, c.cancel); }},
      {"Escape", false, [](const Controls& c) { PostKey(c.edit, VK_ESCAPE); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The X focus events of the case before may still arrive: activate
    // until the activation holds.
    for (int i = 0; i < 25 && GetActiveWindow() != asking; ++i) {
      SetForegroundWindow(asking);
      Pump();
      Sleep(20);
      Pump();
    }
    ASSERT_EQ(GetActiveWindow(), asking);
    std::string text;
    EXPECT_EQ(Run(text, c.close, asking), c.ok);
    // Looked at before further messages: on this display, with no window
    // manager, X focus events that follow may hand the foreground to the
    // desktop (the end-to-end tests look at it with and without one).
    EXPECT_EQ(GetActiveWindow(), asking);
    EXPECT_TRUE(IsWindowEnabled(first) && IsWindowEnabled(asking));
  }
  DestroyWindow(asking);
  DestroyWindow(first);
}

// The frame that makes a box a dialog of its owner, for the system and for
// window managers: what the system's own boxes have is the oracle.
struct Frame {
  LONG style, exStyle;
  bool operator==(const Frame& o) const { return style == o.style && exStyle == o.exStyle; }
};
Frame FrameOf(HWND w) {
  constexpr LONG kStyles = WS_POPUP | WS_CHILD | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME |
                           WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  constexpr LONG kExStyles = WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW | WS_EX_APPWINDOW;
  return {GetWindowLongW(w, GWL_STYLE) & kStyles, GetWindowLongW(w, GWL_EXSTYLE) & kExStyles};
}
Frame g_systemBox{};

void CALLBACK NoteSystemBox(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  HWND box = FindWindowW(L"#32770", ui::Application::Title().c_str());
  if (box) {
    g_systemBox = FrameOf(box);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  }
}

TEST_F(InputBoxTest, TheBoxIsFramedAsTheSystemsBoxesAndIsTheActiveWindowWhileOpen) {
  HWND asking = CreateWindowExW(0, L"STATIC", L"asking", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 250, 10,
                                200, 100, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(asking);
  for (int i = 0; i < 25 && GetActiveWindow() != asking; ++i) {
    SetForegroundWindow(asking);
    Pump();
    Sleep(20);
    Pump();
  }
  g_systemBox = {};
  SetTimer(nullptr, 0, 100, &NoteSystemBox);
  // The system's box, asked from the same window.
  ui::SystemDialogs().ShowMessage("Test");
  ASSERT_NE(g_systemBox.style, 0) << "no system box seen";

  Frame ours{};
  HWND foreground = nullptr, active = nullptr, owner = nullptr;
  std::string text;
  Run(
      text,
      [&](const Controls& c) {
        ours = FrameOf(c.box);
        foreground = GetForegroundWindow() == c.box ? c.box : nullptr;
        active = GetActiveWindow() == c.box ? c.box : nullptr;
        owner = GetWindow(c.box, GW_OWNER);
        PostKey(c.edit, VK_ESCAPE);
      },
      asking);
  EXPECT_TRUE(ours == g_systemBox)
      << std::hex << "style " << ours.style << " ex " << ours.exStyle << ", the system's "
      << g_systemBox.style << " " << g_systemBox.exStyle;
  EXPECT_TRUE(foreground) << "the box is the foreground window while open";
  EXPECT_TRUE(active) << "the box is the active window while open";
  EXPECT_EQ(owner, asking);
  DestroyWindow(asking);
}

}  // namespace
}  // namespace gui
