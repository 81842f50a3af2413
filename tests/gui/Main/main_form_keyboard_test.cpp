// The main window by keyboard: the tab order and the access keys.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "MainFixture.h"

namespace gui {
namespace {

// Focus is read back from the system after each key and compared by control name, so a test sees
// where the keyboard really went.
class KeyboardTest : public MainWindowTest {
 protected:
  std::string FocusedName() {
    ui::WinControl* c = ui::WinControl::FromHandle(GetFocus());
    // A focus on no window, or on one that belongs to no control, gives "(none)", which matches no
    // expected name.
    return c ? c->Name : "(none)";
  }
};

const std::vector<std::string> kTabOrder = {"scrRed",  "scrGreen",       "scrBlue", "btnWinCol",
                                            "Button1", "btnNamedColors", "txtHEX",  "txtR",
                                            "TxtG",    "txtB",           "btnAbout"};

TEST_F(KeyboardTest, TabVisitsTheControlsInOrderAndWraps) {
  form->scrRed->SetFocus();
  std::vector<std::string> visited{FocusedName()};
  // Eleven presses from the first of eleven stops: ten reach the others and the last must wrap, so
  // visited holds twelve names, scrRed at both ends.
  for (size_t i = 0; i < kTabOrder.size(); ++i) {
    PressKey(GetFocus(), VK_TAB);
    visited.push_back(FocusedName());
  }
  std::vector<std::string> expected = kTabOrder;
  expected.push_back("scrRed");
  EXPECT_EQ(visited, expected);
}

TEST_F(KeyboardTest, ShiftTabGoesBackwards) {
  form->scrRed->SetFocus();
  std::vector<std::string> visited;
  {
    // Shift counts as held only within this block.
    ShiftHeld shift;
    for (size_t i = 0; i < kTabOrder.size(); ++i) {
      PressKey(GetFocus(), VK_TAB);
      visited.push_back(FocusedName());
    }
  }
  // The reversed order without its last element, scrRed, where the walk starts: btnAbout comes
  // first, scrGreen last, and then scrRed again.
  std::vector<std::string> expected(kTabOrder.rbegin(), kTabOrder.rend() - 1);
  expected.push_back("scrRed");
  EXPECT_EQ(visited, expected);
}

TEST_F(KeyboardTest, AccessKeysFocusTheirControlAndPressTheButtons) {
  std::vector<std::string> clicks;
  // These handlers replace the form's own, so a press is only recorded and the color checked at
  // the end stays the start color.
  for (ui::Button* b : {form->btnWinCol, form->Button1, form->btnNamedColors, form->btnAbout})
    b->OnClick = [&clicks](ui::Component& sender) { clicks.push_back(sender.Name); };
  struct {
    wchar_t key;
    const char* focused;
    const char* clicked;  // or null
  } cases[] = {{L'w', "btnWinCol", "btnWinCol"},
               {L'p', "Button1", "Button1"},
               {L'c', "btnNamedColors", "btnNamedColors"},
               {L'a', "btnAbout", "btnAbout"},
               {L'x', "txtHEX", nullptr},
               {L'r', "txtR", nullptr},
               {L'g', "TxtG", nullptr},
               {L'B', "txtB", nullptr},
               {L'X', "txtHEX", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(ui::Narrow(std::wstring(1, c.key)));
    clicks.clear();
    // No case expects scrGreen, so a key that moves nothing fails the focus check.
    form->scrGreen->SetFocus();
    AltKey(GetFocus(), c.key);
    EXPECT_EQ(FocusedName(), c.focused);
    EXPECT_EQ(clicks, c.clicked ? std::vector<std::string>{c.clicked} : std::vector<std::string>{});
  }
  EXPECT_EQ(form->Farbe->Color, RGB(208, 15, 53));
}

TEST_F(KeyboardTest, AltWOpensTheColorDialog) {
  form->txtR->SetFocus();
  // Queued before the key, because the dialog takes its answer while the key is being handled.
  Fakes().colorAnswers.push_back(RGB(9, 8, 7));
  AltKey(GetFocus(), L'w');
  EXPECT_EQ(Fakes().colorDialogOpenedWith, std::vector<TColor>{RGB(208, 15, 53)});
  EXPECT_EQ(form->lblRGB->Caption(), "RGB(9, 8, 7)");
}

TEST_F(KeyboardTest, AccessKeyLeavingTheHexFieldEmptiesIt) {
  AltKey(form->Handle(), L'x');
  ASSERT_EQ(FocusedName(), "txtHEX");
  TypeText(GetFocus(), L"abc");
  // Shows that the text had arrived, so the empty field below comes from leaving it.
  EXPECT_EQ(form->txtHEX->Text().bytes(), "abc");
  AltKey(GetFocus(), L'g');
  EXPECT_EQ(FocusedName(), "TxtG");
  EXPECT_EQ(form->txtHEX->Text().bytes(), "");
}

TEST_F(KeyboardTest, LettersTypedIntoTheHexFieldStayThere) {
  // b, c, g, r and x are access keys elsewhere; in the field they are text.
  form->txtHEX->SetFocus();
  TypeText(GetFocus(), L"bcaxrg");
  EXPECT_EQ(FocusedName(), "txtHEX");
  // The x, r and g are kept too, though they are no hex digits: typing alone filters nothing.
  EXPECT_EQ(form->txtHEX->Text().bytes(), "bcaxrg");
}

}  // namespace
}  // namespace gui
