// Text at every resolution from 96 to 240 dpi, in every window: each font's
// characters are within a pixel of the height its layout asks for, scaled;
// its texts grow with the resolution as the height does (a raster face
// scaled up by the system doubles the advance, not the glyph); every label's
// text fits its box, with the POV notation on two lines and "> > >" on three;
// the color lists' rows hold their text.
#include <windows.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "About/About.h"
#include "ColorTable/ColorTableForm.h"
#include "GuiTest.h"
#include "Main/MainForm.h"
#include "core/Alignment.h"
#include "ui/Label.h"
#include "ui/Screen.h"

namespace gui {
namespace {

const int kDpis[] = {96, 120, 144, 168, 192, 240};
// Long enough that a pixel's rounding per letter does not count.
const wchar_t kSample[] = L"RGB(208, 15, 53) Color Picker Mode > > >";

struct Metrics {
  int charHeight = 0, cellHeight = 0;
};

Metrics MetricsOf(HFONT font) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  SelectObject(dc, old);
  DeleteDC(dc);
  return {static_cast<int>(tm.tmHeight - tm.tmInternalLeading), static_cast<int>(tm.tmHeight)};
}

// The box the system's DrawText puts text into, at most width wide.
RECT TextBox(HFONT font, const std::wstring& text, int width, UINT format) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  RECT r{0, 0, width, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, format | DT_CALCRECT);
  SelectObject(dc, old);
  DeleteDC(dc);
  return r;
}

// Where the ink of text drawn as DrawText draws it into a box width wide
// (from 0, 0) lies: its bounding rectangle, which may reach out of the box.
RECT InkBox(HFONT font, const std::wstring& text, int width, UINT format) {
  const int w = width * 2 + 200, h = 400;
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  HGDIOBJ oldFont = SelectObject(dc, font);
  RECT all{0, 0, w, h};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  // Drawn 100 pixels in, so that ink left of or above the box shows too.
  RECT r{100, 100, 100 + width, h};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, format | DT_NOCLIP);
  GdiFlush();
  RECT ink{w, h, -1, -1};
  const auto* px = static_cast<const DWORD*>(bits);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if ((px[y * w + x] & 0xFFFFFF) != 0xFFFFFF) {
        ink.left = std::min<LONG>(ink.left, x - 100);
        ink.top = std::min<LONG>(ink.top, y - 100);
        ink.right = std::max<LONG>(ink.right, x + 1 - 100);
        ink.bottom = std::max<LONG>(ink.bottom, y + 1 - 100);
      }
  SelectObject(dc, oldFont);
  SelectObject(dc, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return ink;
}

void Walk(ui::Container& parent, const std::function<void(ui::Control&)>& visit) {
  for (ui::Control* c : parent.Controls()) {
    visit(*c);
    if (auto* inner = dynamic_cast<ui::Container*>(c)) Walk(*inner, visit);
  }
}

using FormPtr = std::unique_ptr<ui::Form, DestroyForm>;

class TextAtEveryDpiTest : public GuiTest {
 protected:
  void TearDown() override {
    table.reset();
    about.reset();
    if (main) {
      main.reset();
      Form1 = nullptr;
    }
    Pump();
    GuiTest::TearDown();
  }
  // The three windows as the layouts make them at dpi.
  void MakeAt(int dpi) {
    table.reset();
    about.reset();
    main.reset();
    const LayoutAtDpi at(dpi);
    auto* made = new TForm1();
    main.reset(made);
    Form1 = made;
    made->Show();  // shows the start color's notations
    Pump();
    table.reset(new TfrmColTable(*made, TColorTableLists{}));
    about.reset(new TForm2());
  }
  TForm1& Main() { return static_cast<TForm1&>(*main); }
  TfrmColTable& Table() { return static_cast<TfrmColTable&>(*table); }
  // Every control of the three windows, with the window's name.
  void EachControl(const std::function<void(const std::string&, ui::Control&)>& visit) {
    for (ui::Form* form : {main.get(), table.get(), about.get()})
      Walk(*form, [&](ui::Control& c) { visit(form->Name, c); });
  }

  FormPtr main, table, about;
};

