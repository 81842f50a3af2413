// The color table window with its two lists, beside a real main window,
// reading and writing list files in a folder of its own.
#include <windows.h>
#include <algorithm>

#include <commctrl.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "ColorTable/ColorTableForm.h"
#include "MainFixture.h"

namespace gui {
namespace {

namespace fs = std::filesystem;

// The table loads all five lines, the fourth included, although its first two characters are not
// hexadecimal digits. The tests rely on that entry: it keeps a red of -1 and still gives a usable
// color.
const char* const kHtml =
    "F0F8FF,AliceBlue\r\n"
    "FAEBD7,AntiqueWhite\r\n"
    "00FFFF,Aqua\r\n"
    "GGA500,Odd\r\n"
    "7FFFD4,Aquamarine\r\n";

// Binary mode keeps each \r\n as two bytes, so the tests compare exactly what was written. A file
// that cannot be opened gives the same empty string as an empty file, so a test that must tell
// them apart has to ask the file system.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The old contents are replaced as a whole, without translating line ends. The stream closes on
// return, so a table created right after this reads the complete file.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The names come in row order, so comparing the vector checks the order and number of rows as well
// as their texts.
std::vector<std::string> Names(const TColorListBox& list) {
  std::vector<std::string> names;
  for (int i = 0; i < list.Count(); ++i) names.emplace_back(list.ItemText(i).bytes());
  return names;
}

// Runs the table against list files in a temporary folder. A test calls Open, which writes the
// files and then creates the table from them, acts on the table or its controls, and calls
// CloseTable before it reads My Colors back, because the file is saved by the table's destruction.
// The fixture owns the table through a plain pointer, and frmColTable names the same window until
// CloseTable clears both. Mouse helpers take positions in the client area of the window they send
// to, so the row clicked must be in view.
class ColorTableTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // The process id keeps test programs that run at the same time apart, and the counter does so
    // for the tests within one. A folder left by an earlier process with the same id is emptied
    // before use.
    static int serial = 0;
    dir = fs::temp_directory_path() / ("dabnhue-coltable-" + std::to_string(GetCurrentProcessId()) +
                                       "-" + std::to_string(++serial));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    // The table goes first, since its destruction may still write into the folder, and before the
    // main window it was given by reference. The error code keeps a folder that cannot be removed
    // from throwing here and skipping the base class's part.
    CloseTable();
    std::error_code ec;
    fs::remove_all(dir, ec);
    MainWindowTest::TearDown();
  }

  // Writes the list files (nullopt: no MyColors.txt) and creates the table.
  void Open(const std::string& html = kHtml, const std::optional<std::string>& mine =
                                                 std::string("FF0000,Red\r\n00FF00,Green\r\n")) {
    // The files must be in place before the constructor runs, because it reads them. Without a
    // text for My Colors nothing is written, but a file already there stays, so a test that opens
    // several tables in turn has to remove it itself.
    WriteBytes(dir / "HTMLcolors.txt", html);
    if (mine) WriteBytes(dir / "MyColors.txt", *mine);
    table = new TfrmColTable(*Form1, dir);
    frmColTable = table;
  }
  // The end of the program for the table: its destruction writes My Colors.
  void CloseTable() {
    // Makes a second call harmless: many tests close the table themselves to read the saved file,
    // and TearDown calls this again.
    if (!table) return;
    table->Destroy();
    delete table;
    // Both pointers are cleared before messages are pumped, so nothing handled there can reach the
    // deleted table through them.
    table = frmColTable = nullptr;
    Pump();
  }
  std::string MyColorsBytes() const { return ReadBytes(dir / "MyColors.txt"); }

