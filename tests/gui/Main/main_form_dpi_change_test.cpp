// WM_DPICHANGED, as the system sends it when the main window moves to a
// monitor of another resolution: the form is laid out again exactly as a
// form made at that resolution, and takes the suggested window rectangle.
#include <sstream>

#include "MainFixture.h"
#include "ui/Screen.h"

namespace gui {
namespace {

// What a person sees of one control: its place in the parent (as the form
// keeps it and, for a window, as the window really is), its font's height
// and, for a shape, its outline's width.
struct Look {
  RECT bounds{}, window{};
  LONG fontHeight = 0;
  int penWidth = 0;
};

bool operator==(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

std::string Describe(const Look& l) {
  std::ostringstream out;
  out << "bounds " << l.bounds.left << "," << l.bounds.top << "-" << l.bounds.right << ","
      << l.bounds.bottom << " window " << l.window.left << "," << l.window.top << "-"
      << l.window.right << "," << l.window.bottom << " font " << l.fontHeight << " pen "
      << l.penWidth;
  return out.str();
}

LONG FontHeight(HFONT font) {
  LOGFONTW lf{};
  if (!font || !GetObjectW(font, sizeof lf, &lf)) return 0;
  return lf.lfHeight;
}

void Collect(ui::WinControl& parent, std::map<std::string, Look>& out) {
  for (ui::Control* c : parent.Controls()) {
    Look& look = out[c->Name];
    look.bounds = c->BoundsRect();
    auto* w = dynamic_cast<ui::WinControl*>(c);
    if (w && w->Handle()) {
      GetWindowRect(w->Handle(), &look.window);
      MapWindowPoints(nullptr, SurfaceOf(parent), reinterpret_cast<POINT*>(&look.window), 2);
      look.fontHeight =
          FontHeight(reinterpret_cast<HFONT>(SendMessageW(w->Handle(), WM_GETFONT, 0, 0)));
    } else {
      // Drawn by the window it lies in: its place is its bounds.
      look.fontHeight = FontHeight(c->FontHandle());
    }
    if (w) Collect(*w, out);
    if (auto* shape = dynamic_cast<ui::Shape*>(c)) look.penWidth = shape->PenWidthPx();
  }
}

std::map<std::string, Look> LookOf(ui::Form& form) {
  std::map<std::string, Look> looks;
  Collect(form, looks);
  return looks;
}

void ExpectSameLook(const std::map<std::string, Look>& got, const std::map<std::string, Look>& want,
                    const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (const auto& [name, w] : want) {
    const Look& g = got.at(name);
    const bool same = g.bounds == w.bounds && g.window == w.window &&
                      g.fontHeight == w.fontHeight && g.penWidth == w.penWidth;
    EXPECT_TRUE(same) << what << ": " << name << " has " << Describe(g) << ", expected "
                      << Describe(w);
  }
}

class MainDpiChangeTest : public MainWindowTest {
 protected:
  // The main window as the layout makes it at dpi.
  static std::unique_ptr<TForm1> MadeAt(int dpi) {
    const LayoutAtDpi at(dpi);
    return std::make_unique<TForm1>();
  }
  static int px(int units) { return MulDiv(units, 144, 120); }
  // A place from the layout's bounds: each edge scaled on its own.
  static RECT Edges(int left, int top, int width, int height) {
    return {px(left), px(top), px(left + width), px(top + height)};
  }
  // The height an aligned child takes: that between its scaled edges.
  static int Height(int top, int height) { return px(top + height) - px(top); }
  // Places worked out from the layout's numbers (units of 1/120 inch) alone,
  // in the client area the window has.
  void ExpectLayoutAt144() {
    RECT client;
    GetClientRect(form->Handle(), &client);
    const int width = client.right, height = client.bottom;
    const int top1 = Height(0, 105), top2 = top1 + Height(105, 88);
    struct {
      ui::Control* control;
      RECT bounds;  // in the parent's client area
    } cases[] = {
        {form->Panel1, {0, 0, width, top1}},  // aligned to the top, one after another
        {form->Panel2, {0, top1, width, top2}},
        {form->Panel3, {0, top2, width, top2 + Height(193, 124)}},
        {form->panConvert, {0, height - Height(399, 93), width, height}},  // to the bottom
        {form->scrRed, Edges(6, 18, 141, 13)},
        {form->panRed, Edges(154, 18, 25, 15)},
        {form->lblhex, Edges(8, 30, 169, 16)},
        {form->txtHEX, Edges(132, 13, 50, 24)},
        {form->btnAbout, Edges(3, 381, 181, 22)},
    };
    for (const auto& c : cases) {
      EXPECT_TRUE(c.control->BoundsRect() == c.bounds)
          << c.control->Name << ": " << Describe({c.control->BoundsRect(), {}, 0, 0});
      auto* w = dynamic_cast<ui::WinControl*>(c.control);
      if (!w || !w->Handle()) continue;
      RECT real;
      GetWindowRect(w->Handle(), &real);
      MapWindowPoints(nullptr, GetParent(w->Handle()), reinterpret_cast<POINT*>(&real), 2);
      EXPECT_TRUE(real == c.bounds) << c.control->Name << "'s window";
    }
    EXPECT_EQ(FontHeight(form->lblhex->FontHandle()), -16);  // 13 units
    EXPECT_EQ(
        FontHeight(reinterpret_cast<HFONT>(SendMessageW(form->txtHEX->Handle(), WM_GETFONT, 0, 0))),
        -18);  // 15 units
    EXPECT_EQ(form->Shape4->PenWidthPx(), 2);
  }
  void SendDpiChanged(int dpi, const RECT& suggested) {
    RECT copy = suggested;
    SendMessageW(form->Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&copy));
    Pump();
  }
};

TEST_F(MainDpiChangeTest, From120To144AndBack) {
  ASSERT_EQ(form->Dpi(), 120) << "the GUI tests run at the layout's resolution";
  const auto at120 = LookOf(*form);
  const RECT window120 = form->WindowRect();

  auto reference = MadeAt(144);
  ASSERT_EQ(reference->Dpi(), 144);
  const auto at144 = LookOf(*reference);
  // The system suggests the size a window of that resolution needs, placed
  // where the window moves to.
  RECT suggested = reference->WindowRect();
  OffsetRect(&suggested, window120.left + 40 - suggested.left, window120.top + 30 - suggested.top);
  reference->Destroy();
  reference.reset();

  SendDpiChanged(144, suggested);
  EXPECT_EQ(form->Dpi(), 144);
  EXPECT_TRUE(form->WindowRect() == suggested) << "the suggested rectangle was not taken";
  ExpectSameLook(LookOf(*form), at144, "at 144 dpi");
  RECT client;
  GetClientRect(form->Handle(), &client);
  EXPECT_EQ(client.right, px(187));
  EXPECT_EQ(client.bottom, px(492));
  ExpectLayoutAt144();

  SendDpiChanged(120, window120);
  EXPECT_EQ(form->Dpi(), 120);
  EXPECT_TRUE(form->WindowRect() == window120);
  ExpectSameLook(LookOf(*form), at120, "back at 120 dpi");
}

// The system may suggest the rectangle the window already has (a window
// made for the other resolution before): the controls are laid out anew all
// the same, though the window's size did not change.
TEST_F(MainDpiChangeTest, AnUnchangedRectangleStillLaysTheFormOutAgain) {
  const RECT window = form->WindowRect();
  SendDpiChanged(144, window);
  EXPECT_EQ(form->Dpi(), 144);
  EXPECT_TRUE(form->WindowRect() == window);
  ExpectLayoutAt144();
}

// Before WM_DPICHANGED the system asks the window's size at the new
// resolution; the answer is the layout's client area in the system's frame
// for that resolution, not the window scaled in a line (its frame does not).
TEST_F(MainDpiChangeTest, TheSizeForANewResolutionHoldsTheLayoutsClientArea) {
  using AdjustFn = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
  const auto adjust = reinterpret_cast<AdjustFn>(reinterpret_cast<void (*)()>(
      GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
  if (!adjust) GTEST_SKIP() << "the system has no frame per resolution";
  for (int dpi : {96, 144, 192, 240}) {
    SCOPED_TRACE(testing::Message() << dpi << " dpi");
    SIZE size{};
    ASSERT_TRUE(SendMessageW(form->Handle(), WM_GETDPISCALEDSIZE, static_cast<WPARAM>(dpi),
                             reinterpret_cast<LPARAM>(&size)));
    RECT want{0, 0, MulDiv(187, dpi, 120), MulDiv(492, dpi, 120)};
    ASSERT_TRUE(adjust(&want, static_cast<DWORD>(GetWindowLongW(form->Handle(), GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongW(form->Handle(), GWL_EXSTYLE)),
                       static_cast<UINT>(dpi)));
    EXPECT_EQ(size.cx, want.right - want.left);
    EXPECT_EQ(size.cy, want.bottom - want.top);
  }
  EXPECT_EQ(form->Dpi(), 120) << "asking changes nothing";
}

}  // namespace
}  // namespace gui
