// The list box and the page control that the color table is built from,
// in a small form of their own.
#include <windows.h>

#include <memory>

#include "GuiTest.h"
#include "ui/Form.h"
#include "ui/ListBox.h"
#include "ui/PageControl.h"

namespace gui {
namespace {

// Names in this text must match the strings TWidgets passes to Field and Handler. List is drawn by
// a handler in rows of 30, which the drawing test counts on: its rows start at 0, 30 and 60.
const char* const kLayout =
    "Form TWidgets\n"
    "  Caption = \"Widgets\"\n"
    "  ClientBounds = 300, 200, 240, 300\n"
    "  PageControl Pages\n"
    "    Align = client\n"
    "    TabHeight = 16\n"
    "    HotTrack = true\n"
    "    MultiLine = true\n"
    "    ActivePage = First\n"
    "    TabSheet First\n"
    "      Caption = \"First page\"\n"
    "      ListBox List\n"
    "        Align = client\n"
    "        ItemHeight = 30\n"
    "        ExtendedSelect = true\n"
    "        OnDrawItem = DrawItem\n"
    "        OnDblClick = DblClick\n"
    "    TabSheet Second\n"
    "      Caption = \"Second page\"\n"
    "      ListBox Plain\n"
    "        Align = client\n";

// Counts how many of its kind are alive.
struct Tracked {
  // One counter for the whole program, so a test must bring it back to 0. The implicit copy
  // constructor would not raise it although the destructor lowers it, so objects are only made in
  // place with make_unique.
  static int alive;
  Tracked() { ++alive; }
  ~Tracked() { --alive; }
};
int Tracked::alive = 0;

class TWidgets : public ui::Form {
 public:
  // Fields and handlers are registered first, because the layout text refers to them by name when
  // CreateFromText reads it.
  TWidgets() : ui::Form("TEST") {
    Field("Pages", Pages);
    Field("First", First);
    Field("Second", Second);
    Field("List", List);
    Field("Plain", Plain);
    Handler("DrawItem", &TWidgets::DrawItem);
    Handler("DblClick", &TWidgets::DblClick);
    CreateFromText(kLayout);
  }
  ui::PageControl* Pages = nullptr;
  ui::TabSheet *First = nullptr, *Second = nullptr;
  ui::ListBox *List = nullptr, *Plain = nullptr;

  // One call of the draw handler, with the canvas colors as the list box had set them beforehand.
  struct Drawn {
    int index;
    RECT rect;
    unsigned state;
    TColor brush, font;
  };
  std::vector<Drawn> drawn;
  int doubleClicks = 0;