  // All rows are cleared first, so the result is exactly the given set, whatever was selected
  // before and in whatever order the rows are named. Tests that depend on the focused row set it
  // after this call.
  void Select(TColorListBox& list, const std::vector<int>& items) {
    for (int i = 0; i < list.Count(); ++i) list.SetSelected(i, false);
    for (int i : items) list.SetSelected(i, true);
  }
  POINT ItemCenter(const TColorListBox& list, int index) const {
    RECT r = list.ItemRect(index);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // Follows the order in which Windows reports a double click: press, release, a second press as
  // WM_LBUTTONDBLCLK, release. The first click puts the focus on the row, and the last release
  // ends the press the list box is tracking.
  void DoubleClick(TColorListBox& list, int index) {
    POINT p = ItemCenter(list, index);
    ClickAt(list.Handle(), p.x, p.y);
    MouseDownAt(list.Handle(), p.x, p.y, WM_LBUTTONDBLCLK);
    SendMessageW(list.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    Pump();
  }
  // The label has no window of its own, so the click goes to the window it is drawn on, at the
  // label's place there. This takes the way of a real mouse click, while Label1->Click() used
  // elsewhere also serves when the table is hidden.
  void ClickArrows() {
    POINT c = CenterOf(*table->Label1);
    ClickAt(SurfaceOf(*table->Label1), c.x, c.y);
  }

  fs::path dir;
  TfrmColTable* table = nullptr;
};

TEST_F(ColorTableTest, CreatedHiddenWithBothListsLoaded) {
  Open();
  EXPECT_TRUE(Fakes().errors.empty());
  EXPECT_FALSE(IsWindowVisible(table->Handle()));
  EXPECT_EQ(table->Caption(), "Color Table");
  EXPECT_FALSE(table->Modified);
  EXPECT_EQ(table->HTMLColorsFile, dir / "HTMLcolors.txt");
  EXPECT_EQ(table->MyColorsFile, dir / "MyColors.txt");
  EXPECT_EQ(Names(*table->lstMyColors), (std::vector<std::string>{"Red", "Green"}));
  EXPECT_EQ(Names(*table->lstHTMLColors),
            (std::vector<std::string>{"AliceBlue", "AntiqueWhite", "Aqua", "Odd", "Aquamarine"}));
  EXPECT_EQ(table->lstMyColors->Entry(1).Color, RGB(0, 255, 0));
  // The red part "GG" cannot be read and becomes -1, yet the line still counts as an entry and the
  // one after it is loaded too.
  EXPECT_EQ(table->lstHTMLColors->Entry(3).Red, -1);

  const RECT w = table->WindowRect();
  // Sizes passed through Scale are layout units, 120 to the inch, as the MulDiv calls of the next
  // test show. The row height and the font heights below are compared as plain numbers, without
  // scaling.
  EXPECT_EQ(w.right - w.left, table->Scale(214));
  EXPECT_EQ(w.bottom - w.top, table->Scale(517));
  EXPECT_TRUE(GetWindowLongW(table->Handle(), GWL_STYLE) & WS_THICKFRAME);
  EXPECT_EQ(table->PageControl1->ActivePage(), table->tsMine);
  for (TColorListBox* list : {table->lstMyColors, table->lstHTMLColors}) {
    SCOPED_TRACE(list->Name);
    EXPECT_EQ(SendMessageW(list->Handle(), LB_GETITEMHEIGHT, 0, 0), 30);
    EXPECT_TRUE(GetWindowLongW(list->Handle(), GWL_STYLE) & LBS_EXTENDEDSEL);
  }
  EXPECT_EQ(table->lstMyColors->Font().height, 13);
  EXPECT_EQ(table->lstHTMLColors->Font().height, 15);
  EXPECT_EQ(table->lstMyColors->GetPopupMenu(), table->popMine);
  EXPECT_EQ(table->lstHTMLColors->GetPopupMenu(), table->popHTMLColors);
  // The "> > >" strip: 19 wide with a border of 2, the label filling it.
  EXPECT_EQ(table->Panel2->Width(), table->Scale(19));
  EXPECT_EQ(table->Label1->Width(), table->Scale(19) - 4);
  EXPECT_EQ(table->Label1->Height(), table->Panel2->Height() - 4);
}

// Moved to a monitor of another resolution: the tabs take the height the
// layout gives them at that resolution, and the pages start below them.
TEST_F(ColorTableTest, TabsAndPagesFollowAChangeOfResolution) {
  Open();
  table->Show();
  Pump();
  // The expected pixels are the layout units times the resolution over 120, rounded: at 144, 16
  // gives 19.2, so 19, and 19 gives 22.8, so 23; at 96 they give 12.8 and 15.2, so 13 and 15. Each
  // case starts from the sizes the one before left, up, down and back to 120, so rounding errors
  // that add up would show.
  struct {
    int dpi;
    LONG tabHeight, strip;  // pixels: 16 and 19 layout units
  } cases[] = {{144, 19, 23}, {96, 13, 15}, {120, 16, 19}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dpi);
    // WM_DPICHANGED brings the new resolution in both halves of its first parameter and a
    // suggested window rectangle in the second. The system would compute that rectangle; here it
    // is the layout size scaled, at 144 for instance 257 by 620.
    RECT suggested = table->WindowRect();
    suggested.right = suggested.left + MulDiv(214, c.dpi, 120);
    suggested.bottom = suggested.top + MulDiv(517, c.dpi, 120);
    SendMessageW(table->Handle(), WM_DPICHANGED, MAKEWPARAM(c.dpi, c.dpi),
                 reinterpret_cast<LPARAM>(&suggested));
    Pump();
    RECT tab{};
    ASSERT_TRUE(SendMessageW(table->PageControl1->Handle(), TCM_GETITEMRECT, 0,
                             reinterpret_cast<LPARAM>(&tab)));
    EXPECT_EQ(tab.bottom - tab.top, c.tabHeight);
    RECT page;
    GetWindowRect(table->tsMine->Handle(), &page);
    // TCM_GETITEMRECT answers in the tab control's client coordinates, so the page's screen
    // rectangle is brought into the same ones before the two are compared.
    MapWindowPoints(nullptr, table->PageControl1->Handle(), reinterpret_cast<POINT*>(&page), 2);
    EXPECT_GE(page.top, tab.bottom) << "the page lies under the tabs";
    EXPECT_LE(page.top, tab.bottom + 4);
    EXPECT_EQ(table->Panel2->Width(), c.strip);
  }
}

TEST_F(ColorTableTest, ShowingPlacesTheTableBesideTheMainWindow) {
  Open();
  // The screen is taken as 800 wide and the main window is 200 wide. At 600 it ends at the
  // screen's edge, so the table goes left, to 600 - 214 = 386. At 386 it ends at 586, and 586 +
  // 214 is exactly 800, which still fits on the right. At 100 a table of 600 would reach 900, so
  // it goes left to 100 - 600 = -500, without being held to the screen.
  struct {
    const char* what;
    int mainLeft, tableWidth;
    int left;
  } cases[] = {
      {"no room on the right", 600, 214, 386},
      {"room equals the main window's left", 386, 214, 586},
      {"a widened table goes off the screen", 100, 600, -500},
  };
  const ScreenOfWidth narrow(800);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    form->SetWindowBounds(c.mainLeft, 140, 200, 530);
    // Only the width is changed here. The top of 140 and the height of 530 expected below must
    // therefore come from the main window, while the width stays the table's own.
    const RECT before = table->WindowRect();
    table->SetWindowBounds(before.left, before.top, c.tableWidth, before.bottom - before.top);
    form->btnNamedColors->Click();
    Pump();
    EXPECT_TRUE(IsWindowVisible(table->Handle()));
    const RECT r = table->WindowRect();
    EXPECT_EQ(r.left, c.left);
    EXPECT_EQ(r.top, 140);
    EXPECT_EQ(r.bottom - r.top, 530);
    EXPECT_EQ(r.right - r.left, c.tableWidth);
    // Closing hides it; the next showing places it again.
    SendMessageW(table->Handle(), WM_CLOSE, 0, 0);
    Pump();
    EXPECT_FALSE(IsWindowVisible(table->Handle()));
  }
  // Three rounds of closing and showing have kept the entries: closing hides the window and does
  // not empty its lists.
  EXPECT_EQ(table->lstMyColors->Count(), 2);
}

