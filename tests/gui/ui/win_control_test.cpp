// The one way a control's window is made: the style it asks for without a
// window, the bits the base adds, the control IDs, and that the real
// windows carry the styles that were asked for.
#include "ColorTable/ColorListBox.h"
#include "GuiTest.h"
#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/LayoutBuilder.h"
#include "ui/MaskEdit.h"
#include "ui/Panel.h"
#include "ui/ScrollBar.h"

namespace gui {
namespace {

constexpr DWORD kChildBits = WS_CHILD | WS_CLIPSIBLINGS;

TEST(WindowParams, StylesNeedNoWindow) {
  ui::Button button;
  button.Caption = "&OK";
  ui::MaskEdit edit;
  edit.SetEnabled(false);
  ui::ScrollBar bar;
  bar.SetVisible(false);
  ui::Panel panel;
  struct {
    const char* what;
    ui::WindowParams params;
    DWORD style, exStyle;
  } cases[] = {
      {"button", button.CreationParams(), kChildBits | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0},
      {"disabled edit", edit.CreationParams(),
       kChildBits | WS_VISIBLE | WS_DISABLED | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE},
      {"hidden scroll bar", bar.CreationParams(), kChildBits | WS_TABSTOP | SBS_HORZ, 0},
      {"panel", panel.CreationParams(), kChildBits | WS_VISIBLE | WS_CLIPCHILDREN,
       WS_EX_CONTROLPARENT},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.params.style, c.style) << c.what;
    EXPECT_EQ(c.params.exStyle, c.exStyle) << c.what;
    EXPECT_EQ(button.Handle(), nullptr);
  }
  EXPECT_EQ(button.CreationParams().text, L"&OK");
  EXPECT_EQ(std::wstring(button.CreationParams().className), L"BUTTON");
  EXPECT_EQ(panel.CreationParams().className, nullptr) << "our own container class";
}

class SmallForm : public ui::Form {
 public:
  SmallForm() : ui::Form("TEST") {
    ui::LayoutBuilder::Register<TColorListBox>("ColorListBox");
    CreateFromText(
        "Form SmallForm\n"
        "  ClientBounds = 0, 0, 200, 200\n"
        "  BorderStyle = single\n"
        "  Panel pnl\n"
        "    Bounds = 0, 0, 200, 100\n"
        "    Button btnInner\n"
        "      Bounds = 5, 5, 50, 20\n"
        "    Button btnHidden\n"
        "      Visible = false\n"
        "      Bounds = 60, 5, 50, 20\n"
        "  ColorListBox lst\n"
        "    Bounds = 0, 100, 200, 90\n"
        "    ItemHeight = 23\n"
        "  ScrollBar bar\n"
        "    Enabled = false\n"
        "    Bounds = 0, 190, 200, 10\n");
  }
};

TEST(WindowParams, RealWindowsHaveTheirStylesAndAnIdEach) {
  SmallForm form;
  EXPECT_EQ(form.CreationParams().style & WS_CHILD, 0u) << "a form is no child";
  EXPECT_EQ(GetWindowLongW(form.Handle(), GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME),
            static_cast<LONG>(WS_CAPTION));
  // Not WS_VSCROLL: the list drops it while its items fit.
  constexpr DWORD kChecked =
      WS_CHILD | WS_VISIBLE | WS_DISABLED | WS_TABSTOP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  // IDs count from 100 among the windowed siblings, in layout order.
  struct {
    const char* name;
    DWORD style;
    int id;
  } cases[] = {
      {"pnl", kChildBits | WS_VISIBLE | WS_CLIPCHILDREN, 100},
      {"btnInner", kChildBits | WS_VISIBLE | WS_TABSTOP, 100},
      {"btnHidden", kChildBits | WS_TABSTOP, 101},
      {"lst", kChildBits | WS_VISIBLE | WS_TABSTOP, 101},
      {"bar", kChildBits | WS_VISIBLE | WS_DISABLED | WS_TABSTOP, 102},
  };
  std::vector<HWND> seen;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* w = dynamic_cast<ui::WinControl*>(form.FindComponent(c.name));
    ASSERT_TRUE(w && w->Handle());
    const DWORD style = static_cast<DWORD>(GetWindowLongW(w->Handle(), GWL_STYLE));
    EXPECT_EQ(style & kChecked, c.style);
    EXPECT_EQ(GetDlgCtrlID(w->Handle()), c.id);
    EXPECT_EQ(GetDlgItem(GetParent(w->Handle()), c.id), w->Handle())
        << "the only one with its ID among its siblings";
    seen.push_back(w->Handle());
  }
  // The list answered the measuring that came while its window was made.
  auto* lst = dynamic_cast<TColorListBox*>(form.FindComponent("lst"));
  ASSERT_NE(lst, nullptr);
  EXPECT_EQ(SendMessageW(lst->Handle(), LB_GETITEMHEIGHT, 0, 0), 23);
  // Its height is the layout's, not whole rows: 90 high with a 2-pixel
  // edge each side leaves 86 (whole rows of 23 would be 69). Three rows
  // (69) fit without a scroll bar; a fourth (92) needs one.
  RECT client;
  GetClientRect(lst->Handle(), &client);
  EXPECT_EQ(client.bottom, lst->Scale(90) - 4);
  for (int i = 0; i < 3; ++i) lst->Append("row", 0, 0, 0, 0);
  EXPECT_EQ(GetWindowLongW(lst->Handle(), GWL_STYLE) & WS_VSCROLL, 0);
  lst->Append("row", 0, 0, 0, 0);
  EXPECT_NE(GetWindowLongW(lst->Handle(), GWL_STYLE) & WS_VSCROLL, 0);
  form.Destroy();
  for (HWND h : seen) EXPECT_FALSE(IsWindow(h));
}

}  // namespace
}  // namespace gui
