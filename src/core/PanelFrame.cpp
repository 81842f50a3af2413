/*
 * Reads bevel words and adds up the thickness of a panel's frame.
 */
#include "core/PanelFrame.h"

namespace ui {

// An unknown word leaves bevel as it was, so a default set by the caller stands.
bool BevelFromWord(const std::string& word, Bevel& bevel) {
  if (word == "none")
    bevel = Bevel::None;
  else if (word == "lowered")
    bevel = Bevel::Lowered;
  else if (word == "raised")
    bevel = Bevel::Raised;
  else
    return false;
  return true;
}

int PanelInset(Bevel outer, int borderWidth, Bevel inner) {
  const auto width = [](Bevel b) { return b == Bevel::None ? 0 : 1; };
  return width(outer) + borderWidth + width(inner);
}

}  // namespace ui
