#pragma once
// A form shown modally, as a scope: while it lives, every other window of
// the thread takes no input; when it ends, on every path (the form closed,
// an exception, WM_QUIT ending the loop), those windows take input again,
// the form hides, and the activation goes back where it came from, as from
// a dialog. At the session's end the process ends within the scope.
#include <vector>

#include "ui/Win.h"

namespace ui {

class Form;

class ModalScope {
 public:
  explicit ModalScope(Form& form);
  ~ModalScope();
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;

 private:
  Form& form_;
  HWND activeBefore_;
  std::vector<HWND> disabled_;  // the windows that took input before
};

}  // namespace ui