  // The cast holds because the layout binds this handler to a list box only. The colors are noted
  // before anything is painted, and the fill draws no text, so a pixel inside a row shows the
  // plain brush color.
  void DrawItem(ui::Component& sender, int index, const RECT& rect, unsigned state) {
    auto& list = static_cast<ui::ListBox&>(sender);
    drawn.push_back({index, rect, state, list.Canvas().BrushColor(), list.Canvas().FontColor()});
    list.Canvas().FillRect(rect);
  }
  void DblClick(ui::Component&) { ++doubleClicks; }
};

class WidgetsTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    form = std::make_unique<TWidgets>();
    form->Show();
    Pump();
  }
  // This uses form without a null check, so a test that frees the form itself has to put another
  // in its place.
  void TearDown() override {
    form->Destroy();
    form.reset();
    Pump();
    GuiTest::TearDown();
  }
  // Numbering starts at 0 on each call, so a second call repeats the earlier texts.
  void Fill(ui::ListBox& list, int count) {
    for (int i = 0; i < count; ++i) list.AddItem(ui::AnsiText("item " + std::to_string(i)));
  }
  // In the list's client coordinates: row 1 of height 30 spans 30 to 60, so its middle is at y =
  // 45.
  POINT ItemCenter(const ui::ListBox& list, int index) {
    RECT r = list.ItemRect(index);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  void ClickItem(ui::ListBox& list, int index, WPARAM keys = 0) {
    POINT p = ItemCenter(list, index);
    ClickAt(list.Handle(), p.x, p.y, keys);
  }
  std::unique_ptr<TWidgets> form;
};

TEST_F(WidgetsTest, ItemsOwnTheirObjects) {
  ui::ListBox& list = *form->List;
  // Rows 0 to 2 hold tracked objects, row 3 an int and row 4 no object.
  for (int i = 0; i < 3; ++i) list.AddItem(ui::AnsiText("tracked"), std::make_unique<Tracked>());
  list.AddItem(ui::AnsiText("number"), std::make_unique<int>(7));
  list.AddItem(ui::AnsiText("none"));
  EXPECT_EQ(Tracked::alive, 3);
  EXPECT_EQ(list.Count(), 5);
  EXPECT_EQ(SendMessageW(list.Handle(), LB_GETCOUNT, 0, 0), 5);
  ASSERT_NE(list.ObjectAs<int>(3), nullptr);
  EXPECT_EQ(*list.ObjectAs<int>(3), 7);
  EXPECT_EQ(list.ObjectAs<Tracked>(3), nullptr);  // another type
  EXPECT_EQ(list.ObjectAs<int>(4), nullptr);
  // With five items, 5 is the first index past the end.
  EXPECT_THROW(list.ItemText(5), std::out_of_range);

  list.DeleteItem(1);
  EXPECT_EQ(Tracked::alive, 2);
  EXPECT_EQ(SendMessageW(list.Handle(), LB_GETCOUNT, 0, 0), 4);
  // Deleting row 1 moved the int from row 3 to row 2, so this renames the item that owns it.
  list.SetItemText(2, ui::AnsiText("renamed"));
  EXPECT_EQ(list.ItemText(2).bytes(), "renamed");
  EXPECT_NE(list.ObjectAs<int>(2), nullptr);  // the object stays with its item
  list.Clear();
  EXPECT_EQ(Tracked::alive, 0);
  EXPECT_EQ(SendMessageW(list.Handle(), LB_GETCOUNT, 0, 0), 0);

  // The window's end frees what is left.
  list.AddItem(ui::AnsiText("tracked"), std::make_unique<Tracked>());
  form->Destroy();
  form.reset();
  EXPECT_EQ(Tracked::alive, 0);
  // TearDown needs a form to destroy.
  form = std::make_unique<TWidgets>();
}

TEST_F(WidgetsTest, ItemsAddedWhileFillingAreDrawnOnlyAtTheEnd) {
  ui::ListBox& list = *form->List;
  // Drops what was drawn when the form was first shown.
  form->drawn.clear();
  {
    ui::ListBox::Filling filling(list);
    {
      ui::ListBox::Filling inner(list);  // nested: only the outer end counts
      Fill(list, 4);
    }
    Fill(list, 1);
    // Even an explicit request to repaint must draw nothing while the outer guard lives, though
    // the inner one has already ended.
    InvalidateRect(list.Handle(), nullptr, TRUE);
    Pump();
    EXPECT_TRUE(form->drawn.empty());
  }
  Pump();
  // Exactly five: each item is drawn once, not once per addition.
  ASSERT_EQ(form->drawn.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(form->drawn[static_cast<size_t>(i)].index, i);
  EXPECT_TRUE(IsWindowVisible(list.Handle()));
}

TEST_F(WidgetsTest, ClicksMakeAnExtendedSelection) {
  ui::ListBox& list = *form->List;
  Fill(list, 6);
  // A filled list has its focus on the first row but selects nothing.
  EXPECT_EQ(list.FocusedIndex(), 0);
  EXPECT_EQ(list.SelCount(), 0);
  struct {
    const char* what;
    int item;
    WPARAM keys;
    // Each step starts from the selection the one before left. The ctrl-click on 1 deselects it
    // but still makes it the anchor, so the shift-click on 5 selects 1 to 5.
    std::vector<int> selected;
  } steps[] = {{"click", 1, 0, {1}},
               {"ctrl-click adds", 3, MK_CONTROL, {1, 3}},
               {"ctrl-click removes", 1, MK_CONTROL, {3}},
               {"shift-click selects a range", 5, MK_SHIFT, {1, 2, 3, 4, 5}},
               {"click selects one again", 2, 0, {2}}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    ClickItem(list, s.item, s.keys);
    std::vector<int> selected;
    for (int i = 0; i < list.Count(); ++i)
      if (list.Selected(i)) selected.push_back(i);
    EXPECT_EQ(selected, s.selected);
    EXPECT_EQ(list.SelCount(), static_cast<int>(s.selected.size()));
    EXPECT_EQ(list.FocusedIndex(), s.item);
  }
}

TEST_F(WidgetsTest, DrawItemGetsIndexRectStateAndAPreparedCanvas) {
  ui::ListBox& list = *form->List;
  Fill(list, 3);
  // Selection and focus are put on different rows so that their state bits can be told apart.
  list.SetSelected(1, true);
  list.SetFocus();
  list.SetFocusedIndex(2);
  form->drawn.clear();
  RedrawWindow(list.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  Pump();
  ASSERT_GE(form->drawn.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const TWidgets::Drawn* d = nullptr;
    // A row may be drawn more than once; the last drawing counts.
    for (const auto& x : form->drawn)
      if (x.index == i) d = &x;
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->rect.top, 30 * i);
    EXPECT_EQ(d->rect.bottom - d->rect.top, 30);
    EXPECT_EQ((d->state & ui::odSelected) != 0, i == 1);
    EXPECT_EQ((d->state & ui::odFocused) != 0, i == 2);
    EXPECT_EQ(d->brush, i == 1 ? ui::clHighlight : ui::clWindow);
    EXPECT_EQ(d->font, i == 1 ? ui::clHighlightText : ui::clWindowText);
  }
  // The list box draws the focus rectangle itself, over what the handler drew.
  const RECT r = list.ItemRect(2);
  const TColor window = GetSysColor(COLOR_WINDOW);
  int changed = 0;
  // A focus rectangle is dotted, so some of these six edge pixels may keep the window color; one
  // changed pixel is enough.
  for (int x = r.left; x < r.left + 6; ++x)
    if (PixelAt(list.Handle(), x, r.top) != window) ++changed;
  EXPECT_GT(changed, 0);
  EXPECT_EQ(PixelAt(list.Handle(), r.left + 10, r.top + 10), window);
}

TEST_F(WidgetsTest, DoubleClickRaisesOnDblClick) {
  ui::ListBox& list = *form->List;
  Fill(list, 2);
  POINT p = ItemCenter(list, 1);
  // Windows reports a double-click as down, up, double-click, up. The first full click must not
  // raise the event, hence a count of 1.
  ClickAt(list.Handle(), p.x, p.y);
  MouseDownAt(list.Handle(), p.x, p.y, WM_LBUTTONDBLCLK);
  SendMessageW(list.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
  Pump();
  EXPECT_EQ(form->doubleClicks, 1);
  EXPECT_EQ(list.FocusedIndex(), 1);
}

TEST_F(WidgetsTest, TheFirstPageIsInFrontAndATabClickSwitches) {
  ui::PageControl& pages = *form->Pages;
  EXPECT_EQ(pages.PageCount(), 2);
  EXPECT_EQ(pages.ActivePage(), form->First);
  EXPECT_TRUE(IsWindowVisible(form->First->Handle()));
  EXPECT_FALSE(IsWindowVisible(form->Second->Handle()));
  const LONG style = GetWindowLongW(pages.Handle(), GWL_STYLE);
  EXPECT_TRUE(style & TCS_HOTTRACK);
  EXPECT_TRUE(style & TCS_MULTILINE);

  wchar_t text[32] = {};
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = text;
  // The size counts the terminating null as well.
  item.cchTextMax = 32;
  SendMessageW(pages.Handle(), TCM_GETITEMW, 1, reinterpret_cast<LPARAM>(&item));
  EXPECT_STREQ(text, L"Second page");

  RECT tab{};
  SendMessageW(pages.Handle(), TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&tab));
  EXPECT_EQ(tab.bottom - tab.top, pages.Scale(16));
  // The page fills the display area below the tabs.
  RECT sheet;
  // The window rectangle is in screen coordinates and must be mapped to the page control's before
  // it can be compared with AlignRect.
  GetWindowRect(form->First->Handle(), &sheet);
  MapWindowPoints(nullptr, pages.Handle(), reinterpret_cast<POINT*>(&sheet), 2);
  RECT display = pages.AlignRect();
  EXPECT_EQ(sheet.top, display.top);
  EXPECT_EQ(sheet.bottom, display.bottom);
  EXPECT_GE(sheet.top, tab.bottom);

  ClickAt(pages.Handle(), (tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
  EXPECT_EQ(pages.ActivePage(), form->Second);
  EXPECT_EQ(pages.ActivePageIndex(), 1);
  EXPECT_TRUE(IsWindowVisible(form->Second->Handle()));
  EXPECT_FALSE(IsWindowVisible(form->First->Handle()));

  // Switching from code must also move the system control's own tab selection, not just swap the
  // sheets.
  pages.SetActivePage(form->First);
  EXPECT_EQ(SendMessageW(pages.Handle(), TCM_GETCURSEL, 0, 0), 0);
  EXPECT_TRUE(IsWindowVisible(form->First->Handle()));
  EXPECT_FALSE(IsWindowVisible(form->Second->Handle()));
}

}  // namespace
}  // namespace gui
