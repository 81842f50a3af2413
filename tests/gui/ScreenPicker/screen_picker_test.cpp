// The screen picker with the main window: picker mode on and off, the pick,
// the magnifier, the popup menu and a failing screen grab. The screen copy is
// replaced by one that draws a known pattern, except where a test says so.
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "MainFixture.h"
#include "ScreenPicker/ScreenGrab.h"
#include "ScreenPicker/ScreenPicker.h"
#include "ScreenPicker/core/Magnifier.h"
#include "core/Seam.h"
#include "ui/Screen.h"

namespace gui {
namespace {

const char kAlready[] = "You are already in this mode!";

// A different color for every screen pixel; `seed` tells two captures apart.
// Blue never reaches 0, so no pattern pixel is the crosshair's black.
TColor Pattern(int x, int y, int seed) {
  return RGB(x & 0xFF, y & 0xFF, 1 + 16 * (x >> 8) + 2 * (y >> 8) + (seed & 1));
}

void FillPattern(ui::Bitmap& picture, int seed) {
  for (int y = 0; y < picture.Height(); ++y) {
    uint8_t* p = picture.Row(y);
    for (int x = 0; x < picture.Width(); ++x, p += 3) {
      const TColor c = Pattern(x, y, seed);
      p[0] = static_cast<uint8_t>(c >> 16);
      p[1] = static_cast<uint8_t>(c >> 8);
      p[2] = static_cast<uint8_t>(c);
    }
  }
}

TColor Inverse(TColor c) { return RGB(255 - (c & 0xFF), 255 - ((c >> 8) & 0xFF), 255 - (c >> 16)); }

// What the screen shows at a point, read from the screen after every window painted.
TColor ScreenPixel(int x, int y) {
  RedrawWindow(frmDT->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  Pump();
  ui::WindowDc screen(nullptr);
  return GetPixel(screen.get(), x, y) & 0xFFFFFF;
}

// A rectangle of the screen as it shows now, or after the picker repainted.
std::unique_ptr<ui::Bitmap> ScreenArea(const magnifier::Rect& r, bool repaint) {
  if (repaint)
    RedrawWindow(frmDT->Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  Pump();
  auto area = std::make_unique<ui::Bitmap>(r.Width(), r.Height());
  ui::WindowDc screen(nullptr);
  BitBlt(area->Dc(), 0, 0, r.Width(), r.Height(), screen.get(), r.left, r.top, SRCCOPY);
  return area;
}

class PickerTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    installedCopy_.emplace(pattern_);
    frmDT = new TfrmDT(*Form1);
    picker = frmDT;
    Pump();
  }
  void TearDown() override {
    picker->Destroy();
    delete picker;
    frmDT = nullptr;
    installedCopy_.reset();
    MainWindowTest::TearDown();
  }

  HWND Window() const { return picker->Handle(); }
  bool PickerShown() const { return IsWindowVisible(Window()) != FALSE; }
  // "Color &Picker Mode" pressed as the button is.
  void Start() {
    SendMessageW(form->Button1->Handle(), BM_CLICK, 0, 0);
    Pump();
  }
  // A press and release of a button at a window point of the picker.
  void Press(int x, int y, UINT down = WM_LBUTTONDOWN, WPARAM keys = MK_LBUTTON) {
    SendMessageW(Window(), down, keys, MAKELPARAM(x, y));
    // No right release here: it opens the popup menu (see RightClickOpensThePopupMenu).
    if (down == WM_LBUTTONDOWN || down == WM_LBUTTONDBLCLK)
      SendMessageW(Window(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    else if (down == WM_MBUTTONDOWN)
      SendMessageW(Window(), WM_MBUTTONUP, 0, MAKELPARAM(x, y));
    Pump();
  }
  void ShiftMoveTo(int x, int y) {
    MouseMoveTo(Window(), x, y, MK_SHIFT);
    Pump();
  }
  // The main window shows `color` everywhere, the banner included.
  void ExpectMainShows(TColor color) {
    const TFarbe& f = *form->Farbe;
    EXPECT_EQ(f.Color, color);
    EXPECT_EQ(form->PanColView->Color(), color);
    EXPECT_EQ(form->panRed->Color(), RGB(f.RedByte, 0, 0));
    EXPECT_EQ(form->lblRGB->Caption(), f.RGBText);
    EXPECT_EQ(form->lblhex->Caption(), f.HexText);
    EXPECT_EQ(form->lbl32bit->Caption(), std::to_string(static_cast<int32_t>(color)));
    EXPECT_EQ(form->txtR->Text().bytes(), std::to_string(color & 0xFF));
    EXPECT_EQ(form->txtB->Text().bytes(), std::to_string(color >> 16));
    EXPECT_EQ(form->scrRed->Position(), static_cast<int>(color & 0xFF));
    EXPECT_EQ(form->scrGreen->Position(), static_cast<int>((color >> 8) & 0xFF));
    EXPECT_EQ(form->scrBlue->Position(), static_cast<int>(color >> 16));
    EXPECT_TRUE(form->Label4->Visible());
    EXPECT_EQ(form->Label4->Font().color, Inverse(color));
  }

  TfrmDT* picker = nullptr;
  int captures = 0;
  HDC copiedFrom = nullptr;
  std::string failure;  // when set, the screen copy throws this

 private:
  // Draws the pattern of the capture's number, or fails with failure.
  class PatternCopy : public picker::ScreenCopy {
   public:
    explicit PatternCopy(PickerTest& test) : test_(test) {}
    void Copy(HDC screenDc, ui::Bitmap& picture) override {
      ++test_.captures;
      test_.copiedFrom = screenDc;
      if (!test_.failure.empty()) throw std::runtime_error(test_.failure);
      FillPattern(picture, test_.captures);
    }

   private:
    PickerTest& test_;
  };
  PatternCopy pattern_{*this};
  std::optional<seam::Install<picker::ScreenCopy>> installedCopy_;
};

TEST_F(PickerTest, CreatedHiddenWithItsLayout) {
  EXPECT_FALSE(PickerShown());
  EXPECT_EQ(picker->Caption(), "frmDT");
  const LONG style = GetWindowLongW(Window(), GWL_STYLE);
  EXPECT_TRUE(style & WS_POPUP);
  EXPECT_FALSE(style & (WS_CAPTION | WS_THICKFRAME | WS_BORDER));
  EXPECT_FALSE(GetWindowLongW(Window(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(GetWindow(Window(), GW_OWNER), nullptr);
  // The magnifier is in fixed pixels at every density, and has no picture yet.
  const RECT& r = picker->Image1->BoundsRect();
  EXPECT_EQ((magnifier::Rect{r.left, r.top, r.right, r.bottom}), magnifier::kBounds)
      << "at " << picker->Dpi() << " dpi";
  EXPECT_EQ(picker->Image1->Picture(), nullptr);
  ASSERT_EQ(picker->PopupMenu1->Items.size(), 1u);
  EXPECT_EQ(picker->PopupMenu1->Items[0], picker->mnuExit1);
  EXPECT_EQ(picker->mnuExit1->Caption, "E&xit");
  EXPECT_EQ(picker->GetPopupMenu(), picker->PopupMenu1);
  // The picker cursor that the main window registered; the magnifier has no
  // window of its own, so it shows the same.
  HCURSOR eyedropper = ui::Screen::Cursor(5);
  EXPECT_NE(eyedropper, LoadCursorW(nullptr, IDC_ARROW));
  EXPECT_EQ(picker->Cursor(), eyedropper);
  Start();
  SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  SendMessageW(Window(), WM_SETCURSOR, reinterpret_cast<WPARAM>(Window()),
               MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), eyedropper);
}

TEST_F(PickerTest, StartFreezesTheScreenUnderTheMainWindow) {
  const int w = ui::Screen::Width(), h = ui::Screen::Height();
  form->Image1->PictureOfSize(57, 39);  // a capture of another size is replaced
  Start();
  EXPECT_TRUE(form->PickerMode);
  EXPECT_EQ(captures, 1);
  ASSERT_NE(form->Image1->Picture(), nullptr);
  EXPECT_EQ(form->Image1->Picture()->Width(), w);
  EXPECT_EQ(form->Image1->Picture()->Height(), h);
  EXPECT_FALSE(form->Image1->Visible());
  ASSERT_TRUE(PickerShown());

  // Maximized over the whole screen: window, client and screen coordinates agree.
  EXPECT_TRUE(IsZoomed(Window()));
  RECT win = picker->WindowRect(), client;
  GetClientRect(Window(), &client);
  EXPECT_EQ(win.left, 0);
  EXPECT_EQ(win.top, 0);
  EXPECT_EQ(win.right, w);
  EXPECT_EQ(win.bottom, h);
  EXPECT_EQ(client.right, w);
  EXPECT_EQ(client.bottom, h);
  POINT origin{0, 0};
  ClientToScreen(Window(), &origin);
  EXPECT_EQ(origin.x, 0);
  EXPECT_EQ(origin.y, 0);

  // The screen shows the frozen copy pixel for pixel, and the main window on top.
  for (POINT p : {POINT{0, 0}, POINT{w - 1, h - 1}, POINT{700, 300}, POINT{300, 900}, POINT{44, 34},
                  POINT{123, 113}}) {
    EXPECT_EQ(ScreenPixel(p.x, p.y), Pattern(p.x, p.y, 1)) << p.x << "," << p.y;
  }
  RECT mainRect = form->WindowRect();
  POINT inMain{(mainRect.left + mainRect.right) / 2, (mainRect.top + mainRect.bottom) / 2};
  EXPECT_EQ(GetAncestor(WindowFromPoint(inMain), GA_ROOT), form->Handle());
  EXPECT_TRUE(GetWindowLongW(form->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);

  // The banner in the inverse of the current color.
  EXPECT_TRUE(form->Label4->Visible());
  EXPECT_EQ(form->Label4->Font().color, RGB(47, 240, 202));
}

TEST_F(PickerTest, LeftPressPicksThePixelAndFocusesTheMainWindow) {
  Start();
  const int w = ui::Screen::Width(), h = ui::Screen::Height();
  const struct {
    int x, y;
    UINT message;
    WPARAM keys;
  } cases[] = {
      {700, 300, WM_LBUTTONDOWN, MK_LBUTTON},
      {0, 0, WM_LBUTTONDOWN, MK_LBUTTON},
      {w - 1, h - 1, WM_LBUTTONDOWN, MK_LBUTTON},
      // Just outside the magnifier on each side.
      {43, 60, WM_LBUTTONDOWN, MK_LBUTTON},
      {124, 60, WM_LBUTTONDOWN, MK_LBUTTON},
      {80, 33, WM_LBUTTONDOWN, MK_LBUTTON},
      {80, 114, WM_LBUTTONDOWN, MK_LBUTTON},
      // The second press of a double click, and presses with keys held.
      {1000, 800, WM_LBUTTONDBLCLK, MK_LBUTTON},
      {257, 513, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT},
      {900, 100, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL | MK_RBUTTON},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "press at " << c.x << "," << c.y);
    SetForegroundWindow(Window());
    Pump();
    ASSERT_EQ(GetActiveWindow(), Window());
    Press(c.x, c.y, c.message, c.keys);
    ExpectMainShows(Pattern(c.x, c.y, 1));
    EXPECT_EQ(GetActiveWindow(), form->Handle());
    EXPECT_TRUE(PickerShown());
    EXPECT_TRUE(form->PickerMode);
  }
}

TEST_F(PickerTest, PressesOnTheMagnifierAndOtherButtonsPickNothing) {
  Start();
  Apply(RGB(1, 2, 3));
  const struct {
    int x, y;
    UINT message;
    WPARAM keys;
  } cases[] = {
      {44, 34, WM_LBUTTONDOWN, MK_LBUTTON},     {123, 113, WM_LBUTTONDOWN, MK_LBUTTON},
      {80, 70, WM_LBUTTONDBLCLK, MK_LBUTTON},   {700, 300, WM_RBUTTONDOWN, MK_RBUTTON},
      {700, 300, WM_RBUTTONDBLCLK, MK_RBUTTON}, {700, 300, WM_MBUTTONDOWN, MK_MBUTTON},
      {80, 70, WM_MBUTTONDOWN, MK_MBUTTON},
  };
  // Before the magnifier has a picture (the capture shows through) and after.
  for (bool withPicture : {false, true}) {
    if (withPicture) ShiftMoveTo(600, 600);
    ASSERT_EQ(picker->Image1->Picture() != nullptr, withPicture);
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << "message " << c.message << " at " << c.x << "," << c.y
                                      << (withPicture ? " with" : " without") << " a picture");
      Press(c.x, c.y, c.message, c.keys);
      EXPECT_EQ(form->Farbe->Color, RGB(1, 2, 3));
      EXPECT_EQ(form->PanColView->Color(), RGB(1, 2, 3));
    }
  }
  // Escape does nothing either.
  PressKey(Window(), VK_ESCAPE);
  EXPECT_TRUE(PickerShown());
  EXPECT_TRUE(form->PickerMode);
}

// Every magnifier pixel against the pixel of the window that it enlarges.
TEST_F(PickerTest, MagnifierShowsEightfoldBlocksAndTheCrosshair) {
  Start();
  const TColor background = GetSysColor(COLOR_BTNFACE) & 0xFFFFFF;
  const int w = ui::Screen::Width(), h = ui::Screen::Height();
  const struct {
    int x, y;
    const char* what;
  } cases[] = {
      // Overlapping the magnifier before it has a picture: the capture shows through.
      {126, 60, "overlapping its right edge, first update"},
      {126, 60, "overlapping its own last picture"},
      {600, 400, "clear of everything"},
      {100, 117, "overlapping its bottom edge"},
      {40, 30, "one pixel of overlap at the corner"},
      // The image takes moves over it, so this one goes to the handler directly.
      {83, 73, "on the magnifier's own centre"},
      {w - 2, h - 3, "past the screen's corner"},
      {2, 700, "past the left edge"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.what << ": pointer " << c.x << "," << c.y);
    // What the window shows before the move, the magnifier included.
    const ui::Bitmap* old = picker->Image1->Picture();
    std::unique_ptr<ui::Bitmap> before = old ? old->Clone() : nullptr;
    const auto shown = [&](magnifier::Point p) -> TColor {
      switch (magnifier::LayerAt(p, before != nullptr, w, h)) {
        case magnifier::Layer::Magnifier:
          return before->Pixel(p.x - magnifier::kBounds.left, p.y - magnifier::kBounds.top);
        case magnifier::Layer::Capture:
          return Pattern(p.x, p.y, 1);
        default:
          return background;
      }
    };
    if (c.x == 83) {
      picker->FormMouseMove(*picker, ui::ssShift, c.x, c.y);
    } else {
      ShiftMoveTo(c.x, c.y);
    }
    const ui::Bitmap* lens = picker->Image1->Picture();
    ASSERT_NE(lens, nullptr);
    ASSERT_EQ(lens->Width(), magnifier::kSize);
    ASSERT_EQ(lens->Height(), magnifier::kSize);
    // On the screen at once, and the same after a full repaint.
    const std::unique_ptr<ui::Bitmap> shownAtOnce = ScreenArea(magnifier::kBounds, false);
    const std::unique_ptr<ui::Bitmap> repainted = ScreenArea(magnifier::kBounds, true);
    int wrong = 0;
    const auto check = [&](const ui::Bitmap& b, const char* what, int x, int y, TColor expected) {
      if (b.Pixel(x, y) != expected && ++wrong <= 5)
        ADD_FAILURE() << what << " pixel " << x << "," << y << " is " << std::hex << b.Pixel(x, y)
                      << ", expected " << expected;
    };
    for (int y = 0; y < magnifier::kSize; ++y)
      for (int x = 0; x < magnifier::kSize; ++x) {
        const TColor expected = magnifier::IsCrosshairPixel({x, y})
                                    ? RGB(0, 0, 0)
                                    : shown(magnifier::SourcePixel({c.x, c.y}, {x, y}));
        check(*lens, "magnifier", x, y, expected);
        check(*shownAtOnce, "shown", x, y, expected);
        check(*repainted, "repainted", x, y, expected);
      }
    EXPECT_EQ(wrong, 0);
  }
}

TEST_F(PickerTest, MagnifierChangesOnlyOnAShiftMoveOutsideIt) {
  Start();
  // No Shift: no picture yet.
  MouseMoveTo(Window(), 600, 400);
  MouseMoveTo(Window(), 600, 400, MK_CONTROL | MK_LBUTTON);
  Pump();
  EXPECT_EQ(picker->Image1->Picture(), nullptr);
  // Shift over the magnifier itself goes to the image, not the window.
  MouseMoveTo(Window(), 80, 70, MK_SHIFT);
  Pump();
  EXPECT_EQ(picker->Image1->Picture(), nullptr);

  ShiftMoveTo(600, 400);
  ASSERT_NE(picker->Image1->Picture(), nullptr);
  const std::unique_ptr<ui::Bitmap> first = picker->Image1->Picture()->Clone();
  const auto unchanged = [&] {
    const ui::Bitmap& now = *picker->Image1->Picture();
    for (int y = 0; y < magnifier::kSize; ++y)
      for (int x = 0; x < magnifier::kSize; ++x)
        if (now.Pixel(x, y) != first->Pixel(x, y)) return false;
    return true;
  };
  MouseMoveTo(Window(), 900, 700);
  MouseMoveTo(Window(), 900, 700, MK_LBUTTON | MK_CONTROL);
  MouseMoveTo(Window(), 80, 70, MK_SHIFT);
  Pump();
  EXPECT_TRUE(unchanged());
  // Shift and other keys or buttons: an update.
  MouseMoveTo(Window(), 900, 700, MK_SHIFT | MK_CONTROL | MK_LBUTTON);
  Pump();
  EXPECT_FALSE(unchanged());
  EXPECT_EQ(picker->Image1->Picture()->Pixel(44, 44), Pattern(900, 700, 1));
}

TEST_F(PickerTest, ModeOnOffAndOnAgain) {
  Fakes().ExpectBoxes();
  // Off.
  EXPECT_FALSE(form->PickerMode);
  EXPECT_FALSE(PickerShown());
  EXPECT_FALSE(form->Label4->Visible());

  // On.
  Start();
  EXPECT_TRUE(form->PickerMode);
  EXPECT_TRUE(PickerShown());
  EXPECT_TRUE(form->Label4->Visible());
  EXPECT_EQ(captures, 1);
  ShiftMoveTo(600, 400);
  const std::unique_ptr<ui::Bitmap> lens = picker->Image1->Picture()->Clone();

  // A second start while shown: the message, no new capture, no banner refresh.
  form->WorkColor.Color = RGB(128, 128, 128);
  form->Farbe->SetColor(0, form->WorkColor);
  Start();
  ASSERT_EQ(Fakes().messages.size(), 1u);
  EXPECT_EQ(Fakes().messages[0], kAlready);
  EXPECT_EQ(captures, 1);
  EXPECT_EQ(ScreenPixel(700, 300), Pattern(700, 300, 1));
  EXPECT_EQ(form->Label4->Font().color, RGB(47, 240, 202));
  EXPECT_TRUE(PickerShown());

  // Exit: banner hidden, mode cleared, window hidden but kept.
  picker->mnuExit1->Click();
  Pump();
  EXPECT_FALSE(form->PickerMode);
  EXPECT_FALSE(PickerShown());
  EXPECT_FALSE(form->Label4->Visible());
  EXPECT_TRUE(IsWindow(Window()));

  // On again: a new capture shown; the magnifier keeps its last picture.
  Start();
  EXPECT_EQ(captures, 2);
  EXPECT_TRUE(form->PickerMode);
  EXPECT_TRUE(PickerShown());
  EXPECT_EQ(ScreenPixel(700, 300), Pattern(700, 300, 2));
  EXPECT_EQ(form->Label4->Font().color, RGB(255, 255, 255));  // the gray set meanwhile
  for (int y = 0; y < magnifier::kSize; ++y)
    for (int x = 0; x < magnifier::kSize; ++x)
      ASSERT_EQ(picker->Image1->Picture()->Pixel(x, y), lens->Pixel(x, y)) << x << "," << y;
  EXPECT_EQ(Fakes().messages.size(), 1u);
}

TEST_F(PickerTest, ExitLeavesTheMainWindowActiveWithItsFocus) {
  // Another window of the program lies between the picker and the main
  // window: leaving picker mode must not hand the activation to it.
  HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 300,
                               200, 100, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(other, nullptr);
  const struct {
    const char* what;
    bool pickFirst;
  } cases[] = {{"exit right away", false}, {"exit after a pick", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    form->Button1->SetFocus();  // as a click on it leaves it
    Start();
    SetForegroundWindow(other);
    SetForegroundWindow(Window());
    Pump();
    ASSERT_EQ(GetActiveWindow(), Window());
    if (c.pickFirst) {
      Press(700, 300);
      SetForegroundWindow(Window());  // the picker's menu takes it back
      Pump();
    }
    picker->mnuExit1->Click();
    Pump();
    EXPECT_EQ(GetActiveWindow(), form->Handle());
    EXPECT_EQ(GetFocus(), form->Button1->Handle());
  }
  DestroyWindow(other);
}

TEST_F(PickerTest, PickAndExitLeaveTheFocusWhereTheUserLeftIt) {
  // The picker never takes the activation, so the main window is not
  // deactivated in between: the focus it had then must be the one it keeps.
  // From a fresh start: the button's press leaves the focus on it.
  Start();
  ASSERT_EQ(GetFocus(), form->Button1->Handle());
  Press(700, 300);
  EXPECT_EQ(GetFocus(), form->Button1->Handle()) << "after a pick from a fresh start";
  picker->mnuExit1->Click();
  Pump();
  EXPECT_EQ(GetFocus(), form->Button1->Handle()) << "after Exit from a fresh start";

  // A focus saved by a deactivation, then another one left by a click.
  HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 300,
                               200, 100, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(other, nullptr);
  form->btnNamedColors->SetFocus();
  SetForegroundWindow(other);
  Pump();
  form->FocusForm();
  Pump();
  ASSERT_EQ(GetFocus(), form->btnNamedColors->Handle());
  form->txtR->SetFocus();  // as a click in it leaves it
  form->Button1Click(*form->Button1);
  Pump();
  Press(700, 300);
  EXPECT_EQ(GetFocus(), form->txtR->Handle()) << "after a pick";
  picker->mnuExit1->Click();
  Pump();
  EXPECT_EQ(GetFocus(), form->txtR->Handle()) << "after Exit";
  EXPECT_EQ(GetActiveWindow(), form->Handle());
  DestroyWindow(other);
}

TEST_F(PickerTest, ClosedAnotherWayItOnlyHides) {
  Start();
  SendMessageW(Window(), WM_CLOSE, 0, 0);
  Pump();
  EXPECT_FALSE(PickerShown());
  EXPECT_TRUE(form->PickerMode);
  EXPECT_TRUE(form->Label4->Visible());
  // The next start captures anew and shows it again.
  Start();
  EXPECT_EQ(captures, 2);
  EXPECT_TRUE(PickerShown());
  EXPECT_TRUE(Fakes().messages.empty());
}

TEST_F(PickerTest, DestructionClearsPickerMode) {
  Start();
  ASSERT_TRUE(form->PickerMode);
  picker->Destroy();
  EXPECT_FALSE(form->PickerMode);
  EXPECT_FALSE(IsWindow(Window()));
}

TEST_F(PickerTest, FailingGrabStillShowsThePickerAndGivesTheScreenBack) {
  Fakes().ExpectBoxes();
  failure = "Der Bildschirm kann nicht kopiert werden";
  Start();
  ASSERT_EQ(Fakes().errors.size(), 1u);
  EXPECT_EQ(Fakes().errors[0], "Der Bildschirm kann nicht kopiert werden.");
  EXPECT_TRUE(PickerShown());
  EXPECT_TRUE(form->PickerMode);
  EXPECT_FALSE(form->Label4->Visible()) << "the banner is not refreshed";
  EXPECT_TRUE(Fakes().messages.empty());
  // The copy had the desktop window's context; it was given back, so the
  // next request gets the same cached context again.
  ASSERT_NE(copiedFrom, nullptr);
  ui::WindowDc again(GetDesktopWindow(), true);
  EXPECT_EQ(again.get(), copiedFrom);

  // Mode is on: a second start says so; Exit and a working grab recover.
  Start();
  EXPECT_EQ(Fakes().messages.size(), 1u);
  picker->mnuExit1->Click();
  failure.clear();
  Start();
  EXPECT_EQ(Fakes().errors.size(), 1u);
  EXPECT_TRUE(form->Label4->Visible());
  EXPECT_EQ(ScreenPixel(700, 300), Pattern(700, 300, 2));
}

// The right click opens the popup menu, over the magnifier too; its one item ends the mode.
TEST_F(PickerTest, RightClickOpensThePopupMenu) {
  Start();
  ShiftMoveTo(600, 400);
  int opened = 0;
  WPARAM answer = VK_ESCAPE;
  picker->PopupMenu1->OnPopup = [&](ui::Component&) {
    ++opened;
    // Keys for the menu's own loop: dismiss it, or choose "E&xit" by its access key.
    PostMessageW(Window(), WM_KEYDOWN, answer, 0);
  };
  for (POINT at : {POINT{700, 300}, POINT{80, 70}}) {
    SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
    const int before = opened;
    SendMessageW(Window(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
    SendMessageW(Window(), WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    Pump();
    EXPECT_EQ(opened, before + 1);
    EXPECT_TRUE(PickerShown());
    EXPECT_TRUE(form->PickerMode);
  }
  answer = 'X';
  SendMessageW(Window(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(300, 300));
  SendMessageW(Window(), WM_RBUTTONUP, 0, MAKELPARAM(300, 300));
  Pump();
  EXPECT_EQ(opened, 3);
  EXPECT_FALSE(PickerShown());
  EXPECT_FALSE(form->PickerMode);
  EXPECT_FALSE(form->Label4->Visible());
  picker->PopupMenu1->OnPopup = nullptr;
}

// The picker comes up over the windows made after it, below the main
// window, which keeps the activation (and so the keys) through picks and the
// menu; the picker's menu, asked for from the keyboard in either window,
// opens in the middle of the screen.
TEST_F(PickerTest, ShownOverLaterWindowsWhileTheMainWindowStaysActive) {
  ui::UniqueWindow later(CreateWindowExW(0, L"STATIC", L"later", WS_POPUP | WS_VISIBLE, 600, 300,
                                         200, 100, nullptr, nullptr, nullptr, nullptr));
  ASSERT_TRUE(later);
  form->FocusForm();
  Pump();
  Start();
  ASSERT_TRUE(PickerShown());
  EXPECT_EQ(GetActiveWindow(), form->Handle());
  EXPECT_TRUE(IsZoomed(Window()));
  EXPECT_FALSE(GetWindowLongW(Window(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(WindowFromPoint(POINT{700, 350}), Window());
  // Top to bottom: the main window, the picker, the later window.
  std::vector<HWND> order;
  for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT))
    if (w == form->Handle() || w == Window() || w == later.get()) order.push_back(w);
  EXPECT_EQ(order, (std::vector<HWND>{form->Handle(), Window(), later.get()}));

  EXPECT_EQ(SendMessageW(Window(), WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(Window()),
                         MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)),
            MA_NOACTIVATE);
  Press(700, 350);
  EXPECT_EQ(form->Farbe->Color, Pattern(700, 350, 1));
  EXPECT_EQ(GetActiveWindow(), form->Handle());

  SetCursorPos(100, 900);  // the menu does not follow the pointer
  // Asked for in the picker, or in the main window, which has the keys.
  for (HWND from : {Window(), form->Handle()}) {
    const RECT menu = KeyboardMenuOf(from);
    EXPECT_EQ(menu.left, ui::Screen::Width() / 2);
    EXPECT_EQ(menu.top, ui::Screen::Height() / 2);
  }
  EXPECT_EQ(GetActiveWindow(), form->Handle());
  EXPECT_TRUE(PickerShown());
}

// Real pointer input through the window system: the pixel under the pointer
// is the one picked. Run at 96, 120 and 144 dpi.
TEST_F(PickerTest, PickedColorIsThePixelUnderThePointer) {
  Start();
  for (POINT at : {POINT{700, 300}, POINT{1200, 1000}, POINT{130, 40}, POINT{40, 600}}) {
    SCOPED_TRACE(testing::Message()
                 << "pointer at " << at.x << "," << at.y << ", " << picker->Dpi() << " dpi");
    ASSERT_TRUE(SetCursorPos(at.x, at.y));
    INPUT clicks[2] = {};
    clicks[0].type = clicks[1].type = INPUT_MOUSE;
    clicks[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    const TColor before = form->Farbe->Color;
    ASSERT_EQ(SendInput(2, clicks, sizeof(INPUT)), 2u);
    for (int i = 0; i < 100 && form->Farbe->Color == before; ++i) {
      Sleep(10);
      Pump();
    }
    const TColor underPointer = ScreenPixel(at.x, at.y);
    EXPECT_EQ(underPointer, Pattern(at.x, at.y, 1));
    EXPECT_EQ(form->Farbe->Color, underPointer);
  }
}

// The real screen grab: the frozen main window can be picked where the live
// one has moved away.
TEST_F(PickerTest, RealGrabFreezesTheMainWindow) {
  const seam::Install<picker::ScreenCopy> realCopy(picker::SystemScreenCopy());
  Apply(RGB(12, 200, 34));
  const POINT at = OriginOf(*form->PanColView);
  POINT swatch{at.x + 5, at.y + 5};
  ASSERT_EQ(PixelAt(SurfaceOf(*form->PanColView), swatch.x, swatch.y), RGB(12, 200, 34));
  ClientToScreen(SurfaceOf(*form->PanColView), &swatch);
  Start();
  ASSERT_TRUE(PickerShown());
  ASSERT_TRUE(Fakes().errors.empty());
  const RECT was = form->WindowRect();
  form->SetWindowBounds(700, 300, was.right - was.left, was.bottom - was.top);
  Pump();
  ASSERT_NE(GetAncestor(WindowFromPoint(swatch), GA_ROOT), form->Handle());
  EXPECT_EQ(ScreenPixel(swatch.x, swatch.y), RGB(12, 200, 34));
  Apply(RGB(0, 0, 0));
  Press(swatch.x, swatch.y);
  EXPECT_EQ(form->Farbe->Color, RGB(12, 200, 34));
}

}  // namespace
}  // namespace gui
