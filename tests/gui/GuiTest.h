#pragma once
// Shared by the GUI tests: scripted modal windows and ways to drive real
// windows with messages and read their pixels back.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/Seam.h"
#include "ui/Application.h"
#include "ui/Control.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"
#include "ui/Screen.h"

namespace gui {

// Modal windows that answer from a script and record what they were asked.
// A message or error box fails the running test unless it said it expects
// boxes: a person would see every one of them.
class FakeDialogs : public ui::Dialogs {
 public:
  std::vector<std::string> messages;  // plain message boxes, in order
  std::vector<std::string> errors;    // error boxes, in order
  // The running test expects message or error boxes (and checks them itself).
  void ExpectBoxes() { boxesExpected_ = true; }
  // Answers for the color dialog: a color for OK, nullopt for Cancel.
  std::deque<std::optional<TColor>> colorAnswers;
  std::vector<TColor> colorDialogOpenedWith;
  // Answers for the input box: a text for OK, nullopt for Cancel.
  std::deque<std::optional<std::string>> inputAnswers;
  struct InputAsked {
    std::string caption, prompt, initial;
  };
  std::vector<InputAsked> inputsAsked;

  void ShowMessage(const std::string& text) override;
  void ShowError(const std::string& text) override;
  bool ExecuteColorDialog(HWND, TColor& color) override;
  bool InputQuery(const std::string& caption, const std::string& prompt,
                  ui::AnsiText& text) override;
  // Forgets the answers and records of the test so far; what it expects stays.
  void Reset() {
    const bool expected = boxesExpected_;
    *this = FakeDialogs();
    boxesExpected_ = expected;
  }

 private:
  bool boxesExpected_ = false;
};

// The fake installed for every test (reset before each, plain TESTs included).
FakeDialogs& Fakes();
// Resets the fakes as each test starts; main installs it.
class ResetFakesEachTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override;
};

// Base fixture: fresh fakes before a test; after it, no modal window may
// have been left unanswered or unexpected.
class GuiTest : public ::testing::Test {
 protected:
  void SetUp() override { Fakes().Reset(); }
  void TearDown() override {
    EXPECT_TRUE(Fakes().colorAnswers.empty()) << "unused color dialog answers";
    EXPECT_TRUE(Fakes().inputAnswers.empty()) << "unused input box answers";
  }
};

// The display in use with what a test changes of it, while this object
// lives.
class DisplayChange : public ui::Display {
 public:
  DisplayChange() : below_(seam::Current(ui::SystemDisplay())), installed_(*this) {}
  int Width() override { return below_.Width(); }
  int Height() override { return below_.Height(); }
  int Dpi() override { return below_.Dpi(); }
  int WindowDpi(HWND window) override { return below_.WindowDpi(window); }

 private:
  ui::Display& below_;
  seam::Install<ui::Display> installed_;
};

// New forms are laid out for dpi, as if the system had it.
class LayoutAtDpi : public DisplayChange {
 public:
  explicit LayoutAtDpi(int dpi) : dpi_(dpi) {}
  int Dpi() override { return dpi_; }
  int WindowDpi(HWND) override { return dpi_; }

 private:
  int dpi_;
};

// A screen of that width in pixels.
class ScreenOfWidth : public DisplayChange {
 public:
  explicit ScreenOfWidth(int width) : width_(width) {}
  int Width() override { return width_; }

 private:
  int width_;
};

// Handles every waiting message.
void Pump();
// A left click (press and release) at a client point of a window.
void ClickAt(HWND hwnd, int x, int y, WPARAM keys = 0);
void MouseDownAt(HWND hwnd, int x, int y, UINT message = WM_LBUTTONDOWN, WPARAM keys = MK_LBUTTON);
void MouseMoveTo(HWND hwnd, int x, int y, WPARAM keys = 0);
// A key pressed in a window, as the message loop would deliver it
// (WM_KEYDOWN, WM_CHAR, WM_KEYUP), passing through the loop's key handling.
void PressKey(HWND hwnd, WPARAM vk);
void TypeText(HWND hwnd, const std::wstring& text);
// Alt+ch as the loop delivers it.
void AltKey(HWND hwnd, wchar_t ch);
// The color shown at a client point of a window, read from the screen
// once what was marked for repainting has painted (nothing else is redrawn).
TColor PixelAt(HWND hwnd, int x, int y);
// Where a control is, found through the system's windows and never through
// the control's own idea of where it is drawn:
// the window that holds a control's pixels (its own, or the innermost
// window of its form at its centre),
HWND SurfaceOf(const ui::Control& c);
// where its top-left corner lies in SurfaceOf's client area (0, 0 for a
// control with its own window),
POINT OriginOf(const ui::Control& c);
// and its centre there.
POINT CenterOf(const ui::Control& c);
// The screen rectangle of the popup menu that a keyboard menu request
// (WM_CONTEXTMENU at -1, -1) to hwnd opens, closed at once; empty if none.
RECT KeyboardMenuOf(HWND hwnd);

// Holds a modifier key (and its left one) for the keys' handling while it
// lives.
struct KeyHeld {
  KeyHeld(BYTE key, BYTE left) {
    GetKeyboardState(saved);
    BYTE keys[256];
    std::copy(std::begin(saved), std::end(saved), keys);
    keys[key] = keys[left] = 0x80;
    SetKeyboardState(keys);
  }
  ~KeyHeld() { SetKeyboardState(saved); }
  KeyHeld(const KeyHeld&) = delete;
  KeyHeld& operator=(const KeyHeld&) = delete;
  BYTE saved[256];
};
struct ShiftHeld : KeyHeld {
  ShiftHeld() : KeyHeld(VK_SHIFT, VK_LSHIFT) {}
};
struct CtrlHeld : KeyHeld {
  CtrlHeld() : KeyHeld(VK_CONTROL, VK_LCONTROL) {}
};

// Ends a form a test made itself: its window first, then the object.
struct DestroyForm {
  void operator()(ui::Form* form) const {
    form->Destroy();
    delete form;
  }
};

}  // namespace gui
