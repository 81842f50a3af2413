// What a screen reader says of the main window's controls that the
// controls cannot say themselves: the swatches and marks have no text, the
// scroll bars no label.
#include <utility>

#include "Main/MainForm.h"
#include "ui/TextFormat.h"

void TForm1::DescribeForScreenReaders() {
  PanColView->Accessible.role = ui::AccRole::Graphic;
  PanColView->Accessible.name = "Current color";
  PanColView->Accessible.value = [this] { return Farbe ? Farbe->HexText : std::string(); };

  for (ui::Shape* mark : {Shape4, Shape3, Shape1, Shape2, Shape5}) {
    mark->Accessible.role = ui::AccRole::PushButton;
    mark->Accessible.name = "Gray " + ui::IntToStr(GrayOfMark(mark->Tag));
  }

  struct Component {
    ui::ScrollBar* bar;
    ui::WindowlessPanel* swatch;
    const char* name;
    uint8_t TFarbe::*byte;
  };
  for (const Component& c : {Component{scrRed, panRed, "Red", &TFarbe::RedByte},
                             Component{scrGreen, PanGreen, "Green", &TFarbe::GreenByte},
                             Component{scrBlue, PanBlue, "Blue", &TFarbe::BlueByte}}) {
    c.bar->Accessible.name = c.name;
    c.swatch->Accessible.name = std::string("Copy ") + c.name + " value";
    c.swatch->Accessible.actionName = "Copy";
    c.swatch->Accessible.value = [this, byte = c.byte] {
      return Farbe ? ui::IntToStr((*Farbe).*byte) : std::string();
    };
  }

  // A link's name is its notation's text, which changes with the color: the
  // description says which notation it is.
  struct Notation {
    TLabelButton* label;
    const char* what;
    const char* key;
  };
  const Notation notations[] = {
      {lblRGB, "Decimal RGB notation", "Ctrl+1"},
      {lblhex, "Hexadecimal notation", "Ctrl+2"},
      {lbl32bit, "32-bit color number", "Ctrl+3"},
      {lblPov, "POV-Ray notation", "Ctrl+4"},
  };
  for (const Notation& n : notations) {
    n.label->Accessible.actionName = "Copy";
    n.label->Accessible.description = n.what;
    n.label->Accessible.shortcut = n.key;
  }
}
