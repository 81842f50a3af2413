// The input box: a small modal window of our own.
#include "ui/Dialogs.h"

namespace ui {

bool RunInputBox(HWND, const std::string&, const std::string&, std::string&) {
  return false;  // TODO: being written
}

}  // namespace ui
