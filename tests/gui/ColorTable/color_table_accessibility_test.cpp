// The color table as a screen reader reads it: the strip that adds a
// color, the page tabs and both lists with one item per entry; the
// actions "Press", "Switch" and "Apply"; the system's rows keep the names.
#include <filesystem>
#include <fstream>

#include "AccessibleWalk.h"
#include "ColorTable/ColorTableForm.h"
#include "MainFixture.h"

namespace gui {
namespace {

namespace fs = std::filesystem;

class TableAccessibilityTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    dir = fs::temp_directory_path() / ("dabnhue-acctable-" + std::to_string(GetCurrentProcessId()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    Write("HTMLcolors.txt", "F0F8FF,AliceBlue\r\nFAEBD7,AntiqueWhite\r\n00FFFF,Aqua\r\n");
    Write("MyColors.txt", "FF0000,Red\r\n00FF00,Green\r\n0000FF,Deep & blue\r\n");
    table = new TfrmColTable(*Form1, dir);
    frmColTable = table;
    table->Show();
    Pump();
  }
  void TearDown() override {
    table->Destroy();
    delete table;
    frmColTable = nullptr;
    Pump();
    std::error_code ec;
    fs::remove_all(dir, ec);
    MainWindowTest::TearDown();
  }
  void Write(const char* name, const std::string& bytes) {
    std::ofstream out(dir / name, std::ios::binary);
    out << bytes;
  }
  // The window's children: the strip, the tabs, then the two lists.
  AccChild Child(size_t index) {
    std::vector<AccChild> children = ChildrenOf(ClientObject(table->Handle()));
    if (index >= children.size()) return {AccRef(), -1};
    return std::move(children[index]);
  }
  // The system list's own texts of its rows.
  static std::vector<std::string> RowTexts(const ui::ListBox& list) {
    std::vector<std::string> texts;
    const int n = static_cast<int>(SendMessageW(list.Handle(), LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      wchar_t text[256] = L"";
      SendMessageW(list.Handle(), LB_GETTEXT, static_cast<WPARAM>(i),
                   reinterpret_cast<LPARAM>(text));
      texts.push_back(ui::WideToAnsi(text).bytes());
    }
    return texts;
  }
  static std::vector<std::string> ItemTexts(const ui::ListBox& list) {
    std::vector<std::string> texts;
    for (int i = 0; i < list.Count(); ++i) texts.emplace_back(list.ItemText(i).bytes());
    return texts;
  }

  fs::path dir;
  TfrmColTable* table = nullptr;
};

TEST_F(TableAccessibilityTest, TheStripThePageTabsAndBothListsWithTheirEntries) {
  EXPECT_EQ(Walk(table->Handle()),
            (std::vector<AccRow>{{ROLE_SYSTEM_PUSHBUTTON, "Add current color to My Colors", "", ""},
                                 {ROLE_SYSTEM_PAGETABLIST, "", "", ""},
                                 {ROLE_SYSTEM_LIST, "My Colors", "", ""},
                                 {ROLE_SYSTEM_LIST, "HTML Colors", "", ""}}));
  EXPECT_EQ(Walk(table->PageControl1->Handle()),
            (std::vector<AccRow>{{ROLE_SYSTEM_PAGETAB, "My Colors", "", ""},
                                 {ROLE_SYSTEM_PAGETAB, "HTML Colors", "", ""}}));
  EXPECT_EQ(Walk(table->lstMyColors->Handle()),
            (std::vector<AccRow>{{ROLE_SYSTEM_LISTITEM, "Red", "#FF0000", ""},
                                 {ROLE_SYSTEM_LISTITEM, "Green", "#00FF00", ""},
                                 {ROLE_SYSTEM_LISTITEM, "Deep & blue", "#0000FF", ""}}));
  EXPECT_EQ(Walk(table->lstHTMLColors->Handle()),
            (std::vector<AccRow>{{ROLE_SYSTEM_LISTITEM, "AliceBlue", "#F0F8FF", ""},
                                 {ROLE_SYSTEM_LISTITEM, "AntiqueWhite", "#FAEBD7", ""},
                                 {ROLE_SYSTEM_LISTITEM, "Aqua", "#00FFFF", ""}}));
  // Only the front page's list shows.
  EXPECT_EQ(StateOf(Child(2)) & STATE_SYSTEM_INVISIBLE, 0);
  EXPECT_NE(StateOf(Child(3)) & STATE_SYSTEM_INVISIBLE, 0);
}

TEST_F(TableAccessibilityTest, StatesAndPlacesFollowWhatTheListShows) {
  ui::ListBox& list = *table->lstMyColors;
  list.SetSelected(1, true);
  list.SetSelected(2, true);
  list.SetFocusedIndex(2);
  list.SetFocus();
  Pump();
  const AccRef object = ClientObject(list.Handle());
  std::vector<AccChild> items = ChildrenOf(object);
  ASSERT_EQ(items.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const long state = StateOf(items[static_cast<size_t>(i)]);
    EXPECT_EQ((state & STATE_SYSTEM_SELECTED) != 0, i >= 1);
    EXPECT_EQ((state & STATE_SYSTEM_FOCUSED) != 0, i == 2);
    RECT want = list.ItemRect(i);
    MapWindowPoints(list.Handle(), nullptr, reinterpret_cast<POINT*>(&want), 2);
    const RECT got = LocationOf(items[static_cast<size_t>(i)]);
    EXPECT_TRUE(EqualRect(&got, &want));
    const POINT middle{(want.left + want.right) / 2, (want.top + want.bottom) / 2};
    EXPECT_EQ(HitAt(object, middle), RowOf(items[static_cast<size_t>(i)]));
  }
  VARIANT focus;
  VariantInit(&focus);
  ASSERT_EQ(object->get_accFocus(&focus), S_OK);
  EXPECT_EQ(focus.vt, VT_I4);
  EXPECT_EQ(focus.lVal, 3);
  // The tabs: the front one selected, each where the system draws it.
  const AccRef tabs = ClientObject(table->PageControl1->Handle());
  std::vector<AccChild> pages = ChildrenOf(tabs);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_NE(StateOf(pages[0]) & STATE_SYSTEM_SELECTED, 0);
  EXPECT_EQ(StateOf(pages[1]) & STATE_SYSTEM_SELECTED, 0);
  for (const AccChild& page : pages) {
    const RECT r = LocationOf(page);
    EXPECT_EQ(HitAt(tabs, {(r.left + r.right) / 2, (r.top + r.bottom) / 2}), RowOf(page));
  }
}

TEST_F(TableAccessibilityTest, ActionsDoWhatClicksDo) {
  // "Apply" on an entry: as a double-click, the main window takes its color.
  std::vector<AccChild> items = ChildrenOf(ClientObject(table->lstMyColors->Handle()));
  ASSERT_EQ(items.size(), 3u);
  table->lstMyColors->SetSelected(0, true);
  EXPECT_EQ(DefaultActionOf(items[1]), "Apply");
  EXPECT_EQ(DoDefault(items[1]), S_OK);
  EXPECT_EQ(form->lblRGB->Caption(), "RGB(0, 255, 0)");
  EXPECT_FALSE(table->lstMyColors->Selected(0));
  EXPECT_TRUE(table->lstMyColors->Selected(1));

  // "Switch" on a tab brings its page to the front.
  std::vector<AccChild> pages = ChildrenOf(ClientObject(table->PageControl1->Handle()));
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(DefaultActionOf(pages[1]), "Switch");
  EXPECT_EQ(DoDefault(pages[1]), S_OK);
  EXPECT_EQ(table->PageControl1->ActivePage(), table->tsHTML);
  EXPECT_NE(StateOf(pages[1]) & STATE_SYSTEM_SELECTED, 0);
  EXPECT_NE(StateOf(Child(2)) & STATE_SYSTEM_INVISIBLE, 0);
  EXPECT_EQ(StateOf(Child(3)) & STATE_SYSTEM_INVISIBLE, 0);

  // "Press" on the strip adds the current color under the name asked for.
  Fakes().inputAnswers.push_back(std::string("Lime"));
  const AccChild strip = Child(0);
  EXPECT_EQ(DefaultActionOf(strip), "Press");
  EXPECT_EQ(DoDefault(strip), S_OK);
  ASSERT_EQ(table->lstMyColors->Count(), 4);
  EXPECT_EQ(table->lstMyColors->ItemText(3).bytes(), "Lime");
  EXPECT_EQ(RowOf(ChildrenOf(ClientObject(table->lstMyColors->Handle()))[3]),
            (AccRow{ROLE_SYSTEM_LISTITEM, "Lime", "#00FF00", ""}));
}

// Arrow keys in a list and a click on a tab are told to a screen reader:
// the item now focused and selected, the tab now in front.
TEST_F(TableAccessibilityTest, KeysAndClicksAreAnnounced) {
  TColorListBox& list = *table->lstMyColors;
  list.SetFocus();
  list.SetSelected(0, true);
  list.SetFocusedIndex(0);
  HeardEvents events;
  PressKey(list.Handle(), VK_DOWN);
  EXPECT_EQ(list.FocusedIndex(), 1);
  EXPECT_TRUE(events.Heard(EVENT_OBJECT_FOCUS, list.Handle(), OBJID_CLIENT, 2));
  EXPECT_TRUE(events.Heard(EVENT_OBJECT_SELECTION, list.Handle(), OBJID_CLIENT, 2));
  PressKey(list.Handle(), VK_END);
  EXPECT_TRUE(events.Heard(EVENT_OBJECT_FOCUS, list.Handle(), OBJID_CLIENT, 3));

  RECT tab{};
  SendMessageW(table->PageControl1->Handle(), TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&tab));
  ClickAt(table->PageControl1->Handle(), (tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
  EXPECT_EQ(table->PageControl1->ActivePage(), table->tsHTML);
  EXPECT_TRUE(events.Heard(EVENT_OBJECT_SELECTION, table->PageControl1->Handle(), OBJID_CLIENT, 2));
}

// Which item has the focus, and which are out of view, as the list shows it.
TEST_F(TableAccessibilityTest, FocusAndViewOfTheItems) {
  TColorListBox& list = *table->lstMyColors;
  list.SetFocusedIndex(1);
  table->PageControl1->SetFocus();
  Pump();
  const AccRef object = ClientObject(list.Handle());
  for (const AccChild& item : ChildrenOf(object))
    EXPECT_EQ(StateOf(item) & STATE_SYSTEM_FOCUSED, 0) << "a list without the focus";
  // Many more than fit: those below the view are off screen, until scrolled to.
  for (int i = 0; i < 100; ++i) list.Append("More", RGB(i, i, i), i, i, i);
  Pump();
  std::vector<AccChild> items = ChildrenOf(object);
  ASSERT_EQ(items.size(), 103u);
  EXPECT_EQ(StateOf(items[0]) & STATE_SYSTEM_OFFSCREEN, 0);
  EXPECT_NE(StateOf(items[102]) & STATE_SYSTEM_OFFSCREEN, 0);
  SendMessageW(list.Handle(), LB_SETTOPINDEX, 102, 0);
  Pump();
  EXPECT_NE(StateOf(items[0]) & STATE_SYSTEM_OFFSCREEN, 0);
  EXPECT_EQ(StateOf(items[102]) & STATE_SYSTEM_OFFSCREEN, 0);
}

// Shift+Down adds to the selection, and is told so; the tab that the arrow
// keys move to has the focus.
TEST_F(TableAccessibilityTest, ExtendingTheSelectionAndTheTabsFromTheKeys) {
  TColorListBox& list = *table->lstMyColors;
  list.SetFocus();
  list.SetSelected(0, true);
  list.SetFocusedIndex(0);
  HeardEvents events;
  auto withShift = [&list](WPARAM key) {
    BYTE saved[256], keys[256];
    GetKeyboardState(saved);
    std::copy(std::begin(saved), std::end(saved), keys);
    keys[VK_SHIFT] = keys[VK_LSHIFT] = 0x80;
    SetKeyboardState(keys);
    PressKey(list.Handle(), key);
    SetKeyboardState(saved);
  };
  withShift(VK_DOWN);
  ASSERT_TRUE(list.Selected(0));
  ASSERT_TRUE(list.Selected(1));
  EXPECT_TRUE(events.Heard(EVENT_OBJECT_SELECTIONADD, list.Handle(), OBJID_CLIENT, 2));
  EXPECT_FALSE(events.Heard(EVENT_OBJECT_SELECTION, list.Handle(), OBJID_CLIENT, 2));
  EXPECT_FALSE(events.Heard(EVENT_OBJECT_SELECTIONADD, list.Handle(), OBJID_CLIENT, 1));
  // Shift+Up takes it back: that row leaves the selection, the first stays alone.
  events.Clear();
  withShift(VK_UP);
  ASSERT_FALSE(list.Selected(1));
  EXPECT_TRUE(events.Heard(EVENT_OBJECT_SELECTION, list.Handle(), OBJID_CLIENT, 1));
  withShift(VK_DOWN);
  withShift(VK_DOWN);
  events.Clear();
  withShift(VK_UP);
  EXPECT_TRUE(events.Heard(EVENT_OBJECT_SELECTIONREMOVE, list.Handle(), OBJID_CLIENT, 3));
  EXPECT_FALSE(events.Heard(EVENT_OBJECT_SELECTIONADD, list.Handle(), OBJID_CLIENT, 2));
  // A plain Down: only the next one selected.
  events.Clear();
  PressKey(list.Handle(), VK_DOWN);
  EXPECT_TRUE(events.Heard(EVENT_OBJECT_SELECTION, list.Handle(), OBJID_CLIENT, 3));

  ui::PageControl& pages = *table->PageControl1;
  pages.SetFocus();
  Pump();
  const AccRef tabs = ClientObject(pages.Handle());
  std::vector<AccChild> both = ChildrenOf(tabs);
  ASSERT_EQ(both.size(), 2u);
  EXPECT_NE(StateOf(both[0]) & STATE_SYSTEM_FOCUSED, 0);
  EXPECT_EQ(StateOf(both[1]) & STATE_SYSTEM_FOCUSED, 0);
  events.Clear();
  PressKey(pages.Handle(), VK_RIGHT);
  EXPECT_EQ(pages.ActivePage(), table->tsHTML);
  EXPECT_TRUE(events.Heard(EVENT_OBJECT_FOCUS, pages.Handle(), OBJID_CLIENT, 2));
  EXPECT_EQ(StateOf(both[0]) & STATE_SYSTEM_FOCUSED, 0);
  EXPECT_NE(StateOf(both[1]) & STATE_SYSTEM_FOCUSED, 0);
  table->lstMyColors->SetFocus();
  Pump();
  EXPECT_EQ(StateOf(both[1]) & STATE_SYSTEM_FOCUSED, 0);
}

// The system's rows keep the entries' names through every change, and a
// typed character goes to the next row whose name starts with it, as in a
// list of the system's own texts.
TEST_F(TableAccessibilityTest, TheSystemRowsKeepTheNames) {
  TColorListBox& list = *table->lstMyColors;
  EXPECT_NE(GetWindowLongW(list.Handle(), GWL_STYLE) & LBS_HASSTRINGS, 0);
  EXPECT_EQ(RowTexts(list), ItemTexts(list));
  list.SetSelected(0, true);
  list.SetSelected(2, true);
  list.SetFocusedIndex(2);
  list.Rename(1, ui::AnsiText("Grass"));
  EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"Red", "Grass", "Deep & blue"}));
  // The renamed row keeps the selection and the focus rectangle around it.
  EXPECT_TRUE(list.Selected(0));
  EXPECT_FALSE(list.Selected(1));
  EXPECT_TRUE(list.Selected(2));
  EXPECT_EQ(list.FocusedIndex(), 2);
  list.Rename(2, ui::AnsiText("Navy"));
  EXPECT_TRUE(list.Selected(2));
  list.Append("Olive", RGB(128, 128, 0), 128, 128, 0);
  list.DeleteItem(0);
  EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"Grass", "Navy", "Olive"}));
  EXPECT_EQ(RowTexts(*table->lstHTMLColors), ItemTexts(*table->lstHTMLColors));

  list.SetFocus();
  for (int i = 0; i < list.Count(); ++i) list.SetSelected(i, i == 0);
  list.SetFocusedIndex(0);
  SendMessageW(list.Handle(), WM_CHAR, 'O', 0);  // "Olive"
  Pump();
  EXPECT_EQ(list.FocusedIndex(), 2);
  SendMessageW(list.Handle(), WM_CHAR, 'g', 0);  // round to "Grass", in either case
  Pump();
  EXPECT_EQ(list.FocusedIndex(), 0);
  SendMessageW(list.Handle(), WM_CHAR, 'x', 0);  // no name: the caret stays
  Pump();
  EXPECT_EQ(list.FocusedIndex(), 0);
}

}  // namespace
}  // namespace gui
