// Showing the color table from the main window.
#include "Main/MainForm.h"

void TForm1::btnNamedColorsClick(ui::Component&) {}
