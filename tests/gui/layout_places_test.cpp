// The places that the end-to-end tests take from the layouts (LayoutPlaces,
// through the layout_places tool) are where the real windows put every
// component, at the layouts' own resolution and at others.
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>

#include "About/About.h"
#include "ColorTable/ColorTableForm.h"
#include "MainFixture.h"
#include "ScreenPicker/ScreenPicker.h"
#include "ui/Label.h"
#include "ui/LayoutPlaces.h"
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

// Every component that the layout gives a place against the form's: its
// bounds in the form's client area, and for a window its real place there.
void ExpectPlacesOf(ui::Form& form, const wchar_t* resource) {
  RECT client;
  GetClientRect(form.Handle(), &client);
  const ui::PlacedLayout placed = ui::PlaceLayout(ui::ParseLayout(LayoutResource(resource), "x"),
                                                  form.Dpi(), client.right, client.bottom);
  int compared = 0;
  for (const ui::PlacedComponent& p : placed.components) {
    if (!p.rect || p.parent.empty()) continue;
    SCOPED_TRACE(p.name);
    auto* c = dynamic_cast<ui::Control*>(form.FindComponent(p.name));
    ASSERT_NE(c, nullptr);
    const RECT want{p.rect->left, p.rect->top, p.rect->right, p.rect->bottom};
    RECT got = c->BoundsRect();
    for (ui::Container* up = c->Parent(); up && up != &form; up = up->Parent())
      OffsetRect(&got, up->Left(), up->Top());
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

}  // namespace
}  // namespace gui
