// Edges that line up in a window at the layout's own resolution (120 dpi)
// still line up at 96 and 144 dpi: each window is made at each resolution
// and every control's edges are read in the window's client area, as the
// windows and the drawing really have them.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "About/About.h"
#include "ColorTable/ColorTableForm.h"
#include "GuiTest.h"
#include "Main/MainForm.h"
#include "ui/Label.h"
#include "ui/Screen.h"

namespace gui {
namespace {

using FormPtr = std::unique_ptr<ui::Form, DestroyForm>;

// "name left" and "name right" (x), "name top" and "name bottom" (y).
struct Edges {
  std::map<std::string, int> x, y;
};

void Collect(const ui::WinControl& parent, HWND form, Edges& out) {
  for (const ui::Control* c : parent.Controls()) {
    // A window's own rectangle, frame included; else where it is drawn.
    RECT r;
    auto* w = dynamic_cast<const ui::WinControl*>(c);
    HWND in = nullptr;
    if (w && w->Handle())
      GetWindowRect(w->Handle(), &r);
    else
      ASSERT_NE(in = c->DrawnIn(&r), nullptr) << c->Name;
    MapWindowPoints(in, form, reinterpret_cast<POINT*>(&r), 2);
    out.x[c->Name + " left"] = r.left;
    out.y[c->Name + " top"] = r.top;
    // A label sized to its text ends where the text does.
    auto* label = dynamic_cast<const ui::Label*>(c);
    if (!label || !label->AutoSize) {
      out.x[c->Name + " right"] = r.right;
      out.y[c->Name + " bottom"] = r.bottom;
    }
    if (w) Collect(*w, form, out);
  }
}

Edges EdgesAt(const std::function<ui::Form*()>& make, int dpi) {
  FormPtr form;
  {
    const LayoutAtDpi at(dpi);
    form.reset(make());
  }
  Edges edges;
  RECT client;
  GetClientRect(form->Handle(), &client);
  edges.x["window right"] = client.right;
  edges.y["window bottom"] = client.bottom;
  Collect(*form, form->Handle(), edges);
  return edges;
}

// Every pair of edges equal in `layout` is equal in `scaled`; the pairs
// that are not, one line each.
std::string Parted(const std::map<std::string, int>& layout,
                   const std::map<std::string, int>& scaled) {
  std::string parted;
  for (auto a = layout.begin(); a != layout.end(); ++a) {
    for (auto b = std::next(a); b != layout.end(); ++b) {
      if (a->second != b->second) continue;
      const int sa = scaled.at(a->first), sb = scaled.at(b->first);
      if (sa != sb)
        parted += a->first + " (" + std::to_string(sa) + ") and " + b->first + " (" +
                  std::to_string(sb) + "), at " + std::to_string(a->second) + " in the layout\n";
    }
  }
  return parted;
}

class LayoutEdgesTest : public GuiTest {};

// The table asks its host only when it is shown or used.
class NoHost : public TableHost {
 public:
  colortable::WindowBox HostWindowBox() const override { return {}; }
  aColor CurrentColor() const override { return {}; }
  void ApplyTableColor(int32_t, int32_t, int32_t) override {}
};

TEST_F(LayoutEdgesTest, EdgesThatLineUpAt120DpiLineUpAt96And144) {
  const std::map<std::string, std::function<ui::Form*()>> windows = {
      {"main window", [] { return new TForm1(); }},
      {"color table",
       [] {
         static NoHost host;
         return new TfrmColTable(host, TColorTableLists{});
       }},
      {"About window", [] { return new TForm2(); }},
  };
  for (const auto& [name, make] : windows) {
    const Edges layout = EdgesAt(make, 120);
    ASSERT_GT(layout.x.size(), 8u) << name;
    for (int dpi : {96, 144}) {
      const Edges scaled = EdgesAt(make, dpi);
      EXPECT_EQ(Parted(layout.x, scaled.x), "") << name << " at " << dpi << " dpi, across";
      EXPECT_EQ(Parted(layout.y, scaled.y), "") << name << " at " << dpi << " dpi, down";
    }
  }
}

}  // namespace
}  // namespace gui
