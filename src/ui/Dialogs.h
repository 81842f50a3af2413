#pragma once
// The modal windows the program opens: message box, error box, system color
// dialog and input box. They are reached through this seam so that tests
// can replace them with scripted answers.
#include <string>

#include "core/Color.h"
#include "ui/Win.h"

namespace ui {

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // A plain message box with an OK button; text in UTF-8.
  virtual void ShowMessage(const std::string& text) = 0;
  // The application's error box; text in UTF-8, already with its full stop.
  virtual void ShowError(const std::string& text) = 0;
  // The system color dialog, opened on color with the custom part expanded.
  // True and the chosen color on OK; false and color unchanged on Cancel.
  virtual bool ExecuteColorDialog(HWND owner, TColor& color) = 0;
  // The input box: caption and prompt in UTF-8, text in the code page.
  // True with the edited text on OK; false with text unchanged on Cancel.
  virtual bool InputQuery(const std::string& caption, const std::string& prompt,
                          AnsiText& text) = 0;
};

// The system's own dialogs.
Dialogs& SystemDialogs();
// The dialogs in use: the system's unless a test installed others
// (seam::Install<ui::Dialogs>, core/Seam.h).
Dialogs& CurrentDialogs();

// The real input box window (a small modal form of our own).
bool RunInputBox(HWND owner, const std::string& caption, const std::string& prompt, AnsiText& text);

}  // namespace ui
