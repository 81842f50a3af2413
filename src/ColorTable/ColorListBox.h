#pragma once
// A color list shown in an owner-drawn list box: the entries are a
// TColorList of its own, row i showing entry i, and each row's text is its
// entry's Name. As an IColorList it is filled and stored by LoadColorList
// and SaveColorList directly.
#include <string_view>

#include "ColorTable/core/ColorList.h"
#include "core/Text.h"
#include "ui/ListBox.h"

class TColorListBox : public ui::ListBox, public IColorList {
 public:
  using IColorList::Append;

  int Count() const override { return ui::ListBox::Count(); }
  aColorRef At(int index) const override { return entries_.At(index); }
  void Append(std::string_view name, TColor color, int32_t red, int32_t green,
              int32_t blue) override;
  // Takes the entries over as they are, one row each, after the present ones.
  void Adopt(TColorList entries) override;
  uint32_t Origin(int index) const override { return entries_.Origin(index); }
  void SetOrigin(int index, uint32_t line) override { entries_.SetOrigin(index, line); }
  // The item keeps its place and its entry; text and Name become name.
  void Rename(int index, const ui::AnsiText& name);

  ui::AnsiView ItemText(int index) const override { return ui::AnsiView(entries_.At(index).Name); }
  void DeleteItem(int index) override;
  void Clear() override;

 private:
  TColorList entries_;
  // No row is drawn from an entry that is gone.
  WindowGoesFirst windowGoesFirst_{*this};
};
