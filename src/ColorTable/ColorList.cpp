/*
 * Compares colors field by field and edits the owning list, throwing on bad input before touching
 * it.
 */
#include "ColorTable/ColorList.h"

#include <stdexcept>

bool operator==(const aColor& a, const aColor& b) {
  return a.Name == b.Name && a.Color == b.Color && a.Red == b.Red && a.Green == b.Green &&
         a.Blue == b.Blue;
}

void TColorList::Append(std::unique_ptr<aColor> entry) {
  if (!entry) throw std::invalid_argument("TColorList::Append: no entry");
  entries_.push_back(std::move(entry));
}

void TColorList::Delete(int index) {
  // Count() itself is rejected: with 3 entries, 2 is the last.
  if (index < 0 || index >= Count()) throw std::out_of_range("TColorList::Delete");
  entries_.erase(entries_.begin() + index);
}
