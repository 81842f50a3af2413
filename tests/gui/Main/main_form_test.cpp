// The main window at start and its two refresh operations.
#include <algorithm>

#include "MainFixture.h"
#include "ui/Screen.h"

namespace gui {
namespace {

TEST_F(MainWindowTest, StartShowsTheStartColorEverywhere) {
  EXPECT_EQ(form->Caption(), "Dab'n'Hue");
  EXPECT_EQ(form->lblRGB->Caption(), "RGB(208, 15, 53)");
  EXPECT_EQ(form->lblhex->Caption(), "#D00F35");
  EXPECT_EQ(form->lbl32bit->Caption(), "3477456");
  EXPECT_EQ(form->lblPov->Caption(), "rgb <0.81569, 0.05882, 0.20784>");
  EXPECT_EQ(form->txtR->Text().bytes(), "208");
  EXPECT_EQ(form->TxtG->Text().bytes(), "15");
  EXPECT_EQ(form->txtB->Text().bytes(), "53");
  EXPECT_EQ(form->txtHEX->Text().bytes(), "");
  EXPECT_EQ(form->scrRed->Position(), 208);
  EXPECT_EQ(form->scrGreen->Position(), 15);
  EXPECT_EQ(form->scrBlue->Position(), 53);
  EXPECT_EQ(GetScrollPos(form->scrRed->Handle(), SB_CTL), 208);
  EXPECT_FALSE(form->Label4->Visible());
  EXPECT_FALSE(form->PickerMode);

  struct {
    ui::Control* swatch;
    TColor color;
  } swatches[] = {{form->PanColView, RGB(208, 15, 53)},
                  {form->panRed, RGB(208, 0, 0)},
                  {form->PanGreen, RGB(0, 15, 0)},
                  {form->PanBlue, RGB(0, 0, 53)}};
  for (const auto& s : swatches) {
    SCOPED_TRACE(s.swatch->Name);
    EXPECT_EQ(s.swatch->Color(), s.color);
    const POINT at = OriginOf(*s.swatch);
    POINT c{at.x + s.swatch->Width() / 2, at.y + s.swatch->Height() / 2};
    EXPECT_EQ(PixelAt(SurfaceOf(*s.swatch), c.x, c.y), s.color);
  }
}

// Each swatch repaints itself when the color changes: the pixels on screen
// follow without anything else being redrawn.
TEST_F(MainWindowTest, ANewColorIsPaintedInEverySwatch) {
  for (TColor color : {RGB(1, 2, 3), RGB(250, 128, 7)}) {
    Apply(color);
    struct {
      ui::Control* swatch;
      TColor color;
    } swatches[] = {{form->PanColView, color},
                    {form->panRed, RGB(GetRValue(color), 0, 0)},
                    {form->PanGreen, RGB(0, GetGValue(color), 0)},
                    {form->PanBlue, RGB(0, 0, GetBValue(color))}};
    for (const auto& s : swatches) {
      SCOPED_TRACE(s.swatch->Name);
      const POINT c = CenterOf(*s.swatch);
      EXPECT_EQ(PixelAt(SurfaceOf(*s.swatch), c.x, c.y), s.color);
    }
  }
}

BOOL CALLBACK AddWindow(HWND hwnd, LPARAM windows) {
  reinterpret_cast<std::vector<HWND>*>(windows)->push_back(hwnd);
  return TRUE;
}

// Whether the Tab key can stop at the window or at one inside it.
bool HoldsATabStop(HWND hwnd) {
  if (GetWindowLongW(hwnd, GWL_STYLE) & WS_TABSTOP) return true;
  for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if (HoldsATabStop(c)) return true;
  return false;
}

// The innermost window that a mouse click at a client point of hwnd goes to.
HWND WindowHitAt(HWND hwnd, POINT pt) {
  for (;;) {
    HWND child = ChildWindowFromPointEx(hwnd, pt, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
    if (!child || child == hwnd) return hwnd;
    MapWindowPoints(hwnd, child, &pt, 1);
    hwnd = child;
  }
}

// Panels that only contain and paint have no window of their own: the
// window they lie in draws them and their labels, where the layout puts them.
TEST_F(MainWindowTest, PanelsThatOnlyContainAndPaintAreDrawnByTheirWindow) {
  // Every window of the form is one the keyboard reaches, or holds one: a
  // window that only paints would be a window the user never uses.
  std::vector<HWND> windows;
  EnumChildWindows(form->Handle(), &AddWindow, reinterpret_cast<LPARAM>(&windows));
  EXPECT_FALSE(windows.empty());
  for (HWND w : windows) {
    const ui::WinControl* c = ui::WinControl::FromHandle(w);
    EXPECT_TRUE(HoldsATabStop(w)) << (c ? c->Name : "a window of no control");
  }
  // A click on a swatch or a label goes to the window that draws it.
  struct {
    ui::Control* control;
    HWND window;
  } clicked[] = {{form->PanColView, form->Handle()},
                 {form->lblhex, form->Handle()},
                 {form->panRed, form->Panel2->Handle()}};
  for (const auto& c : clicked) {
    SCOPED_TRACE(c.control->Name);
    RECT drawn;
    ASSERT_EQ(c.control->DrawnIn(&drawn), c.window);
    POINT center{(drawn.left + drawn.right) / 2, (drawn.top + drawn.bottom) / 2};
    EXPECT_EQ(WindowHitAt(c.window, center), c.window);
  }
  // Where the layout puts them (units are pixels at 120 dpi): inside Panel1's
  // border of 1, and in Panel3, which lies below Panel1 (105) and Panel2 (88).
  struct {
    ui::Control* control;
    POINT at;
  } places[] = {{form->PanColView, {1, 1}}, {form->lblhex, {8, 105 + 88 + 30}}};
  for (const auto& p : places) {
    SCOPED_TRACE(p.control->Name);
    RECT drawn;
    EXPECT_EQ(p.control->DrawnIn(&drawn), form->Handle());
    EXPECT_EQ(drawn.left, p.at.x);
    EXPECT_EQ(drawn.top, p.at.y);
    EXPECT_EQ(drawn.right - drawn.left, p.control->Width());
  }
  // What the form shows there: the swatch's color inside its bevel.
  EXPECT_EQ(PixelAt(form->Handle(), 1 + 2, 1 + 2), form->PanColView->Color());
}

// Every control of a container, at any depth, windows or not.
void AllControls(const ui::Container& container, std::vector<const ui::Control*>& out) {
  for (const ui::Control* c : container.Controls()) {
    out.push_back(c);
    if (auto* inner = dynamic_cast<const ui::Container*>(c)) AllControls(*inner, out);
  }
}

// What the window draws itself, listed in painting order with where each
// lies: the place where the window shows its windowless children to others
// (the mouse, a screen reader). Each control that the window draws is
// there once, where it is drawn, and none that another window draws.
TEST_F(MainWindowTest, TheFormListsTheChildrenItDraws) {
  const std::vector<ui::WindowlessChild> listed = form->WindowlessChildren();
  const auto at = [&](const ui::Control* c) {
    return std::find_if(listed.begin(), listed.end(),
                        [c](const ui::WindowlessChild& l) { return l.control == c; }) -
           listed.begin();
  };
  std::vector<const ui::Control*> all;
  AllControls(*form, all);
  size_t drawnByTheForm = 0;
  for (const ui::Control* c : all) {
    SCOPED_TRACE(c->Name);
    RECT drawn;
    const bool ours = c->DrawnIn(&drawn) == form->Handle();
    const auto i = at(c);
    ASSERT_EQ(i < static_cast<std::ptrdiff_t>(listed.size()), ours);
    if (!ours) continue;
    ++drawnByTheForm;
    const ui::WindowlessChild& l = listed[static_cast<size_t>(i)];
    EXPECT_TRUE(EqualRect(&drawn, &l.rect));
    // Painted after the container it lies in and after its earlier siblings.
    if (c->Parent() != form) {
      EXPECT_LT(at(c->Parent()), i);
    }
    const auto& siblings = c->Parent()->Controls();
    for (auto s = siblings.begin(); *s != c; ++s) {
      if (at(*s) < static_cast<std::ptrdiff_t>(listed.size())) {
        EXPECT_LT(at(*s), i) << (*s)->Name;
      }
    }
  }
  EXPECT_EQ(drawnByTheForm, listed.size());
  // Where the layout puts two of them (units are pixels at 120 dpi).
  const auto label4 = static_cast<size_t>(at(form->Label4)),
             lblhex = static_cast<size_t>(at(form->lblhex));
  ASSERT_LT(label4, listed.size());
  ASSERT_LT(lblhex, listed.size());
  EXPECT_EQ(listed[label4].rect.left, 2);             // inside two bevels
  EXPECT_EQ(listed[lblhex].rect.top, 105 + 88 + 30);  // in Panel3
  EXPECT_TRUE(form->Panel2->WindowlessChildren().size() == 8u) << "five marks, three swatches";
}

TEST_F(MainWindowTest, LayoutIsScaledFromTheDesignDensity) {
  RECT client;
  GetClientRect(form->Handle(), &client);
  const int dpi = form->Dpi();
  EXPECT_EQ(client.right, MulDiv(187, dpi, 120));
  EXPECT_EQ(client.bottom, MulDiv(492, dpi, 120));
  EXPECT_EQ(form->scrRed->Width(), MulDiv(141, dpi, 120));
  EXPECT_TRUE(GetWindowLongW(form->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  const LONG style = GetWindowLongW(form->Handle(), GWL_STYLE);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_THICKFRAME);
}

TEST_F(MainWindowTest, SyncScrollBarsLeavesTheRecordAsItWas) {
  const TColor colors[] = {RGB(1, 2, 3), RGB(255, 0, 128), RGB(0, 0, 0), 25182240u};
  for (TColor c : colors) {
    form->ApplyColor(c, TForm1::Refresh::SkipScrollBars);
    const TFarbe before = *form->Farbe;
    form->SyncScrollBars();
    EXPECT_EQ(form->Farbe->Color, before.Color);
    EXPECT_EQ(form->Farbe->RGBText, before.RGBText);
    EXPECT_FALSE(form->Updating);
    EXPECT_EQ(form->scrRed->Position(), before.RedByte);
    EXPECT_EQ(form->scrGreen->Position(), before.GreenByte);
    EXPECT_EQ(form->scrBlue->Position(), before.BlueByte);
  }
}

TEST_F(MainWindowTest, BannerInPickerModeShowsTheInverseColor) {
  struct {
    TColor color;
    TColor banner;
  } cases[] = {{RGB(208, 15, 53), RGB(47, 240, 202)},
               {RGB(128, 128, 128), RGB(255, 255, 255)},
               {RGB(127, 127, 127), RGB(128, 128, 128)},
               {RGB(0, 0, 0), RGB(255, 255, 255)}};
  form->PickerMode = true;
  for (const auto& c : cases) {
    Apply(c.color);
    EXPECT_TRUE(form->Label4->Visible());
    EXPECT_EQ(form->Label4->Font().color, c.banner) << std::hex << c.color;
  }
  form->PickerMode = false;
  form->SetControls();
  EXPECT_FALSE(form->Label4->Visible());
}

TEST_F(MainWindowTest, SetControlsKeepsWhatWasTypedInTheHexField) {
  SetWindowTextW(form->txtHEX->Handle(), L"abc");
  Apply(RGB(10, 20, 30));
  EXPECT_EQ(form->txtHEX->Text().bytes(), "abc");
  EXPECT_EQ(form->txtR->Text().bytes(), "10");
}

}  // namespace
}  // namespace gui

namespace gui {
namespace {

// The labels of the main window show all that their text draws, the
// access key's underline included, at every resolution: each is sized to its
// text, and its pixels are those of the text drawn on its own.
TEST(MainWindowLabels, ShowTheirWholeTextWithTheUnderlineAtEveryResolution) {
  for (int dpi : {96, 120, 144}) {
    SCOPED_TRACE(testing::Message() << dpi << " dpi");
    std::unique_ptr<TForm1, DestroyForm> form = MainFormAt(dpi);
    form->Show();
    Pump();
    for (ui::Label* label : {form->Label1, form->Label2, form->Label3, form->Label5}) {
      SCOPED_TRACE(label->Name);
      const std::wstring text = ui::Widen(label->Caption());
      ui::UniqueMemoryDc mem(CreateCompatibleDC(nullptr));
      RECT calc{0, 0, 0, 0};
      {
        ui::Selected font(mem.get(), label->FontHandle());
        DrawTextW(mem.get(), text.c_str(), -1, &calc, DT_CALCRECT | DT_SINGLELINE);
      }
      EXPECT_EQ(label->Width(), calc.right);
      EXPECT_EQ(label->Height(), calc.bottom);
      // The text alone, black on the face color, as the label should show it.
      ui::WindowDc screen(nullptr);
      ui::UniqueBitmap bmp(CreateCompatibleBitmap(screen.get(), calc.right, calc.bottom));
      ui::Selected bitmap(mem.get(), bmp.get());
      ui::UniqueBrush face(CreateSolidBrush(GetSysColor(COLOR_BTNFACE)));
      FillRect(mem.get(), &calc, face.get());
      ui::Selected font(mem.get(), label->FontHandle());
      SetBkMode(mem.get(), TRANSPARENT);
      SetTextColor(mem.get(), ui::ToColorRef(label->Font().color));
      DrawTextW(mem.get(), text.c_str(), -1, &calc, DT_LEFT | DT_SINGLELINE);
      HWND surface = SurfaceOf(*label);
      const POINT at = OriginOf(*label);
      PixelAt(surface, 0, 0);  // painted
      ui::WindowDc dc(surface);
      int differ = 0;
      for (int y = 0; y < calc.bottom + 2; ++y)
        for (int x = 0; x < calc.right; ++x) {
          const COLORREF want =
              y < calc.bottom ? GetPixel(mem.get(), x, y) : GetSysColor(COLOR_BTNFACE);
          // Where a field's window lies over the label, the field shows.
          const POINT p{at.x + x, at.y + y};
          if (ChildWindowFromPointEx(surface, p, CWP_SKIPINVISIBLE) != surface) continue;
          if ((GetPixel(dc.get(), p.x, p.y) & 0xFFFFFF) != (want & 0xFFFFFF)) ++differ;
        }
      EXPECT_EQ(differ, 0) << "pixels of the label that are not its text's";
    }
    Form1 = nullptr;
  }
}

}  // namespace
}  // namespace gui

namespace gui {
namespace {

// Sets one system color for the test's span, as a switch to high contrast
// does (the system tells every top-level window), and puts it back.
struct SystemColorSet {
  SystemColorSet(int index, COLORREF color) : index_(index), saved_(GetSysColor(index)) {
    SetSysColors(1, &index_, &color);
  }
  ~SystemColorSet() { SetSysColors(1, &index_, &saved_); }
  int index_;
  COLORREF saved_;
};

class SystemColorsTest : public MainWindowTest {};

TEST_F(SystemColorsTest, AChangeOfTheSystemColorsRepaintsInTheNewOnesAtOnce) {
  // The face color behind the fields' labels (a panel with a window) and
  // behind the gray marks, and the fields' own background.
  const POINT inConvert{2, 2}, inPanel2{2, 2};
  ASSERT_EQ(PixelAt(form->panConvert->Handle(), inConvert.x, inConvert.y),
            GetSysColor(COLOR_BTNFACE) & 0xFFFFFF);
  const COLORREF face = RGB(10, 120, 30);
  {
    SystemColorSet set(COLOR_BTNFACE, face);
    Pump();
    EXPECT_EQ(PixelAt(form->panConvert->Handle(), inConvert.x, inConvert.y), face);
    EXPECT_EQ(PixelAt(form->Panel2->Handle(), inPanel2.x, inPanel2.y), face);
    EXPECT_EQ(PixelAt(form->txtR->Handle(), 3, 3), face) << "the field's background";
  }
  Pump();
  EXPECT_EQ(PixelAt(form->panConvert->Handle(), inConvert.x, inConvert.y),
            GetSysColor(COLOR_BTNFACE) & 0xFFFFFF);
}

}  // namespace
}  // namespace gui

namespace gui {
namespace {

// The main window at each resolution: its client area is the layout's, and
// its frame the one the system gives a window of its own resolution.
TEST(MainWindowFrame, IsTheSystemsFrameForTheWindowsOwnResolution) {
  using AdjustFn = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
  using DpiFn = UINT(WINAPI*)(HWND);
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  const auto adjust = reinterpret_cast<AdjustFn>(
      reinterpret_cast<void (*)()>(GetProcAddress(user32, "AdjustWindowRectExForDpi")));
  const auto dpiOf = reinterpret_cast<DpiFn>(
      reinterpret_cast<void (*)()>(GetProcAddress(user32, "GetDpiForWindow")));
  if (!adjust || !dpiOf) GTEST_SKIP() << "the system has no resolution per window";
  for (int dpi : {96, 120, 144}) {
    SCOPED_TRACE(testing::Message() << dpi << " dpi");
    std::unique_ptr<TForm1, DestroyForm> form = MainFormAt(dpi);
    EXPECT_EQ(form->Dpi(), dpi);
    RECT client, outer;
    GetClientRect(form->Handle(), &client);
    GetWindowRect(form->Handle(), &outer);
    EXPECT_EQ(client.right, MulDiv(187, dpi, 120));
    EXPECT_EQ(client.bottom, MulDiv(492, dpi, 120));
    RECT want{0, 0, client.right, client.bottom};
    ASSERT_TRUE(adjust(&want, static_cast<DWORD>(GetWindowLongW(form->Handle(), GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongW(form->Handle(), GWL_EXSTYLE)),
                       dpiOf(form->Handle())));
    EXPECT_EQ(outer.right - outer.left, want.right - want.left);
    EXPECT_EQ(outer.bottom - outer.top, want.bottom - want.top);
    Form1 = nullptr;
  }
}

}  // namespace
}  // namespace gui

namespace gui {
namespace {

// A frame that takes more than the system computes for the window's
// resolution, as Wine's does after the resolution changed within a session:
// every top-level window made while it lives gets extra rows of caption,
// and a smallest size wider than the window.
class ThickerFrame {
 public:
  static constexpr int kExtra = 6;
  static constexpr int kWide = 400;
  ThickerFrame() : hook_(SetWindowsHookExW(WH_CBT, &OnCbt, nullptr, GetCurrentThreadId())) {}
  ~ThickerFrame() { UnhookWindowsHookEx(hook_); }
  ThickerFrame(const ThickerFrame&) = delete;
  ThickerFrame& operator=(const ThickerFrame&) = delete;