TEST_F(ColorTableTest, ShowingAVisibleTableDoesNotMoveIt) {
  Open();
  const ScreenOfWidth narrow(800);
  form->SetWindowBounds(600, 140, 200, 530);
  form->btnNamedColors->Click();
  // Placed anew, the table would now stand at 300, 200, since 100 + 200 + 214 fits on the screen.
  // Staying at 386, 140 shows that the second click left it alone.
  form->SetWindowBounds(100, 200, 200, 400);
  form->btnNamedColors->Click();
  Pump();
  EXPECT_EQ(table->WindowRect().left, 386);
  EXPECT_EQ(table->WindowRect().top, 140);
}

TEST_F(ColorTableTest, NamedColorsWhileTheTableShowsLeavesTheMainWindowActive) {
  Open();
  form->btnNamedColors->Click();
  Pump();
  ASSERT_EQ(GetActiveWindow(), table->Handle()) << "a table that shows is the active window";
  // A click on the button makes the main window active; nothing changes then,
  // so the keys go on to the window shown active.
  form->FocusForm();
  form->btnNamedColors->SetFocus();
  Pump();
  form->btnNamedColors->Click();
  Pump();
  // The active window and the focus are checked separately, because the main window could be
  // active again with the focus on another control than the button.
  EXPECT_EQ(GetActiveWindow(), form->Handle());
  EXPECT_EQ(GetFocus(), form->btnNamedColors->Handle());
}

TEST_F(ColorTableTest, ItemsAreDrawnAsSwatchAndNameOnAWhiteBand) {
  // Names of blanks: the band behind them has no glyph pixels.
  Open(kHtml, std::string("FF0000,      \r\n0000FF,      \r\n"));
  table->Show();
  TColorListBox& list = *table->lstMyColors;
  // Not white, so the white band under an unselected name shows.
  list.SetColor(RGB(200, 220, 180));
  Select(list, {1});
  Pump();
  // In a selected row the highlight color fills both the background and the band behind the name,
  // so there the two expected colors are the same.
  const TColor highlight = GetSysColor(COLOR_HIGHLIGHT);
  struct {
    int index;
    TColor background, swatch, band;
  } items[] = {{0, RGB(200, 220, 180), RGB(255, 0, 0), clWhite},
               {1, highlight, RGB(0, 0, 255), highlight}};
  for (const auto& item : items) {
    SCOPED_TRACE(item.index);
    const RECT r = list.ItemRect(item.index);
    ASSERT_EQ(r.bottom - r.top, 30);
    // The points lie on both sides of each edge. In a row 30 high the swatch covers 2 to 27 across
    // and 2 to 27 down, with background around it; the pixel at 30 is still background, and from
    // 34 at the latest the band behind the name has begun, reaching up to the row's second line.
    struct {
      int x, y;
      TColor color;
    } pixels[] = {
        {r.left + 1, r.top + 15, item.background},    {r.left + 2, r.top + 2, item.swatch},
        {r.left + 27, r.bottom - 3, item.swatch},     {r.left + 28, r.top + 15, item.background},
        {r.left + 15, r.bottom - 2, item.background}, {r.left + 30, r.top + 5, item.background},
        {r.left + 34, r.top + 5, item.band},          {r.left + 40, r.top + 1, item.band}};
    for (const auto& p : pixels) {
      EXPECT_EQ(PixelAt(list.Handle(), p.x, p.y), p.color) << "at " << p.x << ", " << p.y;
    }
  }
}

TEST_F(ColorTableTest, TextIsDrawnInTheFontColorOfTheState) {
  Open(kHtml, std::string("FFFF00,WWWW\r\n00FFFF,WWWW\r\n"));
  table->Show();
  TColorListBox& list = *table->lstMyColors;
  Select(list, {1});
  Pump();
  struct {
    int index;
    TColor text;
  } items[] = {{0, GetSysColor(COLOR_WINDOWTEXT)}, {1, GetSysColor(COLOR_HIGHLIGHTTEXT)}};
  for (const auto& item : items) {
    SCOPED_TRACE(item.index);
    const RECT r = list.ItemRect(item.index);
    PixelAt(list.Handle(), 0, 0);  // paints first
    ui::WindowDc dc(list.Handle());
    // The search starts right of the swatch, at the name's place. Only pixels of exactly the text
    // color count, and smoothed glyph edges have mixed colors, so the test asks for more than a
    // handful and not for a fixed number.
    int found = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left + 32; x < r.left + 80; ++x)
        if ((GetPixel(dc.get(), x, y) & 0xFFFFFF) == item.text) ++found;
    EXPECT_GT(found, 10);
  }
}

