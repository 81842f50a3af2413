// The About window as a screen reader reads it: the logo as one word, the
// four texts, the sweep that a click closes.
#include "About/About.h"
#include "AccessibleWalk.h"
#include "MainFixture.h"

namespace gui {
namespace {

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

}  // namespace
}  // namespace gui
