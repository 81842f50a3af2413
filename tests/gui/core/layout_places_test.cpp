// The places that the end-to-end tests take from the layouts (LayoutPlaces,
// through the layout_places tool) are where the real windows put every
// component, at the layouts' own resolution and at others.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "About/About.h"
#include "ColorTable/ColorTableForm.h"
#include "MainFixture.h"
#include "ScreenPicker/ScreenPicker.h"
#include "core/LayoutPlaces.h"
#include "ui/Label.h"
#include "ui/Screen.h"

namespace gui {
namespace {

std::string LayoutResource(const wchar_t* name) {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC res = FindResourceW(module, name, MAKEINTRESOURCEW(10) /* RT_RCDATA */);
  if (!res) return {};
  const char* bytes = static_cast<const char*>(LockResource(LoadResource(module, res)));
  return std::string(bytes, SizeofResource(module, res));
}

std::string Text(const RECT& r) {
  std::ostringstream out;
  out << r.left << "," << r.top << " " << r.right - r.left << "x" << r.bottom - r.top;
  return out.str();
}

ui::PlacedLayout PlacesOf(ui::Form& form, const wchar_t* resource) {
  RECT client;
  GetClientRect(form.Handle(), &client);
  return ui::PlaceLayout(ui::ParseLayout(LayoutResource(resource), "x"), form.Dpi(), client.right,
                         client.bottom);
}

// The control's bounds in the form's client area.
RECT InForm(const ui::Control& c, const ui::Form& form) {
  RECT got = c.BoundsRect();
  for (ui::Container* up = c.Parent(); up && up != &form; up = up->Parent())
    OffsetRect(&got, up->Left(), up->Top());
  return got;
}

// Every component that the layout gives a place against the form's: its
// bounds in the form's client area, and for a window its real place there.
void ExpectPlacesOf(ui::Form& form, const wchar_t* resource) {
  const ui::PlacedLayout placed = PlacesOf(form, resource);
  int compared = 0;
  for (const ui::PlacedComponent& p : placed.components) {
    if (!p.rect || p.parent.empty()) continue;
    SCOPED_TRACE(p.name);
    auto* c = dynamic_cast<ui::Control*>(form.FindComponent(p.name));
    ASSERT_NE(c, nullptr);
    const RECT want{p.rect->left, p.rect->top, p.rect->right, p.rect->bottom};
    const RECT got = InForm(*c, form);
    auto* label = dynamic_cast<ui::Label*>(c);
    if (label && label->AutoSize) {
      // Its size is its text's.
      EXPECT_EQ(got.left, want.left) << Text(got) << " for " << Text(want);
      EXPECT_EQ(got.top, want.top) << Text(got) << " for " << Text(want);
    } else {
      EXPECT_TRUE(EqualRect(&got, &want)) << Text(got) << " for " << Text(want);
    }
    auto* w = dynamic_cast<ui::WinControl*>(c);
    if (w && w->Handle()) {
      RECT real;
      GetWindowRect(w->Handle(), &real);
      MapWindowPoints(nullptr, form.Handle(), reinterpret_cast<POINT*>(&real), 2);
      EXPECT_TRUE(EqualRect(&real, &want)) << "window at " << Text(real) << " for " << Text(want);
    }
    ++compared;
  }
  EXPECT_GT(compared, 0);
}

class LayoutPlacesTest : public MainWindowTest {};

TEST_F(LayoutPlacesTest, AreWhereTheWindowsPutTheirComponents) {
  const std::filesystem::path none = std::filesystem::temp_directory_path() / "dabnhue-no-lists";
  Fakes().ExpectBoxes();  // the table finds no lists there
  struct Window {
    const wchar_t* resource;
    std::function<std::unique_ptr<ui::Form>()> make;
  };
  const Window windows[] = {
      {L"MAIN", [] { return std::make_unique<TForm1>(); }},
      {L"COLORTABLE", [&] { return std::make_unique<TfrmColTable>(*form, none); }},
      {L"ABOUT", [] { return std::make_unique<TForm2>(); }},
      {L"SCREENPICKER", [&] { return std::make_unique<TfrmDT>(*form); }},
  };
  for (int dpi : {96, 120, 144}) {
    for (const Window& w : windows) {
      SCOPED_TRACE(std::to_string(dpi) + " dpi");
      std::unique_ptr<ui::Form> made;
      {
        const LayoutAtDpi at(dpi);
        made = w.make();
      }
      ASSERT_EQ(made->Dpi(), dpi);
      ExpectPlacesOf(*made, w.resource);
      made->Destroy();
    }
  }
}

// Two places in the main window worked out from its layout, where both the
// windows and the places must put them. A unit edge u lies at u * dpi / 120
// pixels, halves away from zero; a child's edges are scaled in its parent.
//   lblhex: 8, 30, 169 x 16 in Panel3, which is aligned to the top under
//   Panel1 (105) and Panel2 (88), so its top is at 193.
//     96 dpi:  8 -> 6.4 -> 6, 177 -> 141.6 -> 142; 193 -> 154.4 -> 154,
//              30 -> 24, 46 -> 36.8 -> 37: top 154 + 24, bottom 154 + 37.
//     144 dpi: 8 -> 9.6 -> 10, 177 -> 212.4 -> 212; 193 -> 231.6 -> 232,
//              30 -> 36, 46 -> 55.2 -> 55: top 232 + 36, bottom 232 + 55.
//   txtB: 139, 53, 43 x 24 in panConvert, aligned to the bottom of the
//   client (492 high), 93 high: its top is 492 - (492 - 399), so at 399.
//     96 dpi:  139 -> 111.2 -> 111, 182 -> 145.6 -> 146; 399 -> 319.2 ->
//              319, 53 -> 42.4 -> 42, 77 -> 61.6 -> 62.
//     144 dpi: 139 -> 166.8 -> 167, 182 -> 218.4 -> 218; 399 -> 478.8 ->
//              479, 53 -> 63.6 -> 64, 77 -> 92.4 -> 92.
TEST_F(LayoutPlacesTest, TheMainWindowsPlacesAsItsLayoutGivesThem) {
  const struct {
    int dpi;
    const char* name;
    RECT want;
  } cases[] = {
      {96, "lblhex", {6, 154 + 24, 142, 154 + 37}},   {120, "lblhex", {8, 193 + 30, 177, 193 + 46}},
      {144, "lblhex", {10, 232 + 36, 212, 232 + 55}}, {96, "txtB", {111, 319 + 42, 146, 319 + 62}},
      {120, "txtB", {139, 399 + 53, 182, 399 + 77}},  {144, "txtB", {167, 479 + 64, 218, 479 + 92}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.dpi) + " dpi");
    std::unique_ptr<TForm1> form;
    {
      const LayoutAtDpi at(c.dpi);
      form = std::make_unique<TForm1>();
    }
    TForm1& made = *form;
    ASSERT_EQ(made.Dpi(), c.dpi);
    auto* control = dynamic_cast<ui::Control*>(made.FindComponent(c.name));
    ASSERT_NE(control, nullptr);
    const RECT got = InForm(*control, made);
    EXPECT_TRUE(EqualRect(&got, &c.want)) << Text(got) << " for " << Text(c.want);
    const ui::PlacedLayout placed = PlacesOf(made, L"MAIN");
    const auto p = std::find_if(placed.components.begin(), placed.components.end(),
                                [&](const ui::PlacedComponent& x) { return x.name == c.name; });
    ASSERT_TRUE(p != placed.components.end() && p->rect);
    const RECT place{p->rect->left, p->rect->top, p->rect->right, p->rect->bottom};
    EXPECT_TRUE(EqualRect(&place, &c.want)) << Text(place) << " for " << Text(c.want);
    made.Destroy();
  }
}

}  // namespace
}  // namespace gui