// What one item draws when the list asks it to paint into dc.
void DrawItemInto(const TColorListBox& list, int index, HDC dc) {
  // Plays the part of the system's list box, which asks its parent to draw each item. The state
  // stays zero, so the item is drawn as neither selected nor focused, whatever the list shows. It
  // is drawn at its place in the list, so dc must reach as far as that row.
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_LISTBOX;
  dis.CtlID = static_cast<UINT>(GetDlgCtrlID(list.Handle()));
  dis.itemID = static_cast<UINT>(index);
  dis.itemAction = ODA_DRAWENTIRE;
  dis.hwndItem = list.Handle();
  dis.hDC = dc;
  dis.rcItem = list.ItemRect(index);
  SendMessageW(GetParent(list.Handle()), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

// Called for each record of the metafile. The string's offset counts bytes from the start of the
// record, hence the step through a byte pointer, and its length is taken from nChars, not from a
// terminating zero. Returning 0 would end the enumeration early.
int CALLBACK CollectText(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM texts) {
  if (record->iType == EMR_EXTTEXTOUTW) {
    const auto* text = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
    const auto* chars = reinterpret_cast<const wchar_t*>(reinterpret_cast<const BYTE*>(record) +
                                                         text->emrtext.offString);
    reinterpret_cast<std::vector<std::wstring>*>(texts)->emplace_back(chars, text->emrtext.nChars);
  }
  return 1;
}

// The texts one item draws, recorded in a metafile.
std::vector<std::wstring> TextsDrawn(const TColorListBox& list, int index) {
  // A metafile keeps the text calls themselves, including characters that would fall outside the
  // item, which pixels could not show. Closing the recording ends its device context and gives a
  // handle that has to be deleted separately.
  ui::WindowDc reference(list.Handle());
  HDC dc = CreateEnhMetaFileW(reference.get(), nullptr, nullptr, nullptr);
  DrawItemInto(list, index, dc);
  HENHMETAFILE recorded = CloseEnhMetaFile(dc);
  std::vector<std::wstring> texts;
  EnumEnhMetaFile(nullptr, recorded, &CollectText, &texts, nullptr);
  DeleteEnhMetaFile(recorded);
  return texts;
}

// The pixels of one item drawn off screen, row by row.
std::vector<COLORREF> ItemPixels(const TColorListBox& list, int index) {
  const RECT r = list.ItemRect(index);
  ui::WindowDc screen(list.Handle());
  ui::UniqueMemoryDc dc(CreateCompatibleDC(screen.get()));
  // The bitmap is made to match the screen's context, because a new memory context holds a
  // monochrome bitmap and one made to match it would have no colors. It reaches from the origin to
  // the item's far corner, since the item is drawn at its own place in the list.
  ui::UniqueBitmap bitmap(CreateCompatibleBitmap(screen.get(), r.right, r.bottom));
  std::vector<COLORREF> pixels;
  {
    // The inner block ends the selection before the bitmap is destroyed: GDI does not delete a
    // bitmap that is still selected into a device context.
    ui::Selected selected(dc.get(), bitmap.get());
    DrawItemInto(list, index, dc.get());
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) pixels.push_back(GetPixel(dc.get(), x, y));
  }
  return pixels;
}

TEST_F(ColorTableTest, ANameIsDrawnOnlyAsFarAsItsItemReaches) {
  // Forty W's are far wider than the item; the long name begins with them.
  const std::string start(40, 'W');
  // This makes a name of 10,485,800 bytes. The first two rows have the same color and begin with
  // the same forty letters, so the end of the name is all that could make them look different.
  const std::string huge = start + std::string(10 * 1024 * 1024, 'm');
  Open(kHtml, "FF0000," + start + "\r\nFF0000," + huge + "\r\n00FF00,Short\r\n");
  table->Show();
  Pump();
  TColorListBox& list = *table->lstMyColors;
  ASSERT_EQ(list.Count(), 3);
  // The list holds the name in full; only what is handed over for drawing is limited.
  ASSERT_EQ(list.ItemText(1).size(), huge.size());

  const std::vector<std::wstring> texts = TextsDrawn(list, 1);
  ASSERT_EQ(texts.size(), 1u);
  const RECT r = list.ItemRect(1);
  // Two characters for each pixel of width is the upper bound: an item 180 pixels wide may be
  // given at most 359 characters, whatever the name's length.
  EXPECT_LT(texts[0].size(), 2u * static_cast<size_t>(r.right - r.left))
      << "characters drawn of a " << huge.size() << "-byte name in an item " << r.right - r.left
      << " pixels wide";
  EXPECT_EQ(ui::WideToAnsi(texts[0]).bytes(), huge.substr(0, texts[0].size()))
      << "the name's beginning";
  {
    // Enough of it to reach past the item's right edge from where it starts.
    ui::WindowDc dc(list.Handle());
    ui::Selected font(dc.get(), list.FontHandle());
    SIZE extent{};
    GetTextExtentPoint32W(dc.get(), texts[0].c_str(), static_cast<int>(texts[0].size()), &extent);
    EXPECT_GE(r.left + 32 + extent.cx, r.right);
  }
  // The item looks as the one whose name is only the long name's beginning.
  const std::vector<COLORREF> longItem = ItemPixels(list, 1), startItem = ItemPixels(list, 0);
  size_t differing = 0;
  for (size_t i = 0; i < longItem.size(); ++i) differing += longItem[i] != startItem[i];
  EXPECT_EQ(differing, 0u) << "pixels that differ between the long name and its beginning";
  // Short names are drawn whole.
  EXPECT_EQ(TextsDrawn(list, 0), std::vector<std::wstring>{std::wstring(40, L'W')});
  EXPECT_EQ(TextsDrawn(list, 2), std::vector<std::wstring>{L"Short"});
}

TEST_F(ColorTableTest, DoubleClickAppliesTheEntryToTheMainWindow) {
  Open();
  table->Show();
  table->PageControl1->SetActivePage(table->tsHTML);
  // The second case is the entry whose red could not be read: the low byte of -1 is 255, and with
  // A5, which is 165, and 0 the result is #FFA500.
  struct {
    int index;
    TColor color;
    const char* hex;
  } cases[] = {{2, RGB(0, 255, 255), "#00FFFF"}, {3, RGB(255, 165, 0), "#FFA500"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hex);
    DoubleClick(*table->lstHTMLColors, c.index);
    EXPECT_EQ(table->lstHTMLColors->FocusedIndex(), c.index);
    EXPECT_EQ(form->Farbe->Color, c.color);
    EXPECT_EQ(form->lblhex->Caption(), c.hex);
    EXPECT_EQ(form->PanColView->Color(), c.color);
    // A color value holds red in its lowest byte, then green, then blue. For RGB(255, 165, 0) the
    // box and the scroll bars must show 255, 165 and 0.
    EXPECT_EQ(form->txtR->Text().bytes(), std::to_string(c.color & 0xFF));
    EXPECT_EQ(form->scrRed->Position(), static_cast<int>(c.color & 0xFF));
    EXPECT_EQ(form->scrGreen->Position(), static_cast<int>((c.color >> 8) & 0xFF));
    EXPECT_EQ(form->scrBlue->Position(), static_cast<int>((c.color >> 16) & 0xFF));
  }
  EXPECT_TRUE(IsWindowVisible(table->Handle()));
  // Applying an entry reads the list only, so it must not cause My Colors to be written at the
  // end.
  EXPECT_FALSE(table->Modified);
}

TEST_F(ColorTableTest, DoubleClickOnAnEmptyListDoesNothing) {
  // An empty text still creates the file, so the list loads without an error and has no rows.
  Open(kHtml, std::string());
  table->Show();
  Apply(RGB(1, 2, 3));
  MouseDownAt(table->lstMyColors->Handle(), 40, 10, WM_LBUTTONDBLCLK);
  Pump();
  // The handler is also called directly, so that it has to cope with a list without a focused row
  // even if the list box reports no double click there.
  table->ColorListDoubleClick(*table->lstMyColors);
  EXPECT_EQ(form->Farbe->Color, RGB(1, 2, 3));
  EXPECT_TRUE(Fakes().errors.empty());
}

TEST_F(ColorTableTest, ArrowsAddTheCurrentColorUnderTheTypedName) {
  Open();
  table->Show();
  table->PageControl1->SetActivePage(table->tsHTML);  // still goes to My Colors
  Apply(RGB(1, 2, 3));
  Fakes().inputAnswers.push_back(std::string("Mine"));
  ClickArrows();
  Apply(RGB(200, 100, 50));
  // No value stands for Cancel. The color is added all the same, under an empty name, as the
  // fourth row and the last line of the file show.
  Fakes().inputAnswers.push_back(std::nullopt);
  ClickArrows();

  ASSERT_EQ(Fakes().inputsAsked.size(), 2u);
  EXPECT_EQ(Fakes().inputsAsked[0].caption, "New Color");
  EXPECT_EQ(Fakes().inputsAsked[0].prompt, "Name");
  EXPECT_EQ(Fakes().inputsAsked[0].initial, "");
  EXPECT_EQ(Names(*table->lstMyColors), (std::vector<std::string>{"Red", "Green", "Mine", ""}));
  const aColor& added = table->lstMyColors->Entry(2);
  EXPECT_EQ(added.Color, RGB(1, 2, 3));
  EXPECT_EQ(added.Red, 1);
  EXPECT_EQ(added.Green, 2);
  EXPECT_EQ(added.Blue, 3);
  EXPECT_EQ(table->lstMyColors->Entry(3).Color, RGB(200, 100, 50));
  EXPECT_EQ(table->lstHTMLColors->Count(), 5);
  EXPECT_TRUE(table->Modified);
  CloseTable();
  // The numbers are written as two hexadecimal digits each, red first: 200, 100 and 50 become
  // C86432. An empty name leaves the comma at the end of its line.
  EXPECT_EQ(MyColorsBytes(), "FF0000,Red\r\n00FF00,Green\r\n010203,Mine\r\nC86432,\r\n");
}

// A list of a million rows: the system's list has them all, the keys reach
// the last one, a new entry goes after it and keeps the selection, and the
// rows' texts are there for whoever reads the system's list.
TEST_F(ColorTableTest, AMillionEntriesAreRowsLikeAnyOther) {
  // Far more than 65,535, so a row number or position cut to 16 bits anywhere on the way would
  // fail the checks below.
  constexpr int kLines = 1000000;
  std::string mine;
  mine.reserve(kLines * 16);
  for (int i = 0; i < kLines; ++i) mine += "00FF00,Green " + std::to_string(i) + "\r\n";
  Open(kHtml, mine);
  table->Show();
  TColorListBox& list = *table->lstMyColors;
  ASSERT_EQ(list.Count(), kLines);
  EXPECT_EQ(SendMessageW(list.Handle(), LB_GETCOUNT, 0, 0), kLines);
  list.SetFocus();
  SendMessageW(list.Handle(), WM_KEYDOWN, VK_END, 0);
  Pump();
  EXPECT_EQ(list.FocusedIndex(), kLines - 1);
  EXPECT_TRUE(list.Selected(kLines - 1));
  EXPECT_EQ(list.SelCount(), 1);
  RECT last = list.ItemRect(kLines - 1), client;
  GetClientRect(list.Handle(), &client);
  EXPECT_LE(last.bottom, client.bottom) << "scrolled to the end";

  Fakes().inputAnswers.push_back(std::string("Last"));
  ClickArrows();
  ASSERT_EQ(list.Count(), kLines + 1);
  EXPECT_EQ(SendMessageW(list.Handle(), LB_GETCOUNT, 0, 0), kLines + 1);
  EXPECT_TRUE(list.Selected(kLines - 1));
  EXPECT_FALSE(list.Selected(kLines));
  EXPECT_EQ(list.FocusedIndex(), kLines - 1);
  wchar_t text[64] = L"";
  ASSERT_EQ(SendMessageW(list.Handle(), LB_GETTEXTLEN, kLines, 0), 4);
  SendMessageW(list.Handle(), LB_GETTEXT, kLines, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, L"Last");
  SendMessageW(list.Handle(), LB_GETTEXT, kLines - 1, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, L"Green 999999");
  // After the addition the last row has the index 1,000,000, so this asks for the first one past
  // the end, which must be refused like any other invalid index.
  EXPECT_EQ(SendMessageW(list.Handle(), LB_GETTEXT, kLines + 1, reinterpret_cast<LPARAM>(text)),
            LB_ERR);

  // Shift+Home selects from there to the top.
  SendMessageW(list.Handle(), WM_KEYDOWN, VK_DOWN, 0);
  BYTE keys[256], saved[256];
  // A key message does not say whether Shift is down; the list looks that up in the thread's key
  // state, where the high bit, 0x80, means pressed. The old state is put back at once so that
  // later keys and tests do not see Shift held.
  GetKeyboardState(saved);
  std::copy(saved, saved + 256, keys);
  keys[VK_SHIFT] = keys[VK_LSHIFT] = 0x80;
  SetKeyboardState(keys);
  SendMessageW(list.Handle(), WM_KEYDOWN, VK_HOME, 0);
  SetKeyboardState(saved);
  Pump();
  // The Down key before had moved the focus and the selection to the new last row, so the range
  // from there to the top takes in all 1,000,001 rows.
  EXPECT_EQ(list.SelCount(), kLines + 1);
  EXPECT_EQ(list.FocusedIndex(), 0);
}

TEST_F(ColorTableTest, MenuItemsFollowTheSelection) {
  Open(kHtml, std::string("FF0000,Red\r\n00FF00,Green\r\n0000FF,Blue\r\n"));
  // Deleting and copying need at least one selected row, renaming exactly one. The handlers that
  // set this are called directly, so no menu has to open.
  struct {
    std::vector<int> selected;
    bool remove, rename, copy;
  } cases[] = {{{}, false, false, false}, {{1}, true, true, true}, {{0, 2}, true, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.selected.size());
    Select(*table->lstMyColors, c.selected);
    Select(*table->lstHTMLColors, c.selected);
    table->popMine->OnPopup(*table->popMine);
    table->popHTMLColors->OnPopup(*table->popHTMLColors);
    EXPECT_EQ(table->mnuDeletemycolor->Enabled, c.remove);
    EXPECT_EQ(table->RenameColor1->Enabled, c.rename);
    EXPECT_EQ(table->mnuCopytoMyColors->Enabled, c.copy);
  }
}

// A timer repeats until it is killed, so that comes first. It was set without a window, so the
// system chose its id, which arrives here as the third parameter.
void CALLBACK CloseMenu(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  EndMenu();
}

TEST_F(ColorTableTest, RightClickOpensTheListsMenuAfterItsPopupHandler) {
  Open();
  table->Show();
  // Two rows are selected, and the menu items are then set to the opposite of what that calls for.
  // The final states can thus only come from the popup handler.
  Select(*table->lstMyColors, {0, 1});
  table->mnuDeletemycolor->Enabled = false;
  table->RenameColor1->Enabled = true;
  POINT p = ItemCenter(*table->lstMyColors, 0);
  ClientToScreen(table->lstMyColors->Handle(), &p);
  // The menu's own loop runs the timer, which closes it without a choice.
  SetTimer(nullptr, 0, 100, &CloseMenu);
  // This call returns only when the menu has closed, so the timer has to be running beforehand.
  // The message takes screen coordinates, hence the conversion above.
  SendMessageW(table->lstMyColors->Handle(), WM_CONTEXTMENU,
               reinterpret_cast<WPARAM>(table->lstMyColors->Handle()), MAKELPARAM(p.x, p.y));
  Pump();
  EXPECT_TRUE(table->mnuDeletemycolor->Enabled);
  EXPECT_FALSE(table->RenameColor1->Enabled);
  EXPECT_EQ(table->lstMyColors->Count(), 2);
  EXPECT_FALSE(table->Modified);
}

// Shift+F10 or the menu key: the list's menu opens at its selected row, or
// within what shows of the list when that row is scrolled away.
TEST_F(ColorTableTest, MenuFromTheKeyboardOpensAtTheSelectedRow) {
  // Enough rows to scroll the selected one out of view. Counting from 10 to 49 gives two digits
  // each time, so each line has the six its color needs.
  std::string html;
  for (int i = 0; i < 40; ++i)
    html += "0000" + std::to_string(10 + i) + ",Blue" + std::to_string(i) + "\r\n";
  Open(html);
  table->Show();
  struct {
    TColorListBox* list;
    std::vector<int> selected;
    int focused, top, row;  // row -1: the list's middle
  } cases[] = {
      {table->lstMyColors, {1}, 1, 0, 1},
      {table->lstMyColors, {0}, 1, 0, 0},      // the selected row, not the focused one
      {table->lstMyColors, {}, 1, 0, 1},       // nothing selected: the focused row
      {table->lstHTMLColors, {2}, 2, 20, -1},  // scrolled out of view
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.list->Name << " row " << c.row);
    table->PageControl1->SetActivePage(c.list == table->lstMyColors ? table->tsMine
                                                                    : table->tsHTML);
    Select(*c.list, c.selected);
    // The focus and the scroll position come after the selection, so that each case starts from
    // exactly the row and top it names. In the last case the list begins at row 20 and the
    // selected row 2 lies above it, so the menu is expected at the middle of the client area.
    c.list->SetFocusedIndex(c.focused);
    SendMessageW(c.list->Handle(), LB_SETTOPINDEX, static_cast<WPARAM>(c.top), 0);
    RECT client;
    GetClientRect(c.list->Handle(), &client);
    POINT want = c.row >= 0
                     ? ItemCenter(*c.list, c.row)
                     : POINT{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
    ClientToScreen(c.list->Handle(), &want);
    const RECT menu = KeyboardMenuOf(c.list->Handle());
    EXPECT_EQ(menu.left, want.x);
    EXPECT_EQ(menu.top, want.y);
  }
}

TEST_F(ColorTableTest, DeletingEverySelectedItemKeepsTheOthersInOrder) {
  Open(kHtml, std::string("FF0000,A\r\n00FF00,B\r\n0000FF,C\r\n000000,D\r\n"));
  // Rows move up as earlier ones go: once A is deleted, C is row 1, and deleting row 2 next would
  // remove D. B and D remaining shows that the old indexes were not used that way.
  Select(*table->lstMyColors, {0, 2});
  table->mnuDeletemycolor->Click();
  EXPECT_EQ(Names(*table->lstMyColors), (std::vector<std::string>{"B", "D"}));
  EXPECT_EQ(table->lstMyColors->SelCount(), 0);
  EXPECT_TRUE(table->Modified);
}

TEST_F(ColorTableTest, DeletingAllLeavesAZeroByteFile) {
  Open();
  Select(*table->lstMyColors, {0, 1});
  table->mnuDeletemycolor->Click();
  EXPECT_EQ(table->lstMyColors->Count(), 0);
  CloseTable();
  // Existence and size are asked of the file system because ReadBytes would return an empty string
  // for a missing file as well.
  EXPECT_TRUE(fs::exists(dir / "MyColors.txt"));
  EXPECT_EQ(fs::file_size(dir / "MyColors.txt"), 0u);
}

TEST_F(ColorTableTest, CopiesAreNewEntriesInHtmlOrder) {
  Open();
  // The rows are named out of order on purpose; the copies must still follow the order of the HTML
  // list, 0, 2, 4, after the entries already there.
  Select(*table->lstHTMLColors, {4, 0, 2});
  table->mnuCopytoMyColors->Click();
  EXPECT_EQ(Names(*table->lstMyColors),
            (std::vector<std::string>{"Red", "Green", "AliceBlue", "Aqua", "Aquamarine"}));
  EXPECT_EQ(table->lstHTMLColors->SelCount(), 3);
  EXPECT_TRUE(table->Modified);
  EXPECT_EQ(table->lstMyColors->Entry(3), table->lstHTMLColors->Entry(2));
  // The entries are equal in value, but each name has storage of its own, so changing or deleting
  // a copy cannot reach the HTML entry.
  EXPECT_NE(table->lstMyColors->At(3).Name.data(), table->lstHTMLColors->At(2).Name.data());

  // The copies go their own way; the HTML entries stay and still apply.
  Select(*table->lstMyColors, {3});
  table->mnuDeletemycolor->Click();
  // With the copy of Aqua gone, row 2 is the copy of AliceBlue. Renaming goes by the focused row,
  // so it is set here. The saved line keeps that entry's color, F0F8FF, under the new name.
  table->lstMyColors->SetFocusedIndex(2);
  Fakes().inputAnswers.push_back(std::string("Renamed"));
  table->RenameColor1->Click();
  EXPECT_EQ(Names(*table->lstMyColors),
            (std::vector<std::string>{"Red", "Green", "Renamed", "Aquamarine"}));
  EXPECT_EQ(table->lstHTMLColors->ItemText(0).bytes(), "AliceBlue");
  EXPECT_EQ(table->lstHTMLColors->Entry(0).Name, "AliceBlue");
  table->Show();
  table->PageControl1->SetActivePage(table->tsHTML);
  DoubleClick(*table->lstHTMLColors, 2);
  EXPECT_EQ(form->Farbe->Color, RGB(0, 255, 255));
  CloseTable();
  EXPECT_EQ(MyColorsBytes(),
            "FF0000,Red\r\n00FF00,Green\r\nF0F8FF,Renamed\r\n7FFFD4,Aquamarine\r\n");
}

TEST_F(ColorTableTest, RenameTakesTheFocusedItemAndCancelKeepsTheName) {
  Open(kHtml, std::string("FF0000,Red\r\n00FF00,Green\r\n0000FF,Blue\r\n"));
  table->Show();
  POINT p = ItemCenter(*table->lstMyColors, 1);
  // A real click is used because it both selects the row and gives it the focus, and it is the
  // focused row that renaming takes.
  ClickAt(table->lstMyColors->Handle(), p.x, p.y);
  ASSERT_EQ(table->lstMyColors->SelCount(), 1);
  ASSERT_EQ(table->lstMyColors->FocusedIndex(), 1);
  Fakes().inputAnswers.push_back(std::nullopt);
  table->RenameColor1->Click();
  ASSERT_EQ(Fakes().inputsAsked.size(), 1u);
  EXPECT_EQ(Fakes().inputsAsked[0].caption, "New Color");
  EXPECT_EQ(Fakes().inputsAsked[0].prompt, "Name");
  // The box starts empty and does not offer the present name.
  EXPECT_EQ(Fakes().inputsAsked[0].initial, "");
  EXPECT_EQ(Names(*table->lstMyColors), (std::vector<std::string>{"Red", "Green", "Blue"}));
  EXPECT_EQ(table->lstMyColors->Entry(1).Name, "Green");
  EXPECT_FALSE(table->Modified);

  // An empty name given with OK does rename.
  Fakes().inputAnswers.push_back(std::string());
  table->RenameColor1->Click();
  EXPECT_EQ(Names(*table->lstMyColors), (std::vector<std::string>{"Red", "", "Blue"}));
  EXPECT_EQ(table->lstMyColors->Entry(1).Color, RGB(0, 255, 0));
  EXPECT_TRUE(table->Modified);
  CloseTable();
  EXPECT_EQ(MyColorsBytes(), "FF0000,Red\r\n00FF00,\r\n0000FF,Blue\r\n");
}

TEST_F(ColorTableTest, AnUnchangedRunLeavesMyColorsUntouched) {
  const std::string mine = "ff0000,red\r\n00FF00;Green";  // not as the writer would write it
  Open(kHtml, mine);
  // Four hundred days back is far beyond any rounding of file times, so even a rewrite with the
  // same bytes would show as a different time.
  fs::last_write_time(dir / "MyColors.txt",
                      fs::file_time_type::clock::now() - std::chrono::hours(24 * 400));
  const auto old = fs::last_write_time(dir / "MyColors.txt");  // as the file system keeps it
  table->Show();
  // Applying a color, selecting rows, opening the menu and closing the window are all uses that
  // must not count as a change to the list.
  DoubleClick(*table->lstMyColors, 0);
  Select(*table->lstMyColors, {0, 1});
  table->popMine->OnPopup(*table->popMine);
  SendMessageW(table->Handle(), WM_CLOSE, 0, 0);
  CloseTable();
  EXPECT_EQ(MyColorsBytes(), mine);
  EXPECT_EQ(fs::last_write_time(dir / "MyColors.txt"), old);
}

// Lines that were not loaded stay in the file: a malformed line and what
// follows it behind the new entries, a file never loaded ahead of them.
TEST_F(ColorTableTest, LinesThatWereNotLoadedAreWrittenBack) {
  Fakes().ExpectBoxes();
  struct {
    const char* what;
    std::string html;
    std::optional<std::string> mine;
    std::vector<std::string> loaded;
    size_t errors;
    std::string written;
  } cases[] = {
      {"a full load",
       kHtml,
       std::string("FF0000,Red\r\n"),
       {"Red"},
       0,
       "FF0000,Red\r\n010203,New\r\n"},
      {"My Colors stops at a bad line",
       kHtml,
       std::string("FF0000,Red\r\n#00FF00,Bad\r\n0000FF,Blue"),
       {"Red"},
       1,
       "FF0000,Red\r\n010203,New\r\n#00FF00,Bad\r\n0000FF,Blue"},
      {"HTML fails first, My Colors never loads",
       "F0F8FF,AliceBlue\r\nFFA5\r\n",
       std::string("FF0000,Red\r\n0000FF,Blue\r\n"),
       {},
       1,
       "FF0000,Red\r\n0000FF,Blue\r\n010203,New\r\n"},
      {"no MyColors.txt: created empty", kHtml, std::nullopt, {}, 0, "010203,New\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fakes().errors.clear();
    // Open leaves an existing file alone when it is given no text, so without this the last case
    // would find the file of the case before.
    fs::remove(dir / "MyColors.txt");
    Open(c.html, c.mine);
    EXPECT_EQ(Fakes().errors.size(), c.errors);
    EXPECT_EQ(Names(*table->lstMyColors), c.loaded);
    if (!c.mine) {
      EXPECT_EQ(MyColorsBytes(), "");
    }
    Apply(RGB(1, 2, 3));
    Fakes().inputAnswers.push_back(std::string("New"));
    table->Label1->Click();
    CloseTable();
    EXPECT_EQ(MyColorsBytes(), c.written);
    // Saving adds no error of its own: the count is still that of the loading.
    EXPECT_EQ(Fakes().errors.size(), c.errors);
  }
}

TEST_F(ColorTableTest, AFileThatCannotBeWrittenIsReportedAtTheEnd) {
  Fakes().ExpectBoxes();
  fs::create_directories(dir / "MyColors.txt");  // a folder where the file should be
  // The file text is left out so that Open does not try to write to the path the folder now
  // occupies. The HTML list is read first and is therefore complete despite the error.
  Open(kHtml, std::nullopt);
  ASSERT_EQ(Fakes().errors.size(), 1u);  // it could not be created either
  EXPECT_EQ(table->lstHTMLColors->Count(), 5);
  // Adding an entry marks the list as changed; without that, closing the table would not try to
  // write and there would be no second error.
  Fakes().inputAnswers.push_back(std::string("New"));
  table->Label1->Click();
  CloseTable();
  ASSERT_EQ(Fakes().errors.size(), 2u);
  // The message is matched by its German wording, which says that the file cannot be created.
  EXPECT_NE(Fakes().errors[1].find("kann nicht erstellt werden."), std::string::npos)
      << Fakes().errors[1];
  EXPECT_TRUE(fs::is_directory(dir / "MyColors.txt"));
}

}  // namespace
}  // namespace gui

