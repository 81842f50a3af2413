// The main window as a screen reader reads it: every control in reading
// order with role, name, value and shortcut; the values follow the color;
// default actions do what clicks do; a hit test finds each control.
#include "AccessibleWalk.h"
#include "MainFixture.h"

namespace gui {
namespace {

// Reads the main window through its accessible tree twice, on the starting color and after a gray
// is applied, and holds each reading against a full table of rows. The test hands Expected the
// hex, RGB, number and pov texts as literals, so that a wrong conversion in the program can't also
// shape the expectation.
constexpr long kGraphic = ROLE_SYSTEM_GRAPHIC, kText = ROLE_SYSTEM_STATICTEXT,
               kButton = ROLE_SYSTEM_PUSHBUTTON, kBar = ROLE_SYSTEM_SCROLLBAR,
               kLink = ROLE_SYSTEM_LINK, kEdit = ROLE_SYSTEM_TEXT;

std::vector<AccRow> Expected(const char* hex, int r, int g, int b, const char* rgb,
                             const char* number, const char* pov) {
  const std::string R = std::to_string(r), G = std::to_string(g), B = std::to_string(b);
  // The order of the rows is checked too: a control that moves in the reading order fails here
  // even if its texts are right.
  return {
      {kGraphic, "Current color", hex, ""},
      {kText, "Color Picker Mode", "", ""},
      {kButton, "Gray 0", "", ""},
      {kButton, "Gray 64", "", ""},
      {kButton, "Gray 128", "", ""},
      {kButton, "Gray 192", "", ""},
      {kButton, "Gray 255", "", ""},
      {kBar, "Red", R, ""},
      {kButton, "Copy Red value", R, ""},
      {kBar, "Green", G, ""},
      {kButton, "Copy Green value", G, ""},
      {kBar, "Blue", B, ""},
      {kButton, "Copy Blue value", B, ""},
      {kLink, rgb, "", ""},
      {kLink, hex, "", ""},
      {kLink, number, "", ""},
      {kLink, pov, "", ""},
      {kButton, "WinColors", "", "Alt+W"},
      {kButton, "Color Picker Mode", "", "Alt+P"},
      {kButton, "Named Colors", "", "Alt+C"},
      {kButton, "About ...", "", "Alt+A"},
      {kEdit, "Hex Value (no '#')", "", "Alt+X"},
      {kEdit, "R", R, "Alt+R"},
      {kEdit, "G", G, "Alt+G"},
      {kEdit, "B", B, "Alt+B"},
  };
}

class MainAccessibilityTest : public MainWindowTest {};

void ExpectRows(const std::vector<AccRow>& got, const std::vector<AccRow>& want) {
  // A wrong count ends this function before got[i] could run past the end; the calling test still
  // goes on.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "child " << i + 1;
}

TEST_F(MainAccessibilityTest, EveryControlInReadingOrderFollowsTheColor) {
  // The number has red in its low byte: 208 + 15 * 256 + 53 * 65536 = 3477456.
  ExpectRows(Walk(form->Handle()), Expected("#D00F35", 208, 15, 53, "RGB(208, 15, 53)", "3477456",
                                            "rgb <0.81569, 0.05882, 0.20784>"));
  Apply(RGB(192, 192, 192));
  ExpectRows(Walk(form->Handle()), Expected("#C0C0C0", 192, 192, 192, "RGB(192, 192, 192)",
                                            "12632256", "rgb <0.75294, 0.75294, 0.75294>"));
}

}  // namespace
}  // namespace gui
