// Program start: the main window first, then the hidden secondary windows,
// then the message loop. The application destroys them in reverse order.
// The picker and table windows keep their places in that order but are
// made only after the main window's first frame (or at the first press of
// their buttons), so that the user sees the main window sooner. The color
// lists are still read, and their errors shown, before the main window.
#include <memory>

#include "ColorTable/ColorTableForm.h"
#include "ColorTable/core/ColorTableLists.h"
#include "Main/MainForm.h"
#include "ScreenPicker/ScreenPicker.h"
#include "ui/Application.h"
#include "ui/Guarded.h"
#include "ui/StartupTrace.h"
#include "ui/SystemLibrary.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  ui::StartupTrace::Mark("WinMain");
  ui::RestrictLibrarySearch();  // before anything can load a library
  ui::StartupTrace::Mark("library search restricted");
  ui::Application app;
  const bool made = ui::Guarded([&app] {
    app.CreateForm(Form1);
    ui::StartupTrace::Mark("main form made");
    app.CreateFormLater(frmDT, [] { return std::make_unique<TfrmDT>(*Form1); });
    auto lists = std::make_shared<TColorTableLists>();
    ui::Guarded([&lists] { ReadColorTableLists({}, *lists); });
    ui::StartupTrace::Mark("lists read");
    app.CreateFormLater(
        frmColTable, [lists] { return std::make_unique<TfrmColTable>(*Form1, std::move(*lists)); });
  });
  if (!made) return 1;
  app.Run();
  return 0;
}
