// Starting the screen picker from the main window.
#include "Main/MainForm.h"

void TForm1::Button1Click(ui::Component&) {}
