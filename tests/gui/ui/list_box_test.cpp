// The list box in a small form of its own, as the color table's lists use
// it: a color list's entries are its rows.
#include <windows.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ColorTable/ColorListBox.h"
#include "GuiTest.h"
#include "ui/Form.h"
#include "ui/LayoutBuilder.h"

namespace gui {
namespace {

// A color list is run inside a real form and driven through its own methods, through list box
// messages and through mouse clicks. The fixture builds and shows a new form for each test; the
// form's handlers record every row drawn and count double clicks, and the tests read those records
// after pumping messages. Tests of drawing clear the record first, so that earlier paints do not
// count.
const char* const kLayout =
    "Form TList\n"
    "  Caption = \"List\"\n"
    "  ClientBounds = 300, 200, 240, 300\n"
    // Takes the focus when the form shows: the list draws its rows alone.
    "  Button First\n"
    "    Align = top\n"
    "    Caption = \"First\"\n"
    "  ColorListBox List\n"
    "    Align = client\n"
    "    ItemHeight = 30\n"
    "    ExtendedSelect = true\n"
    "    OnDrawItem = DrawItem\n"
    "    OnDblClick = DblClick\n";

class TList : public ui::Form {
 public:
  TList() : ui::Form("TEST") {
    // The kind, the field and the handlers must be known before CreateFromText, as the layout
    // refers to them by name.
    ui::LayoutBuilder::Register<TColorListBox>("ColorListBox");
    Field("List", List);
    Handler("DrawItem", &TList::DrawItem);
    Handler("DblClick", &TList::DblClick);
    CreateFromText(kLayout);
  }
  TColorListBox* List = nullptr;

  // One call of DrawItem, with the canvas colors copied at that moment, since they differ from row
  // to row.
  struct Drawn {
    int index;
    RECT rect;
    unsigned state;
    TColor brush, font;
  };
  std::vector<Drawn> drawn;
  int doubleClicks = 0;

