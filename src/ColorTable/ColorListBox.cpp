#include "ColorTable/ColorListBox.h"

#include <stdexcept>

const aColor& TColorListBox::Entry(int index) const {
  const aColor* entry = ObjectAs<aColor>(index);
  if (!entry) throw std::logic_error("color list item without an entry");
  return *entry;
}

aColor& TColorListBox::Entry(int index) {
  return const_cast<aColor&>(static_cast<const TColorListBox&>(*this).Entry(index));
}

void TColorListBox::Append(std::unique_ptr<aColor> entry) {
  if (!entry) throw std::invalid_argument("TColorListBox::Append: no entry");
  const std::string name = entry->Name;
  AddItem(name, std::move(entry));
}

void TColorListBox::Rename(int index, const std::string& name) {
  Entry(index).Name = name;
  SetItemText(index, name);
}
