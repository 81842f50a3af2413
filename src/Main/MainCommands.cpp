// The main window's commands: the ways to set the color by hand, the copies
// to the clipboard and the format menus.
#include "Main/MainForm.h"

void TForm1::ColAdj(ui::Component&) {}
void TForm1::Shape1MouseDown(ui::Component&, ui::MouseButton, ui::ShiftState, int, int) {}
void TForm1::RGBTextKeyDown(ui::Component&, uint16_t&, ui::ShiftState) {}
void TForm1::txtHEXKeyDown(ui::Component&, uint16_t&, ui::ShiftState) {}
void TForm1::txtHEXExit(ui::Component&) {}
void TForm1::CopyToClipboard(ui::Component&) {}
void TForm1::btnWinColClick(ui::Component&) {}
void TForm1::SetHexFormatString(ui::Component&) {}
void TForm1::SetPOVFormatString(ui::Component&) {}
