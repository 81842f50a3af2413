// The main window's commands, driven with real messages: the gray marks, the
// decimal and hexadecimal fields, the color dialog, the format menus and the
// scroll bars.
#include <algorithm>
#include <string>
#include <vector>

#include "MainFixture.h"
#include "core/Seam.h"
#include "core/TextFormat.h"

namespace gui {
namespace {

// The window already shows this color when a test starts, and several tests rely on that without
// applying it first. It reads #D00F35 in hexadecimal. Its three channels differ, so swapped
// channels show up in a comparison.
const TColor kStart = RGB(208, 15, 53);

// The texts are compared byte for byte, so the sharp s is spelled out as its two UTF-8 bytes. The
// blank after \x9F also ends the escape; a hexadecimal digit there would be read as part of it.
const char kSixCharacters[] = "Der Wert mu\xC3\x9F aus 6 Zeichen bestehen";
const char kHexLetters[] = "Die Buchstaben im Hexadezimalsystem lauten A, B, C, D, E, oder F !!!";

// Everything a command may change, in one line, so that "nothing changed"
// is one comparison and a failure shows what moved.
std::string Snapshot(TForm1& f) {
  // txtHEX is left out because a refused hexadecimal entry may empty that field while the rest of
  // the window stays as it was. Tests that care about it check it separately.
  return std::to_string(f.Farbe->Color) + " | " + f.lblRGB->Caption() + " | " +
         f.lblhex->Caption() + " | " + f.lbl32bit->Caption() + " | " + f.lblPov->Caption() +
         " | fields " + f.txtR->Text().bytes() + "," + f.TxtG->Text().bytes() + "," +
         f.txtB->Text().bytes() + " | bars " + std::to_string(f.scrRed->Position()) + "," +
         std::to_string(f.scrGreen->Position()) + "," + std::to_string(f.scrBlue->Position()) +
         " | swatches " + std::to_string(f.PanColView->Color()) + "," +
         std::to_string(f.panRed->Color()) + "," + std::to_string(f.PanGreen->Color()) + "," +
         std::to_string(f.PanBlue->Color());
}

class MainCommandsTest : public MainWindowTest {
 protected:
  // Replaces a field's text by typing into it, as the user does.
  void Type(ui::MaskEdit* field, const std::wstring& text) {
    // Taking the focus first matters beyond the typing: it makes the previously focused field lose
    // it, which empties txtHEX if that was the one. Without the clearing, the typed characters
    // would join the old text. The field still has the focus afterwards.
    field->SetFocus();
    field->SetText(ui::AnsiText());
    TypeText(field->Handle(), text);
  }
  // Expects the whole window to show color, bars included.
  void ExpectShows(TColor color) {
    // A TColor keeps red in the lowest byte, then green, then blue. RGB(208, 15, 53) is 0x350FD0,
    // which splits into 0xD0, 0x0F and 0x35.
    const int r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
    EXPECT_EQ(form->Farbe->Color, color);
    EXPECT_EQ(form->PanColView->Color(), color);
    EXPECT_EQ(form->txtR->Text().bytes(), std::to_string(r));
    EXPECT_EQ(form->TxtG->Text().bytes(), std::to_string(g));
    EXPECT_EQ(form->txtB->Text().bytes(), std::to_string(b));
    EXPECT_EQ(form->scrRed->Position(), r);
    EXPECT_EQ(form->scrGreen->Position(), g);
    EXPECT_EQ(form->scrBlue->Position(), b);
  }
  // A pixel of the control that shows its fill color, in its parent's client coordinates.
  POINT BlackPixelOf(const ui::Control& c) {
    // GetPixel reads what is really on the surface, so the surface is repainted at once and
    // pending messages are handled before the search.
    HWND surface = SurfaceOf(c);
    RedrawWindow(surface, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Pump();
    ui::WindowDc dc(surface);
    const RECT& r = c.BoundsRect();
    // The search goes row by row and stops at the first hit; right and bottom lie just outside the
    // control. A failed GetPixel returns 0xFFFFFFFF, which the mask turns into white, so it can't
    // pass for black.
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if ((GetPixel(dc.get(), x, y) & 0xFFFFFF) == clBlack) return {x, y};
    // The failure is recorded without ending the test, so the caller still needs a point to click
    // and gets the center.
    ADD_FAILURE() << c.Name << " shows no black pixel";
    return CenterOf(c);
  }
};

// Each row pairs a mark with another way of pressing it: left, right, middle, left with Shift, and
// a double click. The expected color depends on the mark alone.
TEST_F(MainCommandsTest, GrayMarksSetTheirGrayWithAnyButton) {
  struct {
    ui::Shape* mark;
    UINT message;
    WPARAM keys;
    int gray;
  } cases[] = {{form->Shape4, WM_LBUTTONDOWN, MK_LBUTTON, 0},
               {form->Shape3, WM_RBUTTONDOWN, MK_RBUTTON, 64},
               {form->Shape1, WM_MBUTTONDOWN, MK_MBUTTON, 128},
               {form->Shape2, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, 192},
               {form->Shape5, WM_LBUTTONDBLCLK, MK_LBUTTON, 255}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mark->Name);
    // This color is no gray and shares no channel with any expected result, so every mark has to
    // change all three channels, the one for 0 included.
    Apply(RGB(1, 2, 3));
    POINT p = BlackPixelOf(*c.mark);
    MouseDownAt(SurfaceOf(*c.mark), p.x, p.y, c.message, c.keys);
    // The release must belong to the button that was pressed. The double click has no case of its
    // own and ends with the left button's release, as the plain left press does.
    SendMessageW(SurfaceOf(*c.mark),
                 c.message == WM_RBUTTONDOWN   ? WM_RBUTTONUP
                 : c.message == WM_MBUTTONDOWN ? WM_MBUTTONUP
                                               : WM_LBUTTONUP,
                 0, MAKELPARAM(p.x, p.y));
    Pump();
    ExpectShows(RGB(c.gray, c.gray, c.gray));
  }
}

// Silver checked in every notation: 192 is 0xC0, 192 / 255 rounds to 0.75294, and 192 * 65536 +
// 192 * 256 + 192 is 12632256.
TEST_F(MainCommandsTest, GrayMarkWithTag3ShowsSilverEverywhere) {
  POINT p = BlackPixelOf(*form->Shape2);
  ClickAt(SurfaceOf(*form->Shape2), p.x, p.y);
  EXPECT_EQ(form->lblRGB->Caption(), "RGB(192, 192, 192)");
  EXPECT_EQ(form->lblhex->Caption(), "#C0C0C0");
  EXPECT_EQ(form->lbl32bit->Caption(), "12632256");
  EXPECT_EQ(form->lblPov->Caption(), "rgb <0.75294, 0.75294, 0.75294>");
  EXPECT_EQ(form->panRed->Color(), RGB(192, 0, 0));
  EXPECT_EQ(form->PanGreen->Color(), RGB(0, 192, 0));
  EXPECT_EQ(form->PanBlue->Color(), RGB(0, 0, 192));
  ExpectShows(RGB(192, 192, 192));
  // This asks the Windows control itself, so a position kept only in the wrapper object would not
  // pass.
  EXPECT_EQ(GetScrollPos(form->scrGreen->Handle(), SB_CTL), 192);
}

// Values above 255 keep only their low byte: 300 becomes 44, 256 becomes 0 and 999 becomes 231.
// Leading blanks are accepted. The field that receives Enter varies to show that any of them
// applies all three.
TEST_F(MainCommandsTest, EnterInADecimalFieldAppliesAllThree) {
  struct {
    const wchar_t *red, *green, *blue;
    ui::MaskEdit* TForm1::*enterIn;
    TColor expected;
  } cases[] = {
      {L"300", L"15", L"53", &TForm1::txtR, RGB(44, 15, 53)},  // the field then reads "44"
      {L"256", L"999", L"0", &TForm1::TxtG, RGB(0, 231, 0)},
      {L"  7", L" 8", L"9", &TForm1::txtB, RGB(7, 8, 9)},
      {L"1", L"2", L"3", &TForm1::TxtG, RGB(1, 2, 3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ui::Narrow(std::wstring(c.red) + L"," + c.green + L"," + c.blue));
    Apply(kStart);
    Type(form->txtR, c.red);
    Type(form->TxtG, c.green);
    Type(form->txtB, c.blue);
    // Typing left the focus in txtB, so the field under test has to take it back before Enter.
    ui::MaskEdit* field = form->*c.enterIn;
    field->SetFocus();
    PressKey(field->Handle(), VK_RETURN);
    ExpectShows(c.expected);
    EXPECT_EQ(form->lblRGB->Caption(), "RGB(" + std::to_string(c.expected & 0xFF) + ", " +
                                           std::to_string((c.expected >> 8) & 0xFF) + ", " +
                                           std::to_string(c.expected >> 16) + ")");
  }
  EXPECT_TRUE(Fakes().errors.empty());
  EXPECT_TRUE(Fakes().messages.empty());
}

// The rows fix the order of conversion. With red empty and green "1 2", green is reported; with "4
// 4" in blue, blue is reported although the other two are empty. The last row shows that a
// trailing blank is refused, unlike the leading ones in the test above.
TEST_F(MainCommandsTest, BadDecimalFieldRaisesNamingTheFirstInBlueGreenRedOrder) {
  Fakes().ExpectBoxes();
  struct {
    const wchar_t *red, *green, *blue;
    const char* error;
  } cases[] = {
      {L"", L"15", L"53", "'' ist kein g\xC3\xBCltiger Integerwert."},
      {L"", L"1 2", L"53", "'1 2' ist kein g\xC3\xBCltiger Integerwert."},
      {L"", L"", L"4 4", "'4 4' ist kein g\xC3\xBCltiger Integerwert."},
      {L"2 ", L"1", L"1", "'2 ' ist kein g\xC3\xBCltiger Integerwert."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    Fakes().Reset();
    Apply(kStart);
    Type(form->txtR, c.red);
    Type(form->TxtG, c.green);
    Type(form->txtB, c.blue);
    // Taken after the typing, because the snapshot contains the three decimal fields. Equality
    // afterwards therefore also proves that the bad entries stay in place for correction.
    const std::string before = Snapshot(*form);
    form->TxtG->SetFocus();
    PressKey(form->TxtG->Handle(), VK_RETURN);
    EXPECT_EQ(Fakes().errors, std::vector<std::string>{c.error});
    EXPECT_EQ(Snapshot(*form), before);
  }
}

// Both entries would change the color if one of these keys applied them: 12 would replace the red
// value, and 0000ff is pure blue.
TEST_F(MainCommandsTest, KeysOtherThanEnterOnlyEdit) {
  Type(form->txtR, L"12");
  const WPARAM keys[] = {VK_RIGHT, VK_F5, VK_SPACE, VK_ESCAPE};
  for (WPARAM vk : keys) PressKey(form->txtR->Handle(), vk);
  Type(form->txtHEX, L"0000ff");
  for (WPARAM vk : keys) PressKey(form->txtHEX->Handle(), vk);
  EXPECT_EQ(form->Farbe->Color, kStart);
  EXPECT_EQ(form->lblRGB->Caption(), "RGB(208, 15, 53)");
  EXPECT_EQ(form->txtHEX->Text().bytes(), "0000ff");
  EXPECT_TRUE(Fakes().messages.empty());
}

// The expected results show three checks in turn. Fewer than six characters give the first message
// and keep the text; a wrong letter gives the second and empties the field; a blank passes both
// and fails in the conversion, which keeps the text. Upper and lower case may be mixed.
TEST_F(MainCommandsTest, HexFieldCases) {
  Fakes().ExpectBoxes();
  enum Outcome { Applied, FirstMessage, SecondMessage, ConversionError };
  struct {
    const wchar_t* typed;
    Outcome outcome;
    TColor color;            // when applied
    const char* fieldAfter;  // the field right after Enter
  } cases[] = {
      {L"d00f35", Applied, kStart, "d00f35"},
      {L"C0c0C0", Applied, RGB(192, 192, 192), "C0c0C0"},
      {L"000000", Applied, RGB(0, 0, 0), "000000"},
      {L"12345", FirstMessage, 0, "12345"},
      {L"", FirstMessage, 0, ""},
      {L"12G456", SecondMessage, 0, ""},
      {L"GGGGGG", SecondMessage, 0, ""},
      {L"1234g6", SecondMessage, 0, ""},
      {L"12 456", ConversionError, 0, "12 456"},
      {L"12345 ", ConversionError, 0, "12345 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ui::Narrow(c.typed));
    Fakes().Reset();
    Apply(RGB(10, 20, 30));
    // Here the snapshot can be taken before the typing, since it doesn't include txtHEX.
    const std::string before = Snapshot(*form);
    Type(form->txtHEX, c.typed);
    PressKey(form->txtHEX->Handle(), VK_RETURN);
    EXPECT_EQ(form->txtHEX->Text().bytes(), c.fieldAfter);
    switch (c.outcome) {
      case Applied:
        ExpectShows(c.color);
        EXPECT_TRUE(Fakes().messages.empty());
        EXPECT_TRUE(Fakes().errors.empty());
        break;
      case FirstMessage:
      case SecondMessage:
        EXPECT_EQ(Fakes().messages, std::vector<std::string>{
                                        c.outcome == FirstMessage ? kSixCharacters : kHexLetters});
        EXPECT_TRUE(Fakes().errors.empty());
        EXPECT_EQ(Snapshot(*form), before);
        break;
      case ConversionError:
        EXPECT_TRUE(Fakes().messages.empty());
        // The error quotes a single blank and not the whole entry, so "12 456" and "12345 " lead
        // to the same text.
        EXPECT_EQ(Fakes().errors,
                  std::vector<std::string>{"' ' ist kein g\xC3\xBCltiger Integerwert."});
        EXPECT_EQ(Snapshot(*form), before);
        break;
    }
  }
}

TEST_F(MainCommandsTest, HexFieldKeepsItsTextUntilTheFocusMovesOn) {
  // The window starts with kStart, the very color typed below, so it is set to black first;
  // otherwise Enter could do nothing and still pass.
  Apply(RGB(0, 0, 0));
  Type(form->txtHEX, L"d00f35");
  PressKey(form->txtHEX->Handle(), VK_RETURN);
  EXPECT_EQ(form->Farbe->Color, kStart);
  EXPECT_EQ(form->txtHEX->Text().bytes(), "d00f35");
  // Leaving the field empties it but must not be taken as a new entry: the color applied by Enter
  // stays.
  PressKey(form->txtHEX->Handle(), VK_TAB);
  EXPECT_TRUE(form->txtR->Focused());
  EXPECT_EQ(form->txtHEX->Text().bytes(), "");
  EXPECT_EQ(form->Farbe->Color, kStart);
}

// Real message boxes, closed by a timer as soon as they are up: showing one
// takes the focus away from the window without leaving the field.
class RealMessageBoxes : public FakeDialogs {
 public:
  // MessageBoxW returns only once the box is closed, so the timer has to be running before the
  // call. The box's own message loop delivers the ticks to CloseBox. A timer without a window gets
  // a new id from SetTimer and keeps repeating, hence the KillTimer with that id.
  void ShowMessage(const std::string& text) override {
    messages.push_back(text);
    UINT_PTR timer = SetTimer(nullptr, 0, 50, &CloseBox);
    answers.push_back(MessageBoxW(GetActiveWindow(), ui::Widen(text).c_str(), L"test", MB_OK));
    KillTimer(nullptr, timer);
  }
  std::vector<int> answers;
  // Static because the timer callback receives no pointer to the object. It keeps its value from
  // one box to the next.
  static inline HWND focusWhileShown = nullptr;

 private:
  static void CALLBACK CloseBox(HWND, UINT, UINT_PTR, DWORD) {
    // "#32770" is the window class of Windows dialogs. A tick that comes while something else is
    // active does nothing, and the next one tries again 50 ms later. The focus must be noted
    // before the box is told to close, since closing gives it back to the window.
    HWND box = GetActiveWindow();
    wchar_t cls[16] = {};
    GetClassNameW(box, cls, 16);
    if (std::wstring(cls) != L"#32770") return;
    focusWhileShown = GetFocus();
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  }
};

TEST_F(MainCommandsTest, AMessageBoxDoesNotCountAsLeavingTheHexField) {
  // Declared outside the inner block so that its records can still be read after installed has
  // gone.
  RealMessageBoxes boxes;
  {
    const seam::Install<ui::Dialogs> installed(boxes);
    Type(form->txtHEX, L"12345");
    PressKey(form->txtHEX->Handle(), VK_RETURN);
  }
  EXPECT_EQ(boxes.messages, std::vector<std::string>{kSixCharacters});
  EXPECT_EQ(boxes.answers, std::vector<int>{IDOK});
  // A null handle has to end the test here: GetAncestor would return null for it, which differs
  // from the form's handle, and the next check would pass without proving anything.
  ASSERT_NE(RealMessageBoxes::focusWhileShown, nullptr);
  EXPECT_NE(GetAncestor(RealMessageBoxes::focusWhileShown, GA_ROOT), form->Handle());
  EXPECT_EQ(form->txtHEX->Text().bytes(), "12345");
  // The box took the Enter's character along; typing goes on in the field.
  TypeText(form->txtHEX->Handle(), L"6");
  // The five characters survived the box, so the added 6 completes 123456 and this Enter applies
  // it.
  PressKey(form->txtHEX->Handle(), VK_RETURN);
  EXPECT_EQ(form->Farbe->Color, RGB(0x12, 0x34, 0x56));
  EXPECT_EQ(form->txtHEX->Text().bytes(), "123456");
  // Leaving it for real still empties it.
  form->btnAbout->SetFocus();
  Pump();
  EXPECT_EQ(form->txtHEX->Text().bytes(), "");
}

// The answers are queued before the click because the dialog is asked for while the click is being
// handled. An empty answer stands for a cancelled dialog.
TEST_F(MainCommandsTest, ColorDialogOpensOnTheCurrentColorAndAppliesOnlyOk) {
  Apply(RGB(1, 2, 3));
  Fakes().colorAnswers.push_back(RGB(100, 150, 200));
  SendMessageW(form->btnWinCol->Handle(), BM_CLICK, 0, 0);
  Pump();
  EXPECT_EQ(Fakes().colorDialogOpenedWith, std::vector<TColor>{RGB(1, 2, 3)});
  ExpectShows(RGB(100, 150, 200));
  EXPECT_EQ(form->lblhex->Caption(), "#6496C8");

  const std::string before = Snapshot(*form);
  Fakes().colorAnswers.push_back(std::nullopt);
  SendMessageW(form->btnWinCol->Handle(), BM_CLICK, 0, 0);
  Pump();
  // The second dialog opens on the color chosen in the first, not on the one the test started
  // with.
  EXPECT_EQ(Fakes().colorDialogOpenedWith.back(), RGB(100, 150, 200));
  EXPECT_EQ(Snapshot(*form), before);
}

// The steps build on each other: hexadecimal and POV formats are chosen independently, so each row
// repeats the other group's last choice. One item is clicked twice in a row to show that a second
// click doesn't clear its check. The last two rows return to the defaults. The fractions are 208,
// 15 and 53 divided by 255.
TEST_F(MainCommandsTest, FormatChoicesKeepOneCheckAndLeaveTheBars) {
  struct {
    ui::MenuItem* TForm1::*item;
    const char *hex, *pov;
  } steps[] = {
      {&TForm1::PopHexDollar, "$D00F35", "rgb <0.81569, 0.05882, 0.20784>"},
      {&TForm1::POVRayFilter1, "$D00F35", "rgbf <0.81569, 0.05882, 0.20784, 0.5>"},
      {&TForm1::PasteBGCOLOR1, "BGCOLOR=\"#D00F35\"", "rgbf <0.81569, 0.05882, 0.20784, 0.5>"},
      {&TForm1::Usenone1, "D00F35", "rgbf <0.81569, 0.05882, 0.20784, 0.5>"},
      {&TForm1::POVRayTransparent1, "D00F35", "rgbt <0.81569, 0.05882, 0.20784, 0.5>"},
      {&TForm1::Pastewithpigment1, "D00F35", "pigment {rgb <0.81569, 0.05882, 0.20784>}"},
      {&TForm1::Noformattingjustvalues1, "D00F35", "rgb (0.81569, 0.05882, 0.20784)"},
      {&TForm1::Noformattingjustvalues1, "D00F35", "rgb (0.81569, 0.05882, 0.20784)"},
      {&TForm1::UsePovRayFormatdefault1, "D00F35", "rgb <0.81569, 0.05882, 0.20784>"},
      {&TForm1::popHexDefault, "#D00F35", "rgb <0.81569, 0.05882, 0.20784>"},
  };
  // One bar away from the color: a format change must not put it back.
  form->Updating = true;
  // With Updating set, moving the bar doesn't reach the color, so the bar stands at 99 while blue
  // remains 53. Any syncing of the bars by a later format change would bring it back to 53 and be
  // caught.
  form->scrBlue->SetPosition(99);
  form->Updating = false;
  ASSERT_EQ(form->Farbe->Color, kStart);

  ui::MenuItem* hexChecked = form->popHexDefault;
  ui::MenuItem* povChecked = form->UsePovRayFormatdefault1;
  for (const auto& s : steps) {
    ui::MenuItem* item = form->*s.item;
    SCOPED_TRACE(item->Name);
    item->Click();
    const auto& hexItems = form->popHex->Items;
    // The menu that contains the item decides which expected check moves; the other menu's check
    // has to stay where it was.
    const bool isHex = std::find(hexItems.begin(), hexItems.end(), item) != hexItems.end();
    (isHex ? hexChecked : povChecked) = item;
    for (ui::MenuItem* i : form->popHex->Items) EXPECT_EQ(i->Checked, i == hexChecked) << i->Name;
    for (ui::MenuItem* i : form->PopPov->Items) EXPECT_EQ(i->Checked, i == povChecked) << i->Name;
    EXPECT_EQ(form->lblhex->Caption(), s.hex);
    EXPECT_EQ(form->lblPov->Caption(), s.pov);
    EXPECT_EQ(form->lblRGB->Caption(), "RGB(208, 15, 53)");
    EXPECT_EQ(form->Farbe->Color, kStart);
    EXPECT_EQ(form->scrBlue->Position(), 99);
    EXPECT_EQ(form->scrRed->Position(), 208);
  }
}

// Both formats are chosen before the color changes, so the labels must be rebuilt with the stored
// choice. A zero channel is written as plain 0, without decimals.
TEST_F(MainCommandsTest, FormatAppliesToLaterColors) {
  form->POVRayFilter1->Click();
  form->PasteBGCOLOR1->Click();
  POINT p = BlackPixelOf(*form->Shape4);
  ClickAt(SurfaceOf(*form->Shape4), p.x, p.y);
  EXPECT_EQ(form->lblhex->Caption(), "BGCOLOR=\"#000000\"");
  EXPECT_EQ(form->lblPov->Caption(), "rgbf <0, 0, 0, 0.5>");
}

// Scroll bar geometry in the bar's own client coordinates.
struct BarGeometry {
  int thumbCenter, arrowWidth, width, middleY;
};

BarGeometry GeometryOf(const ui::ScrollBar& bar) {
  // GetScrollBarInfo fails unless cbSize is set, and OBJID_CLIENT says that the handle is itself a
  // scroll bar. The thumb's ends are relative to the bar, while rcScrollBar is in screen
  // coordinates, so only its differences are used.
  SCROLLBARINFO sbi{};
  sbi.cbSize = sizeof sbi;
  EXPECT_TRUE(GetScrollBarInfo(bar.Handle(), OBJID_CLIENT, &sbi));
  return {(sbi.xyThumbTop + sbi.xyThumbBottom) / 2, sbi.dxyLineButton,
          static_cast<int>(sbi.rcScrollBar.right - sbi.rcScrollBar.left),
          static_cast<int>(sbi.rcScrollBar.bottom - sbi.rcScrollBar.top) / 2};
}

// A press of the left button on the bar, with the moves and the release
// already queued: the bar's own tracking loop takes them from there, as it
// takes the mouse input of a real drag.
void PressOnBar(const ui::ScrollBar& bar, int x, int y, const std::vector<int>& movesTo) {
  // The order is essential. The press is sent and doesn't return until the tracking loop sees the
  // button released, so the release must already be waiting in the queue, behind the moves. It
  // happens at the last move's position, or at the press itself if there are none.
  for (int to : movesTo) PostMessageW(bar.Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to, y));
  const int upAt = movesTo.empty() ? x : movesTo.back();
  PostMessageW(bar.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(upAt, y));
  SendMessageW(bar.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  Pump();
}

TEST_F(MainCommandsTest, DraggingTheThumbUpdatesEveryDisplayWithoutSyncingTheBars) {
  struct Seen {
    bool updating;
    int position;
    std::string rgb;
    TColor swatch;
  };
  std::vector<Seen> seen;
  for (ui::ScrollBar* bar : {form->scrRed, form->scrGreen, form->scrBlue}) {
    // Each bar's own handler is kept and runs first, so what is recorded is the window after the
    // update. All three bars are watched because syncing could fire any of them.
    bar->OnChange = [this, &seen, handler = bar->OnChange](ui::Component& sender) {
      handler(sender);
      seen.push_back({form->Updating, form->scrGreen->Position(), form->lblRGB->Caption(),
                      form->PanGreen->Color()});
    };
  }
  const BarGeometry g = GeometryOf(*form->scrGreen);
  std::vector<int> moves;
  // Twelve moves to the right, four pixels apart, from 4 to 48.
  for (int dx = 4; dx <= 48; dx += 4) moves.push_back(g.thumbCenter + dx);
  PressOnBar(*form->scrGreen, g.thumbCenter, g.middleY, moves);

  ASSERT_GE(seen.size(), 8u) << "the color follows the thumb while it moves";
  // Green starts at 15 and must rise with every recorded change. A change reported by another bar
  // would leave green's position as it was and fail the comparison.
  int last = 15;
  for (const Seen& s : seen) {
    SCOPED_TRACE(s.position);
    EXPECT_FALSE(s.updating) << "the scroll bars were synced during the drag";
    EXPECT_GT(s.position, last);
    last = s.position;
    EXPECT_EQ(s.rgb, "RGB(208, " + std::to_string(s.position) + ", 53)");
    EXPECT_EQ(s.swatch, RGB(0, s.position, 0));
  }
  EXPECT_EQ(form->Farbe->Green, form->scrGreen->Position());
  EXPECT_EQ(form->scrRed->Position(), 208);
  EXPECT_EQ(form->scrBlue->Position(), 53);
  EXPECT_EQ(form->TxtG->Text().bytes(), std::to_string(form->scrGreen->Position()));
}

// The range ends at 0 and 255, and a step that would pass an end stops there: 250 + 8 gives 255
// and 3 - 8 gives 0. At the ends themselves an arrow changes nothing.
TEST_F(MainCommandsTest, ArrowsStepByOneAndPagesByEight) {
  struct {
    int from;
    WORD code;
    int to;
  } cases[] = {{15, SB_LINERIGHT, 16},   {15, SB_LINELEFT, 14},    {15, SB_PAGERIGHT, 23},
               {15, SB_PAGELEFT, 7},     {250, SB_PAGERIGHT, 255}, {3, SB_PAGELEFT, 0},
               {255, SB_LINERIGHT, 255}, {0, SB_LINELEFT, 0}};
  HWND bar = form->scrGreen->Handle();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " code " + std::to_string(c.code));
    Apply(RGB(208, c.from, 53));
    // A scroll bar control reports to its parent, with the code in the low word and its own handle
    // in lParam. Sending that directly tests the steps without any mouse tracking.
    SendMessageW(GetParent(bar), WM_HSCROLL, MAKEWPARAM(c.code, 0), reinterpret_cast<LPARAM>(bar));
    SendMessageW(GetParent(bar), WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0),
                 reinterpret_cast<LPARAM>(bar));
    Pump();
    ExpectShows(RGB(208, c.to, 53));
    // The precision of two keeps the leading zero, so 7 is expected as 07.
    EXPECT_EQ(form->lblhex->Caption(), ui::Format("#D0%.2x35", {c.to}));
  }
}

// The clicks add up: the right arrow takes blue from 53 to 54, the trough between thumb and right
// arrow adds a page of eight for 62, and the left arrow takes one off for 61. Half an arrow's
// width from either edge hits the middle of that arrow.
TEST_F(MainCommandsTest, ClicksOnTheArrowAndTheTroughOfTheBar) {
  const BarGeometry g = GeometryOf(*form->scrBlue);
  PressOnBar(*form->scrBlue, g.width - g.arrowWidth / 2, g.middleY, {});
  EXPECT_EQ(form->scrBlue->Position(), 54);
  EXPECT_EQ(form->Farbe->Blue, 54);
  PressOnBar(*form->scrBlue, g.width - g.arrowWidth - 2, g.middleY, {});
  EXPECT_EQ(form->scrBlue->Position(), 62);
  EXPECT_EQ(form->lblRGB->Caption(), "RGB(208, 15, 62)");
  PressOnBar(*form->scrBlue, g.arrowWidth / 2, g.middleY, {});
  EXPECT_EQ(form->txtB->Text().bytes(), "61");
}

// The choices carry over from row to row, so the last one brings back the default hexadecimal
// format while the POV label keeps the filter format from the row before.
TEST_F(MainCommandsTest, RightClickOnANotationOpensItsFormatMenu) {
  struct {
    TLabelButton* label;
    ui::PopupMenu* menu;
    int downs;  // arrow presses in the open menu to reach the item
    const char* hex;
    const char* pov;
  } cases[] = {
      {form->lblhex, form->popHex, 2, "$D00F35", "rgb <0.81569, 0.05882, 0.20784>"},
      {form->lblPov, form->PopPov, 3, "$D00F35", "rgbf <0.81569, 0.05882, 0.20784, 0.5>"},
      {form->lblhex, form->popHex, 1, "#D00F35", "rgbf <0.81569, 0.05882, 0.20784, 0.5>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label->Name + " " + std::to_string(c.downs));
    int opened = 0;
    // The keys are posted from within OnPopup so that they are waiting when the menu starts
    // reading input. Without them the menu would stay open and the click would not return.
    c.menu->OnPopup = [&](ui::Component&) {
      ++opened;
      // Keys for the menu's own loop.
      for (int i = 0; i < c.downs; ++i) PostMessageW(form->Handle(), WM_KEYDOWN, VK_DOWN, 0);
      PostMessageW(form->Handle(), WM_KEYDOWN, VK_RETURN, 0);
    };
    HWND surface = SurfaceOf(*c.label);
    POINT p = CenterOf(*c.label);
    MouseDownAt(surface, p.x, p.y, WM_RBUTTONDOWN, MK_RBUTTON);
    SendMessageW(surface, WM_RBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    Pump();
    // The handler refers to opened and to the current row, so it must not outlive this pass of the
    // loop.
    c.menu->OnPopup = nullptr;
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(form->lblhex->Caption(), c.hex);
    EXPECT_EQ(form->lblPov->Caption(), c.pov);
  }
  EXPECT_TRUE(Fakes().errors.empty());
}

}  // namespace
}  // namespace gui
