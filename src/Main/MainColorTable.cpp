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
