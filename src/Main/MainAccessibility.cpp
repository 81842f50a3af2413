// What a screen reader says of the main window's controls that the
// controls cannot say themselves: the swatches and marks have no text, the
// scroll bars no label.
#include <iterator>
#include <utility>

#include "Main/MainForm.h"
#include "core/TextFormat.h"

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
  const char* const described[] = {"Decimal RGB notation", "Hexadecimal notation",
                                   "32-bit color number", "POV-Ray notation"};
  for (int i = 0; i < static_cast<int>(std::size(described)); ++i) {
    TLabelButton* label = Notation(i);
    label->Accessible.actionName = "Copy";
    label->Accessible.description = described[i];
    label->Accessible.shortcut = NotationShortcut(i);
  }
}
