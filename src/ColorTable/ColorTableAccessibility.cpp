// What a screen reader says of the color table: the strip that adds the
// current color has only arrows on it; the lists are named after their
// pages, and each entry's value is its color.
#include <cstdio>

#include "ColorTable/ColorTableForm.h"

namespace {

std::string HexOf(const aColorRef& entry) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<unsigned>(entry.Red & 0xFF),
                static_cast<unsigned>(entry.Green & 0xFF),
                static_cast<unsigned>(entry.Blue & 0xFF));
  return text;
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
