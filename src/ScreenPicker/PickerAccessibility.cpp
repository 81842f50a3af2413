// What a screen reader says of the picker: its caption is no name, and
// how it is used is not written anywhere on it; the magnifier tells the
// color under the pointer.
#include "ScreenPicker/ScreenPicker.h"
#include "core/TextFormat.h"

void TfrmDT::DescribeForScreenReaders() {
  Accessible.name = "Color Picker Mode";
  Accessible.description =
      "A still picture of the screen. Click a pixel with the left mouse button to take its "
      "color. Hold Shift and move the mouse to see the magnifier. Right click, or press "
      "Shift+F10 or the Menu key, and choose Exit to leave.";
  Image1->Accessible.role = ui::AccRole::Graphic;
  Image1->Accessible.name = "Magnifier";
  // Nothing there before the first Shift move draws it.
  Image1->Accessible.shown = [this] { return Image1->Picture() != nullptr; };
  Image1->Accessible.value = [this]() -> std::string {
    if (!Image1->Picture()) return {};
    const TColor c = underPointer_;
    return ui::Format("#%.2x%.2x%.2x",
                      {static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                       static_cast<int>((c >> 16) & 0xFF)});
  };
}
