// What a screen reader says of the color table: the strip that adds the
// current color has only arrows on it; the lists are named after their
// pages, and each entry's value is its color.
#include "ColorTable/ColorTableForm.h"
#include "core/TextFormat.h"

namespace {

std::string HexOf(const aColorRef& entry) {
  return ui::Format("#%.2x%.2x%.2x", {entry.Red & 0xFF, entry.Green & 0xFF, entry.Blue & 0xFF});
}

}  // namespace

void TfrmColTable::DescribeForScreenReaders() {
  Label1->Accessible.role = ui::AccRole::PushButton;
  Label1->Accessible.name = "Add current color to My Colors";
  for (auto [list, page] : {std::pair{lstMyColors, tsMine}, std::pair{lstHTMLColors, tsHTML}}) {
    list->Accessible.name = page->Caption;
    list->Accessible.itemValue = [list = list](int index) { return HexOf(list->At(index)); };
    // As a double-click on the entry.
    list->Accessible.itemActionName = "Apply";
  }
}
