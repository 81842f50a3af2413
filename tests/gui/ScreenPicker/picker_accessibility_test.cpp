// The picker as a screen reader reads it: named for its mode, with how it
// is used and its magnifier.
#include <cstdio>

#include "AccessibleWalk.h"
#include "MainFixture.h"
#include "ScreenPicker/ScreenPicker.h"

namespace gui {
namespace {

class PickerAccessibilityTest : public MainWindowTest {};

TEST_F(PickerAccessibilityTest, PickerIsNamedForItsModeAndSaysHowItIsUsed) {
  TfrmDT picker(*Form1);
  const AccRef client = ClientObject(picker.Handle());
  ASSERT_TRUE(client);
  EXPECT_EQ(picker.Caption(), "frmDT");
  EXPECT_EQ(SelfText(client, &IAccessible::get_accName), "Color Picker Mode");
  EXPECT_EQ(SelfText(WindowObject(picker.Handle()), &IAccessible::get_accName),
            "Color Picker Mode");
  // A window with a caption keeps it as its name.
  EXPECT_EQ(SelfText(WindowObject(form->Handle()), &IAccessible::get_accName), "Dab'n'Hue");
  const std::string how = SelfText(client, &IAccessible::get_accDescription);
  for (const char* part :
       {"left mouse button", "Shift", "magnifier", "Right click", "Shift+F10", "Menu key", "Exit"})
    EXPECT_NE(how.find(part), std::string::npos) << part;
  EXPECT_EQ(Walk(picker.Handle()),
            (std::vector<AccRow>{{ROLE_SYSTEM_GRAPHIC, "Magnifier", "", ""}}));
  picker.Destroy();
}

// The magnifier is not there before the first Shift move draws it; then it
// says the color under the pointer, and each move is told.
TEST_F(PickerAccessibilityTest, TheMagnifierShowsOnceDrawnWithTheColorUnderThePointer) {
  TfrmDT picker(*Form1);
  ShowWindow(picker.Handle(), SW_SHOWNOACTIVATE);
  Pump();
  const std::vector<AccChild> children = ChildrenOf(ClientObject(picker.Handle()));
  ASSERT_EQ(children.size(), 1u);
  EXPECT_NE(StateOf(children[0]) & STATE_SYSTEM_INVISIBLE, 0);
  const RECT lens = LocationOf(children[0]);
  POINT middle{(lens.left + lens.right) / 2, (lens.top + lens.bottom) / 2};
  EXPECT_NE(HitAt(ClientObject(picker.Handle()), middle).name, "Magnifier");
  HeardEvents events;
  const POINT at{picker.Image1->Left() + picker.Image1->Width() + 40, picker.Image1->Top() + 10};
  const TColor under = picker.ShownColor(at.x, at.y);
  picker.FormMouseMove(picker, ui::ssShift, at.x, at.y);
  EXPECT_EQ(StateOf(children[0]) & STATE_SYSTEM_INVISIBLE, 0);
  char hex[8];
  snprintf(hex, sizeof hex, "#%02X%02X%02X", GetRValue(under), GetGValue(under), GetBValue(under));
  EXPECT_EQ(RowOf(children[0]).value, hex);
  EXPECT_TRUE(events.Heard(EVENT_OBJECT_VALUECHANGE, picker.Handle(), OBJID_CLIENT, 1));
  picker.Destroy();
}

}  // namespace
}  // namespace gui
