/*
 * Keeps entries and list box rows in step: additions change the entries first, removals the rows
 * first.
 */
#include "ColorTable/ColorListBox.h"

#include <utility>

void TColorListBox::Append(std::string_view name, TColor color, int32_t red, int32_t green,
                           int32_t blue) {
  entries_.Append(name, color, red, green, blue);
  AddRows(1);
}

void TColorListBox::Adopt(TColorList entries) {
  entries_.Adopt(std::move(entries));
  // Adds only the rows still lacking: 12 entries over 10 existing rows give AddRows(2).
  AddRows(entries_.Count() - ui::ListBox::Count());
}

void TColorListBox::Rename(int index, const ui::AnsiText& name) {
  entries_.Rename(index, name.bytes());
  InvalidateItem(index);
}

void TColorListBox::DeleteItem(int index) {
  ui::ListBox::DeleteItem(index);
  entries_.Delete(index);
}

void TColorListBox::Clear() {
  ui::ListBox::Clear();
  entries_.Clear();
}
