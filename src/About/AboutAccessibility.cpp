// What a screen reader says of the About window: the logo's six labels
// (shadows and colored letters) are one word, the sweep is an animation
// that a click closes.
#include "About/About.h"

void TForm2::DescribeForScreenReaders() {
  Accessible.name = "About";
  // Window lists read the title, though the window has no title bar to show it.
  SetCaption("About");
  if (Label1) {
    Label1->Accessible.name = "Dab'n'Hue";
    for (const ui::Control* letters : {Label2, Label3, Label7, Label8, Label9})
      if (letters) Label1->Accessible.joins.push_back(letters);
  }
  if (imageRGB) {
    imageRGB->Accessible.role = ui::AccRole::Animation;
    imageRGB->Accessible.name = "Sweep through the RGB color cube";
    imageRGB->Accessible.actionName = "Close";
  }
}
