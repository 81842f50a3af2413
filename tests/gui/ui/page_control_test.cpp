// The page control in a small form of its own: its tabs, the page in front
// and the switch a tab click makes.
#include <windows.h>

#include <commctrl.h>

#include <memory>

#include "GuiTest.h"
#include "ui/Form.h"
#include "ui/PageControl.h"

namespace gui {
namespace {

// ActivePage names First before that sheet is declared, so the name refers forward to a component
// the text has not reached yet. TabHeight, HotTrack and MultiLine are each checked below on the
// real window.
const char* const kLayout =
    "Form TPages\n"
    "  Caption = \"Pages\"\n"
    "  ClientBounds = 300, 200, 240, 300\n"
    "  PageControl Pages\n"
    "    Align = client\n"
    "    TabHeight = 16\n"
    "    HotTrack = true\n"
    "    MultiLine = true\n"
    "    ActivePage = First\n"
    "    TabSheet First\n"
    "      Caption = \"First page\"\n"
    "    TabSheet Second\n"
    "      Caption = \"Second page\"\n";

class TPages : public ui::Form {
 public:
  // The Field calls come before CreateFromText and use the names in kLayout; the tests reach the
  // controls only through these pointers.
  TPages() : ui::Form("TEST") {
    Field("Pages", Pages);
    Field("First", First);
    Field("Second", Second);
    CreateFromText(kLayout);
  }
  ui::PageControl* Pages = nullptr;
  ui::TabSheet *First = nullptr, *Second = nullptr;
};

class PageControlTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    form = std::make_unique<TPages>();
    form->Show();
    Pump();
  }
  void TearDown() override {
    form->Destroy();
    form.reset();
    Pump();
    GuiTest::TearDown();
  }
  std::unique_ptr<TPages> form;
};

TEST_F(PageControlTest, TheFirstPageIsInFrontAndATabClickSwitches) {
  ui::PageControl& pages = *form->Pages;
  EXPECT_EQ(pages.PageCount(), 2);
  EXPECT_EQ(pages.ActivePage(), form->First);
  EXPECT_TRUE(IsWindowVisible(form->First->Handle()));
  EXPECT_FALSE(IsWindowVisible(form->Second->Handle()));
  const LONG style = GetWindowLongW(pages.Handle(), GWL_STYLE);
  EXPECT_TRUE(style & TCS_HOTTRACK);
  EXPECT_TRUE(style & TCS_MULTILINE);

  // Room for 31 characters and the terminator; "Second page" needs 12 in all.
  wchar_t text[32] = {};
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = text;
  item.cchTextMax = 32;
  SendMessageW(pages.Handle(), TCM_GETITEMW, 1, reinterpret_cast<LPARAM>(&item));
  EXPECT_STREQ(text, L"Second page");

  RECT tab{};
  SendMessageW(pages.Handle(), TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&tab));
  // The layout's 16 is unscaled, while the tab's rectangle is in pixels, hence Scale.
  EXPECT_EQ(tab.bottom - tab.top, pages.Scale(16));
  // The page fills the display area below the tabs.
  RECT sheet;
  GetWindowRect(form->First->Handle(), &sheet);
  // GetWindowRect answers in screen coordinates and AlignRect is compared in the control's own.
  // The RECT is mapped as two points, its top left and bottom right corners.
  MapWindowPoints(nullptr, pages.Handle(), reinterpret_cast<POINT*>(&sheet), 2);
  RECT display = pages.AlignRect();
  EXPECT_EQ(sheet.top, display.top);
  EXPECT_EQ(sheet.bottom, display.bottom);
  EXPECT_GE(sheet.top, tab.bottom);

  // The middle of the second tab, from the rectangle read above in client coordinates.
  ClickAt(pages.Handle(), (tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
  EXPECT_EQ(pages.ActivePage(), form->Second);
  EXPECT_EQ(pages.ActivePageIndex(), 1);
  EXPECT_TRUE(IsWindowVisible(form->Second->Handle()));
  EXPECT_FALSE(IsWindowVisible(form->First->Handle()));

  // A switch made by code has to move the native control's selection as well as the visible sheet.
  pages.SetActivePage(form->First);
  EXPECT_EQ(SendMessageW(pages.Handle(), TCM_GETCURSEL, 0, 0), 0);
  EXPECT_TRUE(IsWindowVisible(form->First->Handle()));
  EXPECT_FALSE(IsWindowVisible(form->Second->Handle()));
}

}  // namespace
}  // namespace gui