  void DrawItem(ui::Component& sender, int index, const RECT& rect, unsigned state) {
    auto& list = static_cast<ui::ListBox&>(sender);
    drawn.push_back({index, rect, state, list.Canvas().BrushColor(), list.Canvas().FontColor()});
    // Filling with the prepared brush gives the row a plain background, which the pixel checks of
    // the focus rectangle rely on.
    list.Canvas().FillRect(rect);
  }
  void DblClick(ui::Component&) { ++doubleClicks; }
};

class ListBoxTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    form = std::make_unique<TList>();
    form->Show();
    Pump();
  }
  void TearDown() override {
    // The window goes before the object that its handlers belong to; the pump then takes the
    // messages still waiting.
    form->Destroy();
    form.reset();
    Pump();
    GuiTest::TearDown();
  }
  void Fill(TColorListBox& list, int count) {
    // Numbering starts at 0 in each call, so a second Fill repeats names.
    for (int i = 0; i < count; ++i) list.Append("item " + std::to_string(i), 0, 0, 0, 0);
  }
  POINT ItemCenter(const ui::ListBox& list, int index) {
    RECT r = list.ItemRect(index);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  void ClickItem(ui::ListBox& list, int index, WPARAM keys = 0) {
    POINT p = ItemCenter(list, index);
    ClickAt(list.Handle(), p.x, p.y, keys);
  }
  std::unique_ptr<TList> form;
};

// The system's list has a row for each entry, in order, and reads each
// row's text from it (a screen reader reads the rows so); a rename, a
// deletion and a clear reach the rows.
TEST_F(ListBoxTest, TheRowsAreTheEntries) {
  TColorListBox& list = *form->List;
  // Reads the rows by messages alone, as a program outside would, so it does not depend on the
  // list's own methods. LB_GETTEXT is given no buffer size: texts must stay under 64 characters.
  const auto rows = [&] {
    std::vector<std::string> texts;
    const int n = static_cast<int>(SendMessageW(list.Handle(), LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      wchar_t text[64] = {};
      const LRESULT length = SendMessageW(list.Handle(), LB_GETTEXTLEN, i, 0);
      EXPECT_EQ(SendMessageW(list.Handle(), LB_GETTEXT, i, reinterpret_cast<LPARAM>(text)), length);
      texts.push_back(ui::Narrow(text));
    }
    return texts;
  };
  Fill(list, 3);
  list.Append("red", RGB(255, 0, 0), 255, 0, 0);
  EXPECT_EQ(list.Count(), 4);
  EXPECT_EQ(rows(), (std::vector<std::string>{"item 0", "item 1", "item 2", "red"}));
  EXPECT_EQ(list.At(3).Color, RGB(255, 0, 0));
  EXPECT_EQ(SendMessageW(list.Handle(), LB_GETTEXTLEN, 4, 0), LB_ERR);

  list.DeleteItem(1);
  // With entry 1 gone, "red" has moved from index 3 to 2.
  list.Rename(2, ui::AnsiText("renamed"));
  EXPECT_EQ(rows(), (std::vector<std::string>{"item 0", "item 2", "renamed"}));
  EXPECT_EQ(list.ItemText(2).bytes(), "renamed");
  EXPECT_EQ(list.At(2).Color, RGB(255, 0, 0));  // the entry keeps its color
  EXPECT_THROW(list.DeleteItem(3), std::out_of_range);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_TRUE(rows().empty());
}

TEST_F(ListBoxTest, ItemsAddedWhileFillingAreDrawnOnlyAtTheEnd) {
  TColorListBox& list = *form->List;
  form->drawn.clear();
  {
    ui::ListBox::Filling filling(list);
    {
      ui::ListBox::Filling inner(list);  // nested: only the outer end counts
      Fill(list, 4);
    }
    // The inner scope has ended here, yet this row and the forced repaint below must still draw
    // nothing.
    Fill(list, 1);
    InvalidateRect(list.Handle(), nullptr, TRUE);
    Pump();
    EXPECT_TRUE(form->drawn.empty());
  }
  Pump();
  // Exactly five: each row is drawn once, not once more for every item added.
  ASSERT_EQ(form->drawn.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(form->drawn[static_cast<size_t>(i)].index, i);
  EXPECT_TRUE(IsWindowVisible(list.Handle()));
}

TEST_F(ListBoxTest, ClicksMakeAnExtendedSelection) {
  TColorListBox& list = *form->List;
  Fill(list, 6);
  EXPECT_EQ(list.FocusedIndex(), 0);
  EXPECT_EQ(list.SelCount(), 0);
  // Each step starts from the selection the last one left. The ctrl-click that removes 1 still
  // makes it the anchor, so shift-click on 5 selects 1 to 5, though only 3 was selected before.
  struct {
    const char* what;
    int item;
    WPARAM keys;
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

TEST_F(ListBoxTest, DrawItemGetsIndexRectStateAndAPreparedCanvas) {
  TColorListBox& list = *form->List;
  Fill(list, 3);
  // Selection and focus are put on different rows, 1 and 2, so that a mix-up of the two states
  // shows. The list needs the keyboard focus, which the button took, for a row to be drawn as
  // focused.
  list.SetSelected(1, true);
  list.SetFocus();
  list.SetFocusedIndex(2);
  form->drawn.clear();
  RedrawWindow(list.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  Pump();
  // A row may be drawn more than once; the loop below keeps the last record for each index.
  ASSERT_GE(form->drawn.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const TList::Drawn* d = nullptr;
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
  // The rectangle is dotted, so a single pixel could miss it; six along the top edge are looked
  // at, and one further inside must stay untouched.
  for (int x = r.left; x < r.left + 6; ++x)
    if (PixelAt(list.Handle(), x, r.top) != window) ++changed;
  EXPECT_GT(changed, 0);
  EXPECT_EQ(PixelAt(list.Handle(), r.left + 10, r.top + 10), window);
}

TEST_F(ListBoxTest, DoubleClickRaisesOnDblClick) {
  TColorListBox& list = *form->List;
  Fill(list, 2);
  POINT p = ItemCenter(list, 1);
  ClickAt(list.Handle(), p.x, p.y);
  // The system reports a double click as press, release, double-click message, release; this
  // message stands in place of the second press.
  MouseDownAt(list.Handle(), p.x, p.y, WM_LBUTTONDBLCLK);
  SendMessageW(list.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
  Pump();
  EXPECT_EQ(form->doubleClicks, 1);
  EXPECT_EQ(list.FocusedIndex(), 1);
}

}  // namespace
}  // namespace gui