 private:
  static LRESULT CALLBACK OnCbt(int code, WPARAM wp, LPARAM lp) {
    if (code == HCBT_CREATEWND) {
      const HWND w = reinterpret_cast<HWND>(wp);
      const auto* create = reinterpret_cast<const CBT_CREATEWNDW*>(lp)->lpcs;
      if (!(create->style & WS_CHILD) && (create->style & WS_CAPTION) == WS_CAPTION)
        SetPropW(w, kOld,
                 reinterpret_cast<HANDLE>(
                     SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Thicker))));
    }
    return CallNextHookEx(nullptr, code, wp, lp);
  }
  static LRESULT CALLBACK Thicker(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    const auto old = reinterpret_cast<WNDPROC>(GetPropW(w, kOld));
    // The smallest window of such a frame is wider than the window.
    if (msg == WM_GETMINMAXINFO) reinterpret_cast<MINMAXINFO*>(lp)->ptMinTrackSize.x = kWide;
    const LRESULT result = CallWindowProcW(old, w, msg, wp, lp);
    if (msg == WM_NCCALCSIZE) reinterpret_cast<RECT*>(lp)->top += kExtra;
    if (msg == WM_NCDESTROY) RemovePropW(w, kOld);
    return result;
  }
  static constexpr const wchar_t* kOld = L"ThickerFrame.old";
  HHOOK hook_;
};

// Whatever the frame took, the main window's client area is the layout's,
// at each resolution.
TEST(MainWindowFrame, HoldsTheLayoutsClientAreaInAFrameThickerThanComputed) {
  for (int dpi : {96, 120, 144}) {
    SCOPED_TRACE(testing::Message() << dpi << " dpi");
    std::unique_ptr<TForm1, DestroyForm> form;
    {
      ThickerFrame thicker;
      form = MainFormAt(dpi);
    }
    RECT client;
    GetClientRect(form->Handle(), &client);
    EXPECT_EQ(client.right, MulDiv(187, dpi, 120));
    EXPECT_EQ(client.bottom, MulDiv(492, dpi, 120));
    Form1 = nullptr;
  }
}

}  // namespace
}  // namespace gui
