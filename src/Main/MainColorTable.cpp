// Showing the color table from the main window.
#include "ColorTable/ColorTableForm.h"
#include "Main/MainForm.h"

void TForm1::btnNamedColorsClick(ui::Component&) {
  // A visible table stays where it is; a hidden one is placed anew as it shows.
  if (frmColTable) frmColTable->Show();
}
