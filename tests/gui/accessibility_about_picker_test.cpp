// The About window and the picker as a screen reader reads them: the logo
// as one word, the four texts, the sweep that a click closes; the picker
// named for its mode, with how it is used and its magnifier.
#include "About/About.h"
#include "AccessibleWalk.h"
#include "MainFixture.h"
#include "ScreenPicker/ScreenPicker.h"

namespace gui {
namespace {

std::string SelfText(const AccRef& object,
                     HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) {
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR text = nullptr;
  if (FAILED((object.get()->*get)(self, &text)) || !text) return {};
  std::string utf8 = ui::Narrow(text);
  SysFreeString(text);
  return utf8;
}

class AboutAccessibilityTest : public MainWindowTest {};

TEST_F(AboutAccessibilityTest, LogoTextsAndTheSweepThatCloses) {
  TForm2 about(form->Handle());
  about.Show();
  Pump();
  const AccRef client = ClientObject(about.Handle());
  ASSERT_TRUE(client);
  EXPECT_EQ(SelfText(client, &IAccessible::get_accName), "About");
  // What a reader says as the window comes up, and window lists read: the
  // window's text, though it has no title bar to show it.
  wchar_t title[32] = L"";
  GetWindowTextW(about.Handle(), title, 32);
  EXPECT_EQ(ui::Narrow(title), "About");
  EXPECT_EQ(GetWindowLongW(about.Handle(), GWL_STYLE) & WS_CAPTION, 0);
  EXPECT_EQ(SelfText(WindowObject(about.Handle()), &IAccessible::get_accName), "About");
  const long text = ROLE_SYSTEM_STATICTEXT;
  EXPECT_EQ(Walk(about.Handle()),
            (std::vector<AccRow>{
                {text, "Dab'n'Hue", "", ""},
                {ROLE_SYSTEM_ANIMATION, "Sweep through the RGB color cube", "", ""},
                {text, about.Label10->Caption(), "", ""},
                {text, "Copyright (c) 2026 Dab'n'Hue developers", "", ""},
                {text, "https://dabnhue.example.org", "", ""},
                {text, "dabnhue@example.org", "", ""},
            }));
  std::vector<AccChild> children = ChildrenOf(client);
  ASSERT_EQ(children.size(), 6u);
  // The word covers all its letters, shadows included.
  RECT letters{}, word = LocationOf(children[0]);
  for (const ui::Label* l :
       {about.Label1, about.Label2, about.Label3, about.Label7, about.Label8, about.Label9}) {
    RECT r = l->BoundsRect();
    MapWindowPoints(about.Handle(), nullptr, reinterpret_cast<POINT*>(&r), 2);
    UnionRect(&letters, &letters, &r);
  }
  EXPECT_TRUE(EqualRect(&word, &letters));
  for (const AccChild& child : children) {
    const RECT r = LocationOf(child);
    EXPECT_EQ(HitAt(client, {(r.left + r.right) / 2, (r.top + r.bottom) / 2}), RowOf(child))
        << NameOf(child);
  }
  EXPECT_EQ(DefaultActionOf(children[1]), "Close");
  EXPECT_EQ(DoDefault(children[1]), S_OK);
  EXPECT_EQ(about.ModalResult, ui::mrOk);  // as a click on the sweep: a modal showing ends
  about.Destroy();
}

TEST_F(AboutAccessibilityTest, PickerIsNamedForItsModeAndSaysHowItIsUsed) {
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
TEST_F(AboutAccessibilityTest, TheMagnifierShowsOnceDrawnWithTheColorUnderThePointer) {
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
