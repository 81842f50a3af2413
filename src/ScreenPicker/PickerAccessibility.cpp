// What a screen reader says of the picker: its caption is no name, and
// how it is used is not written anywhere on it.
#include "ScreenPicker/ScreenPicker.h"

void TfrmDT::DescribeForScreenReaders() {
  Accessible.name = "Color Picker Mode";
  Accessible.description =
      "A still picture of the screen. Click a pixel with the left mouse button to take its "
      "color. Hold Shift and move the mouse to see the magnifier. Right click and choose Exit "
      "to leave.";
  Image1->Accessible.role = ui::AccRole::Graphic;
  Image1->Accessible.name = "Magnifier";
}
