// Showing the About window from the main window.
#include "Main/MainForm.h"

void TForm1::btnAboutClick(ui::Component&) {}