namespace gui {
namespace {

// As the program starts: the lists are read first, the window is made later
// (here by the main window's button) and takes them as they were read.
TEST_F(ColorTableTest, APutOffTableShowsTheListsReadBeforeAndSavesAsTheyWere) {
  // Writing depends on a change made in the window: with none, the file keeps the appended line
  // because it is not touched at all. With one, the file becomes the rows read at the start, then
  // the new entry, then the line that was appended after the reading.
  struct {
    const char* what;
    bool made, add;
    std::string file;  // MyColors.txt at the end
  } cases[] = {
      {"never made: nothing written", false, false,
       "FF0000,Red\r\n00FF00,Green\r\n0000FF,Appended\r\n"},
      {"made, unchanged: nothing written", true, false,
       "FF0000,Red\r\n00FF00,Green\r\n0000FF,Appended\r\n"},
      {"made, an entry added: saved with the line appended meanwhile", true, true,
       "FF0000,Red\r\n00FF00,Green\r\n010203,Mine\r\n0000FF,Appended\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(dir / "HTMLcolors.txt", kHtml);
    WriteBytes(dir / "MyColors.txt", "FF0000,Red\r\n00FF00,Green\r\n");
    // The lists are shared because the function that makes the window is stored and run later. It
    // moves them into the table, so it can supply them only once, and each case reads them anew.
    auto lists = std::make_shared<TColorTableLists>();
    ReadColorTableLists(dir, *lists);
    // Another program adds a line before the window is made.
    WriteBytes(dir / "MyColors.txt", "FF0000,Red\r\n00FF00,Green\r\n0000FF,Appended\r\n");

    ui::Application& app = *ui::Application::Instance();
    app.CreateFormLater(
        frmColTable, [lists] { return std::make_unique<TfrmColTable>(*Form1, std::move(*lists)); });
    // Registering the form must not make it yet: the pointer stays null until the button's handler
    // asks for the window.
    ASSERT_EQ(frmColTable, nullptr);
    if (c.made) {
      form->btnNamedColorsClick(*form->btnNamedColors);
      Pump();
      ASSERT_NE(frmColTable, nullptr);
      EXPECT_TRUE(IsWindowVisible(frmColTable->Handle()));
      EXPECT_EQ(Names(*frmColTable->lstMyColors), (std::vector<std::string>{"Red", "Green"}));
      EXPECT_EQ(Names(*frmColTable->lstHTMLColors).size(), 5u);
      EXPECT_EQ(frmColTable->MyColorsFile, dir / "MyColors.txt");
      EXPECT_FALSE(frmColTable->Modified);
      if (c.add) {
        Apply(RGB(1, 2, 3));
        Fakes().inputAnswers.push_back(std::string("Mine"));
        frmColTable->Label1Click(*frmColTable->Label1);
      }
    }
    // This is what saves here. The fixture's own table pointer was never set in this test, so
    // TearDown finds nothing more to close.
    app.DestroyForms();
    EXPECT_EQ(frmColTable, nullptr);
    EXPECT_EQ(MyColorsBytes(), c.file);
    EXPECT_TRUE(Fakes().errors.empty());
  }
}

}  // namespace
}  // namespace gui
