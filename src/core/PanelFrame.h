#pragma once
// A panel's frame: an outer bevel, a border and an inner bevel, which its
// children's area lies inside. Window-free, so that the tests can work out
// the places of components from a layout alone (LayoutPlaces.h).
#include <string>

namespace ui {

enum class Bevel { None, Lowered, Raised };

// "none", "lowered" or "raised"; false for any other word.
bool BevelFromWord(const std::string& word, Bevel& bevel);

// How far the children's area lies inside each edge, in pixels; the border
// width is in pixels too.
int PanelInset(Bevel outer, int borderWidth, Bevel inner);

}  // namespace ui
