// Building forms from layout text: scaling, alignment, and the loader's
// refusal of anything it does not know.
#include "GuiTest.h"
#include "ui/Form.h"
#include "ui/Panel.h"

namespace gui {
namespace {

// Small forms are built from layout text held in the tests, and what the loader makes of them is
// checked. A form first registers its handlers and fields by name, then calls CreateFromText,
// which needs those names to resolve the text and throws ui::LayoutError on what it refuses.
// Refusals are told apart by a piece of the error's text; forms that build are looked into with
// FindComponent, for bounds or for the kind of panel made, and end with Destroy.
class LoaderForm : public ui::Form {
 public:
  explicit LoaderForm(const std::string& layout, bool wantField = false) : ui::Form("TEST") {
    // The two handlers differ in their parameters on purpose: OnClick = Pressed names a handler
    // that is registered but has the wrong signature, which is another error than a name nobody
    // registered.
    Handler("Clicked", &LoaderForm::Clicked);
    Handler("Pressed", &LoaderForm::Pressed);
    // No layout here has a component of this name, so asking for the field is what makes the form
    // fail. It must be registered before the text is read.
    if (wantField) Field("pnlMissing", missing);
    CreateFromText(layout);
  }
  void Clicked(ui::Component&) {}
  void Pressed(ui::Component&, ui::MouseButton, ui::ShiftState, int, int) {}
  ui::Panel* missing = nullptr;
};

// The body brings its own indentation: two spaces for a child of the form, two more for its
// properties or children.
std::string FormWith(const std::string& body) {
  return "Form LoaderForm\n  ClientBounds = 0, 0, 200, 100\n" + body;
}

TEST(LayoutLoader, RejectsWhatItDoesNotKnow) {
  // A kind that never has a window, to hold one that must.
  ui::LayoutBuilder::Register<ui::WindowlessPanel>("WindowlessBox");
  struct {
    const char* what;
    std::string layout;
    bool wantField;
    const char* mentions;
  } cases[] = {
      {"unknown kind", FormWith("  Gizmo g1\n"), false, "unknown kind Gizmo"},
      {"unknown property", FormWith("  Panel p\n    Colour = clBlack\n"), false, "Colour"},
      {"unknown handler", FormWith("  Panel p\n    OnClick = Clickd\n"), false, "Clickd"},
      {"handler of another kind", FormWith("  Panel p\n    OnClick = Pressed\n"), false,
       "does not fit"},
      {"bad number", FormWith("  Panel p\n    Bounds = 1, 2, x, 4\n"), false, "whole number"},
      {"missing field", FormWith(""), true, "pnlMissing"},
      {"unknown reference", FormWith("  Panel p\n    PopupMenu = popNone\n"), false, "popNone"},
      {"unknown choice", FormWith("  Panel p\n    BevelOuter = sunken\n"), false,
       "BevelOuter is none, lowered or raised"},
      {"unknown alignment", FormWith("  Panel p\n    Align = middle\n"), false,
       "Align is top, bottom, left, right, client or none"},
      {"a window in a container without one", FormWith("  WindowlessBox w\n    Button b\n"), false,
       "b needs a window to lie in, and w has none"},
  };
  for (const auto& c : cases) {
    try {
      // The constructor does the loading, so a refusal leaves no form behind and the next line
      // runs only if the layout was accepted.
      LoaderForm form(c.layout, c.wantField);
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const ui::LayoutError& e) {
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos)
          << c.what << ": " << e.what();
    }
  }
}

// A layout the exe does not hold: the form fails before anything is built,
// in the words of the program's other error boxes.
class UnheldForm : public ui::Form {
 public:
  UnheldForm() : ui::Form("NoSuchLayout") { CreateFromLayout(); }
};

TEST(LayoutLoader, ALayoutTheExeLacksFailsNamingIt) {
  try {
    UnheldForm form;
    ADD_FAILURE() << "created";
  } catch (const std::runtime_error& e) {
    // rfind from position 0 can match only at the start, so this checks the prefix and leaves the
    // error number after it open.
    EXPECT_EQ(std::string(e.what()).rfind("Die Fensterbeschreibung NoSuchLayout fehlt (Fehler ", 0),
              0u)
        << e.what();
  }
}

TEST(LayoutLoader, AlignsAndScalesChildren) {
  LoaderForm form(
      FormWith("  Panel top\n    Align = top\n    Bounds = 0, 0, 10, 20\n"
               "  Panel bottom\n    Align = bottom\n    Bounds = 0, 0, 10, 30\n"
               "  Panel rest\n    Align = client\n"
               "  Panel placed\n    Bounds = 5, 6, 40, 24\n"));
  auto* top = dynamic_cast<ui::Control*>(form.FindComponent("top"));
  auto* bottom = dynamic_cast<ui::Control*>(form.FindComponent("bottom"));
  auto* rest = dynamic_cast<ui::Control*>(form.FindComponent("rest"));
  auto* placed = dynamic_cast<ui::Control*>(form.FindComponent("placed"));
  ASSERT_TRUE(top && bottom && rest && placed);
  // Where Scale changes nothing, the form is 200 by 100: top takes 0 to 20, bottom 70 to 100, and
  // rest, which gives no bounds, the 20 to 70 between them.
  const int w = form.Scale(200), h = form.Scale(100);
  EXPECT_EQ(top->BoundsRect().bottom, form.Scale(20));
  EXPECT_EQ(top->Width(), w);
  EXPECT_EQ(bottom->BoundsRect().top, h - form.Scale(30));
  EXPECT_EQ(rest->BoundsRect().top, form.Scale(20));
  EXPECT_EQ(rest->BoundsRect().bottom, h - form.Scale(30));
  EXPECT_EQ(placed->Left(), form.Scale(5));
  // Both edges are scaled and then subtracted, 45 being 5 + 40; with rounding this need not equal
  // Scale(40).
  EXPECT_EQ(placed->Width(), form.Scale(45) - form.Scale(5));
  form.Destroy();
}

// A panel gets a window of its own only where something at any depth inside
// it needs one; a windowless one is drawn by the window it lies in.
TEST(LayoutLoader, GivesAPanelAWindowOnlyWhereSomethingInsideNeedsOne) {
  struct {
    const char* what;
    std::string body;
    // Names of the panels expected without and with a window; an empty list skips its check.
    std::vector<const char*> windowless, windowed;
  } cases[] = {
      {"empty", "  Panel p\n", {"p"}, {}},
      {"a label, and a tab order as every panel has",
       "  Panel p\n    TabOrder = 3\n    Label l\n",
       {"p"},
       {}},
      {"a timer, not a control", "  Panel p\n    Timer t\n", {"p"}, {}},
      {"a button", "  Panel p\n    Button b\n", {}, {"p"}},
      {"a button two deep",
       "  Panel outer\n    Panel inner\n      Button b\n",
       {},
       {"outer", "inner"}},
      {"panels side by side",
       "  Panel outer\n    Panel labels\n      Label l\n    Panel fields\n      MaskEdit e\n",
       {"labels"},
       {"outer", "fields"}},
      {"windowless inside windowless",
       "  Panel outer\n    Panel inner\n      Shape s\n",
       {"outer", "inner"},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LoaderForm form(FormWith(c.body));
    for (const char* name : c.windowless)
      EXPECT_NE(dynamic_cast<ui::WindowlessPanel*>(form.FindComponent(name)), nullptr) << name;
    for (const char* name : c.windowed) {
      auto* panel = dynamic_cast<ui::Panel*>(form.FindComponent(name));
      ASSERT_NE(panel, nullptr) << name;
      EXPECT_NE(panel->Handle(), nullptr) << name;
    }
    form.Destroy();
  }
}

}  // namespace
}  // namespace gui
