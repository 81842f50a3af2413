#pragma once
// Where a container's children go: each child's layout bounds scaled to
// the form's resolution, then the aligned ones stacked against the edges of
// the shared area in layout order, and those that fill (client) given what
// is left. Window-free, so that the rules are tested on the host.
#include <string>
#include <vector>

namespace ui {

enum class Align { None, Top, Bottom, Left, Right, Client };

// "top", "bottom", "left", "right", "client" or "none", as layouts write
// them; false for any other word.
bool AlignFromWord(const std::string& word, Align& align);

// Edges in pixels, as RECT has them.
struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const Rect& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
};

// Layouts are designed at 120 pixels per inch: there, a unit is a pixel.
constexpr int kLayoutDpi = 120;

// Units to pixels at dpi. Rounds as MulDiv does: half away from zero.
int ScaleUnits(int units, int dpi);

struct AlignedChild {
  Align align = Align::None;
  int left = 0, top = 0, width = 0, height = 0;  // layout units
};

// The place of each child, in the order given, inside area (pixels).
// Each of a child's four edges is scaled on its own and the size is the
// difference, so that edges that meet or line up in the layout still do at
// every resolution (equal sizes may then differ by a pixel). An aligned child
// takes the size so found.
std::vector<Rect> AlignChildren(Rect area, const std::vector<AlignedChild>& children, int dpi);

}  // namespace ui
