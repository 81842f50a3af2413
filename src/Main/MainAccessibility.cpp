// What a screen reader says of the main window's controls that the
// controls cannot say themselves: the swatches and marks have no text, the
// scroll bars no label.
#include <string>

#include "Main/MainForm.h"
#include "Main/core/Notations.h"
#include "core/TextFormat.h"

void TForm1::DescribeForScreenReaders() {
  PanColView->Accessible.role = ui::AccRole::Graphic;
  PanColView->Accessible.name = "Current color";
  PanColView->Accessible.value = [this] { return Farbe ? Farbe->HexText : std::string(); };

  for (ui::Shape* mark : {Shape4, Shape3, Shape1, Shape2, Shape5}) {
    mark->Accessible.role = ui::AccRole::PushButton;
    mark->Accessible.name = "Gray " + ui::IntToStr(GrayOfMark(mark->Tag));
  }

  scrRed->Accessible.name = "Red";
  scrGreen->Accessible.name = "Green";
  scrBlue->Accessible.name = "Blue";

  // A swatch says what it copies as its value; a link's name is its
  // notation's text, which changes with the color: the description says
  // which notation it is.
  for (const NotationControl& n : notations_) {
    ui::Accessibility& a = n.control->Accessible;
    a.actionName = "Copy";
    if (n.row->swatch) {
      a.name = n.row->name;
      a.value = [this, text = n.row->text] { return Farbe ? text(*Farbe) : std::string(); };
    } else {
      a.description = n.row->description;
    }
    if (n.row->key) a.shortcut = KeyText(*n.row, false);
  }
}