TEST_F(TextAtEveryDpiTest, EveryFontIsAsHighAsAskedAndItsTextsGrowWithIt) {
  // The sample's width in each control's font at the layout's resolution,
  // to scale from.
  std::map<std::string, int> widthAt120;
  MakeAt(120);
  EachControl([&](const std::string& form, ui::Control& c) {
    widthAt120[form + "." + c.Name] = TextBox(c.FontHandle(), kSample, 10000, DT_SINGLELINE).right;
  });
  for (int dpi : kDpis) {
    SCOPED_TRACE(dpi);
    MakeAt(dpi);
    EachControl([&](const std::string& form, ui::Control& c) {
      const std::string name = form + "." + c.Name;
      const int asked = ui::ScaleUnits(c.Font().height, dpi);
      const Metrics got = MetricsOf(c.FontHandle());
      EXPECT_NEAR(got.charHeight, asked, 1)
          << name << " (" << c.Font().name << ", " << c.Font().height << " units)";
      const double want = widthAt120.at(name) * dpi / 120.0;
      const int width = TextBox(c.FontHandle(), kSample, 10000, DT_SINGLELINE).right;
      EXPECT_NEAR(width, want, want * 0.15)
          << name << "'s font draws the sample " << width << " px wide";
    });
  }
}

TEST_F(TextAtEveryDpiTest, EveryLabelsTextFitsItsBox) {
  for (int dpi : kDpis) {
    SCOPED_TRACE(dpi);
    MakeAt(dpi);
    std::map<std::string, int> lines;
    EachControl([&](const std::string& form, ui::Control& c) {
      auto* label = dynamic_cast<ui::Label*>(&c);
      if (!label || label->Caption().empty()) return;
      const std::string name = form + "." + c.Name;
      UINT format = label->WordWrap ? DT_WORDBREAK : DT_SINGLELINE;
      if (!label->ShowAccelChar) format |= DT_NOPREFIX;
      if (label->Alignment == ui::HAlign::Right) format |= DT_RIGHT;
      if (label->Alignment == ui::HAlign::Center) format |= DT_CENTER;
      const std::wstring caption = ui::Widen(label->Caption());
      const RECT box = TextBox(c.FontHandle(), caption, c.Width(), format);
      // Lines of text are laid out from the top; vertical centering moves
      // them as a whole, so what must fit is their height.
      const RECT ink = InkBox(c.FontHandle(), caption, c.Width(), format);
      EXPECT_TRUE(ink.left >= 0 && ink.right <= c.Width() && ink.top >= 0 &&
                  ink.bottom <= c.Height())
          << name << "'s text has ink from " << ink.left << "," << ink.top << " to " << ink.right
          << "," << ink.bottom << " in a box of " << c.Width() << " by " << c.Height();
      lines[name] = box.bottom / MetricsOf(c.FontHandle()).cellHeight;
    });
    EXPECT_EQ(lines["TForm1.Label4"], 1) << "the banner";
    EXPECT_EQ(lines["TfrmColTable.Label1"], 3) << "> > >";
    // The POV notation as the start color shows it.
    TLabelButton& pov = *Main().lblPov;
    const RECT box =
        TextBox(pov.FontHandle(), L"rgb <0.81569, 0.05882, 0.20784>", pov.Width(), DT_WORDBREAK);
    EXPECT_EQ(box.bottom / MetricsOf(pov.FontHandle()).cellHeight, 2) << "the POV notation";
    EXPECT_LE(box.bottom, pov.Height());
  }
}

TEST_F(TextAtEveryDpiTest, ListRowsKeepTheirPixelsUntilTheTextNeedsMore) {
  for (int dpi : kDpis) {
    SCOPED_TRACE(dpi);
    MakeAt(dpi);
    for (TColorListBox* list : {Table().lstMyColors, Table().lstHTMLColors}) {
      SCOPED_TRACE(list->Name);
      const int cell = MetricsOf(list->FontHandle()).cellHeight;
      const int row = static_cast<int>(SendMessageW(list->Handle(), LB_GETITEMHEIGHT, 0, 0));
      EXPECT_EQ(row, cell <= 30 ? 30 : cell) << "text cells " << cell << " px high";
      if (dpi <= 192) {
        EXPECT_EQ(row, 30) << "the layout's rows hold the text up to 192 dpi";
      }
    }
  }
}

}  // namespace
}  // namespace gui
