// Showing the color table from the main window.
#include "ColorTable/ColorTableForm.h"
#include "Main/MainForm.h"
#include "ui/Application.h"

void TForm1::btnNamedColorsClick(ui::Component&) {
  // Made after the first frame; a press before that makes it here.
  if (auto* app = ui::Application::Instance()) app->Realize(frmColTable);
  // A visible table stays where it is; a hidden one is placed anew as it shows.
  if (frmColTable) frmColTable->Show();
}

colortable::WindowBox TForm1::HostWindowBox() const {
  const RECT r = WindowRect();
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

aColor TForm1::CurrentColor() const {
  aColor entry;
  entry.Color = Farbe->Color;
  entry.Red = Farbe->Red;
  entry.Green = Farbe->Green;
  entry.Blue = Farbe->Blue;
  return entry;
}

void TForm1::ApplyTableColor(int32_t red, int32_t green, int32_t blue) {
  TColorParts parts;
  parts.Red = red;
  parts.Green = green;
  parts.Blue = blue;
  ApplyColor(1, parts);
}
