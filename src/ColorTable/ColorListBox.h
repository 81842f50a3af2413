#pragma once
// A color list shown in an owner-drawn list box: each item owns its aColor,
// and the item's text is the entry's Name. As an IColorList it is filled
// and stored by LoadColorList and SaveColorList directly.
#include <memory>
#include <string>

#include "ColorTable/ColorList.h"
#include "ui/ListBox.h"

class TColorListBox : public ui::ListBox, public IColorList {
 public:
  int Count() const override { return ui::ListBox::Count(); }
  const aColor& Entry(int index) const override;
  aColor& Entry(int index);
  void Append(std::unique_ptr<aColor> entry) override;
  // The item keeps its place and its entry; text and Name become name.
  void Rename(int index, const std::string& name);
};
