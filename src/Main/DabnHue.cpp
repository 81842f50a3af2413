// Program start: the main window first, then the hidden secondary windows,
// then the message loop. The application destroys them in reverse order.
// The picker window keeps its place in that order but is made only after
// the main window's first frame (or at the first press of its button), so
// that the user sees the main window sooner.
#include "ColorTable/ColorTableForm.h"
#include "Main/MainForm.h"
#include "ScreenPicker/ScreenPicker.h"
#include "ui/Application.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  ui::Application app;
  try {
    app.CreateForm(Form1);
    app.CreateFormLater(frmDT);
    app.CreateForm(frmColTable);  // reads both color list files
  } catch (const std::exception& e) {
    ui::Application::HandleException(e);
    return 1;
  }
  app.Run();
  return 0;
}
