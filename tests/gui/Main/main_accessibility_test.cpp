// The main window as a screen reader reads it: every control in reading
// order with role, name, value and shortcut; the values follow the color;
// default actions do what clicks do; a hit test finds each control.
#include <algorithm>

#include "AccessibleWalk.h"
#include "MainFixture.h"

namespace gui {
namespace {

// These tests read the main window through its accessible client object and hold the answers
// against the form's own controls and color. A test gets the client object from the form's handle,
// lists its children with Walk or ChildrenOf, and picks one by name with ChildNamed. The four
// notation links have the color's text as their name, so a name is good only for the color applied
// last and children are looked up again after a change. The event test matches announcements to
// children by their ids, which it takes from the same list.
constexpr long kGraphic = ROLE_SYSTEM_GRAPHIC, kText = ROLE_SYSTEM_STATICTEXT,
               kButton = ROLE_SYSTEM_PUSHBUTTON, kBar = ROLE_SYSTEM_SCROLLBAR,
               kLink = ROLE_SYSTEM_LINK, kEdit = ROLE_SYSTEM_TEXT;

// The 25 rows in reading order. The hex text is expected twice, as the value of the color view and
// as the name of a link. "Color Picker Mode" also stands twice, once as static text for the banner
// and once as a button, so only the role tells those rows apart. The hex field's value stays empty
// whatever the color.
std::vector<AccRow> Expected(const char* hex, int r, int g, int b, const char* rgb,
                             const char* number, const char* pov) {
  // Each component is expected in three rows: its scroll bar, its copy swatch and its edit field.
  // One of them lagging behind the others fails the comparison.
  const std::string R = std::to_string(r), G = std::to_string(g), B = std::to_string(b);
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
      {kLink, rgb, "", "Ctrl+1"},
      {kLink, hex, "", "Ctrl+2"},
      {kLink, number, "", "Ctrl+3"},
      {kLink, pov, "", "Ctrl+4"},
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

// A difference in length ends only this function, before got could be indexed past its end; the
// calling test goes on. The children in the messages are counted from 1.
void ExpectRows(const std::vector<AccRow>& got, const std::vector<AccRow>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "child " << i + 1;
}

TEST_F(MainAccessibilityTest, EveryControlInReadingOrderFollowsTheColor) {
  // No color is applied first, so this is the one the form starts with. The number has red in its
  // lowest byte: 208 + 15 * 256 + 53 * 65536 = 3477456. The POV-Ray parts are the components
  // divided by 255, as in 208 / 255 = 0.81569.
  ExpectRows(Walk(form->Handle()), Expected("#D00F35", 208, 15, 53, "RGB(208, 15, 53)", "3477456",
                                            "rgb <0.81569, 0.05882, 0.20784>"));
  Apply(RGB(192, 192, 192));
  ExpectRows(Walk(form->Handle()), Expected("#C0C0C0", 192, 192, 192, "RGB(192, 192, 192)",
                                            "12632256", "rgb <0.75294, 0.75294, 0.75294>"));
}

// A clipboard that cannot be opened gives a readable text instead of a failure here, so the
// caller's comparison fails and prints the reason. Without Unicode text the result is empty.
std::string ClipboardText(HWND owner) {
  std::string text;
  if (!OpenClipboard(owner)) return "(cannot open the clipboard)";
  if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
    // The memory stays the clipboard's: it is copied while locked, then unlocked but not freed.
    if (auto* p = static_cast<const wchar_t*>(GlobalLock(h))) {
      text = ui::Narrow(p);
      GlobalUnlock(h);
    }
  }
  CloseClipboard();
  return text;
}

// The child of the main window's client object with that name.
AccChild ChildNamed(const AccRef& client, const std::string& name) {
  // The list lives only as long as the loop, so the match is moved out of it. The first child of
  // that name wins, which for "Color Picker Mode" has to be the banner and not the button of the
  // same name.
  for (AccChild& c : ChildrenOf(client))
    if (NameOf(c) == name) return std::move(c);
  ADD_FAILURE() << "no child named " << name;
  // An empty object with id -1 means not found; the default action test stops on it with
  // ASSERT_TRUE.
  return {AccRef(), -1};
}

TEST_F(MainAccessibilityTest, DefaultActionsDoWhatClicksDo) {
  const AccRef client = ClientObject(form->Handle());
  ASSERT_TRUE(client);
  // The color applied first also fixes the names of the links: "#102030" and "3153936" (16 + 32 *
  // 256 + 48 * 65536) can be found only once RGB(16, 32, 48) is set.
  struct Case {
    const char* child;
    const char* action;
    TColor before;          // the color applied first
    const char* clipboard;  // what the action copies, or null
    const char* rgb;        // the color it sets, or null
  } cases[] = {
      {"Gray 192", "Press", RGB(208, 15, 53), nullptr, "RGB(192, 192, 192)"},
      {"Gray 0", "Press", RGB(208, 15, 53), nullptr, "RGB(0, 0, 0)"},
      {"#102030", "Copy", RGB(16, 32, 48), "#102030", nullptr},
      {"RGB(16, 32, 48)", "Copy", RGB(16, 32, 48), "RGB(16, 32, 48)", nullptr},
      {"3153936", "Copy", RGB(16, 32, 48), "3153936", nullptr},
      {"Copy Red value", "Copy", RGB(16, 32, 48), "16", nullptr},
      {"Copy Blue value", "Copy", RGB(16, 32, 48), "48", nullptr},
      {"WinColors", "Press", RGB(16, 32, 48), nullptr, "RGB(100, 150, 200)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.child);
    Apply(c.before);
    // Emptied so that a text left by the case before cannot pass for this one's.
    if (OpenClipboard(form->Handle())) {
      EmptyClipboard();
      CloseClipboard();
    }
    // WinColors takes its color from the answers queued in the fakes, so the answer has to be
    // there before DoDefault runs the action.
    if (std::string(c.child) == "WinColors") Fakes().colorAnswers.push_back(RGB(100, 150, 200));
    const AccChild child = ChildNamed(client, c.child);
    ASSERT_TRUE(child.object);
    EXPECT_EQ(DefaultActionOf(child), c.action);
    EXPECT_EQ(DoDefault(child), S_OK);
    if (c.clipboard) {
      EXPECT_EQ(ClipboardText(form->Handle()), c.clipboard);
    }
    // A copying action must leave the color alone: the caption is then compared with the form's
    // current text, and the color with the one applied before.
    EXPECT_EQ(form->lblRGB->Caption(), c.rgb ? c.rgb : form->Farbe->RGBText);
    if (!c.rgb) {
      EXPECT_EQ(form->Farbe->Color, c.before);
    }
  }
  // Nothing to do on a scroll bar or a field.
  const AccChild bar = ChildNamed(client, "Red");
  EXPECT_EQ(DefaultActionOf(bar), "");
}

// accLocation is where the control lies on screen, and a hit test at its
// middle finds the control again (the banner only while it shows).
TEST_F(MainAccessibilityTest, EachControlLiesWhereItIsDrawnAndIsFoundThere) {
  const AccRef client = ClientObject(form->Handle());
  ASSERT_TRUE(client);
  std::vector<AccChild> children = ChildrenOf(client);
  // As many as Expected has rows; the hidden banner counts as a child too.
  ASSERT_EQ(children.size(), 25u);
  // Independently of the accessible code: the controls' own places.
  struct Place {
    const char* name;
    ui::Control* control;
  } places[] = {{"Current color", form->PanColView},
                {"Gray 64", form->Shape3},
                {"Copy Green value", form->PanGreen},
                {"Blue", form->scrBlue},
                {"#D00F35", form->lblhex},
                {"Named Colors", form->btnNamedColors},
                {"G", form->TxtG}};
  for (const Place& p : places) {
    SCOPED_TRACE(p.name);
    // The origin is relative to the window the control is drawn on, so it is converted to screen
    // coordinates, in which accessible locations are given.
    POINT at = OriginOf(*p.control);
    ClientToScreen(SurfaceOf(*p.control), &at);
    RECT want{at.x, at.y, at.x + p.control->Width(), at.y + p.control->Height()};
    auto* windowed = dynamic_cast<ui::WinControl*>(p.control);
    // A control with a window of its own is measured by that window. For the others the cast or
    // the handle gives null, and the rectangle worked out from Width and Height stands.
    if (windowed && windowed->Handle()) GetWindowRect(windowed->Handle(), &want);  // frame too
    const RECT got = LocationOf(ChildNamed(client, p.name));
    EXPECT_TRUE(EqualRect(&got, &want))
        << got.left << "," << got.top << " " << got.right << "," << got.bottom;
  }
  for (const AccChild& child : children) {
    const AccRow row = RowOf(child);
    SCOPED_TRACE(row.name);
    const RECT r = LocationOf(child);
    EXPECT_GT(r.right - r.left, 0);
    const POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    // The name alone would also match the button that switches the mode, which is visible and has
    // to be found at its own place.
    const bool banner = row.name == "Color Picker Mode" && row.role == kText;
    EXPECT_EQ(StateOf(child) & STATE_SYSTEM_INVISIBLE, banner ? STATE_SYSTEM_INVISIBLE : 0);
    // The hidden banner lies over the color view, which is found instead.
    EXPECT_EQ(HitAt(client, middle).name, banner ? "Current color" : row.name);
  }
  form->PickerMode = true;
  form->SetControls();
  const AccChild banner = ChildNamed(client, "Color Picker Mode");
  EXPECT_EQ(StateOf(banner) & STATE_SYSTEM_INVISIBLE, 0);
  const RECT r = LocationOf(banner);
  // Checked by role because the banner and the button share their name. The same point gave
  // "Current color" while the banner was hidden.
  EXPECT_EQ(HitAt(client, {(r.left + r.right) / 2, (r.top + r.bottom) / 2}).role, kText);
  form->PickerMode = false;
  form->SetControls();
}

TEST_F(MainAccessibilityTest, FocusFollowsTheKeyboard) {
  const AccRef client = ClientObject(form->Handle());
  for (ui::WinControl* c : std::initializer_list<ui::WinControl*>{form->txtR, form->scrGreen,
                                                                  form->btnAbout, form->txtHEX}) {
    c->SetFocus();
    Pump();
    VARIANT focus;
    VariantInit(&focus);
    ASSERT_EQ(client->get_accFocus(&focus), S_OK) << c->Name;
    // The answer may be a child id or an object. Here it has to be an object, which is why the
    // child below is addressed as CHILDID_SELF.
    ASSERT_EQ(focus.vt, VT_DISPATCH) << c->Name;
    IAccessible* acc = nullptr;
    // QueryInterface adds a reference of its own, so the one that came in the VARIANT is released
    // right after it.
    focus.pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&acc));
    focus.pdispVal->Release();
    AccChild focused{AccRef(acc), CHILDID_SELF};
    // The object reached through the focus and the child found in the list have to agree in the
    // whole row, not only in the name.
    EXPECT_EQ(RowOf(focused), RowOf(ChildNamed(client, NameOf(focused)))) << c->Name;
    EXPECT_NE(StateOf(focused) & STATE_SYSTEM_FOCUSED, 0) << c->Name;
    EXPECT_EQ(focused.object.get() != nullptr, true);
    const std::string want = c == form->txtR       ? "R"
                             : c == form->scrGreen ? "Green"
                             : c == form->btnAbout ? "About ..."
                                                   : "Hex Value (no '#')";
    EXPECT_EQ(NameOf(focused), want);
  }
}

// What a screen reader hears of as the color changes and the banner shows
// and hides.
TEST_F(MainAccessibilityTest, ChangesAreAnnounced) {
  HeardEvents events;
  const AccRef client = ClientObject(form->Handle());
  std::vector<AccChild> children = ChildrenOf(client);
  // Reads children by reference, so it sees the list as last assigned. Ids of 0 are skipped: they
  // mean an object itself, not a numbered child of the form. With no match it gives -1.
  auto idOf = [&](const std::string& name) {
    for (const AccChild& c : children)
      if (NameOf(c) == name && c.id > 0) return c.id;
    return -1L;
  };
  auto heard = [&events](DWORD event, HWND hwnd, LONG object, LONG child) {
    return events.Heard(event, hwnd, object, child);
  };
  const HWND main = form->Handle();
  // Cleared after the children were read, so that only what the color change causes is counted.
  events.Clear();
  Apply(RGB(1, 2, 3));
  for (const char* name :
       {"RGB(1, 2, 3)", "#010203", "197121", "rgb <0.00392, 0.00784, 0.01176>"}) {
    SCOPED_TRACE(name);
    // The links have new names by now; in the list read before the change, idOf would not find
    // them.
    children = ChildrenOf(client);
    EXPECT_TRUE(heard(EVENT_OBJECT_NAMECHANGE, main, OBJID_CLIENT, idOf(name)));
  }
  EXPECT_TRUE(heard(EVENT_OBJECT_VALUECHANGE, main, OBJID_CLIENT, idOf("Current color")));
  // Bars and fields have windows of their own, so the event comes from their handle and concerns
  // the object itself, not a numbered child of the main window.
  for (ui::ScrollBar* bar : {form->scrRed, form->scrGreen, form->scrBlue})
    EXPECT_TRUE(heard(EVENT_OBJECT_VALUECHANGE, bar->Handle(), OBJID_CLIENT, CHILDID_SELF))
        << bar->Name;
  for (ui::MaskEdit* field : {form->txtR, form->TxtG, form->txtB})
    EXPECT_TRUE(heard(EVENT_OBJECT_VALUECHANGE, field->Handle(), OBJID_CLIENT, CHILDID_SELF))
        << field->Name;
  // The swatches are drawn in the scroll bars' panel: told as its children.
  {
    const AccRef panel = ClientObject(form->Panel2->Handle());
    LONG red = -1;
    for (const AccChild& c : ChildrenOf(panel))
      if (NameOf(c) == "Copy Red value") red = c.id;
    // Still -1 if the panel has no such child; 0 would mean the panel itself.
    EXPECT_GT(red, 0);
    EXPECT_TRUE(heard(EVENT_OBJECT_VALUECHANGE, form->Panel2->Handle(), OBJID_CLIENT, red));
  }

  // A scroll bar moved by the user.
  events.Clear();
  // A scroll bar control reports to its parent window, with its own handle in the last parameter,
  // so the panel gets the message. One step right takes green from the 2 applied above to 3.
  SendMessageW(form->Panel2->Handle(), WM_HSCROLL, SB_LINERIGHT,
               reinterpret_cast<LPARAM>(form->scrGreen->Handle()));
  EXPECT_TRUE(
      heard(EVENT_OBJECT_VALUECHANGE, form->scrGreen->Handle(), OBJID_CLIENT, CHILDID_SELF));
  EXPECT_EQ(RowOf(ChildNamed(client, "Green")).value, "3");

  events.Clear();
  form->PickerMode = true;
  form->SetControls();
  const LONG banner = idOf("Color Picker Mode");
  EXPECT_TRUE(heard(EVENT_OBJECT_SHOW, main, OBJID_CLIENT, banner));
  form->PickerMode = false;
  form->SetControls();
  EXPECT_TRUE(heard(EVENT_OBJECT_HIDE, main, OBJID_CLIENT, banner));
}

// A link's name is its notation's text: the description says which it is.
TEST_F(MainAccessibilityTest, EachNotationSaysWhatItIs) {
  const AccRef client = ClientObject(form->Handle());
  std::vector<std::pair<std::string, std::string>> links;
  for (const AccChild& c : ChildrenOf(client)) {
    if (RowOf(c).role != kLink) continue;
    BSTR text = nullptr;
    VARIANT id;
    VariantInit(&id);
    id.vt = VT_I4;
    // The child is named by its id within c.object. The returned string belongs to the caller and
    // is freed once it is copied; a call that fails leaves the description empty, which the
    // comparison then shows.
    id.lVal = c.id;
    std::string description;
    if (SUCCEEDED(c.object->get_accDescription(id, &text)) && text) {
      description = ui::Narrow(text);
      SysFreeString(text);
    }
    links.emplace_back(NameOf(c), description);
  }
  EXPECT_EQ(links, (std::vector<std::pair<std::string, std::string>>{
                       {"RGB(208, 15, 53)", "Decimal RGB notation"},
                       {"#D00F35", "Hexadecimal notation"},
                       {"3477456", "32-bit color number"},
                       {"rgb <0.81569, 0.05882, 0.20784>", "POV-Ray notation"}}));
}

}  // namespace
}  // namespace gui
