#include "ui/ModalScope.h"

#include "ui/Form.h"

namespace ui {

namespace {

BOOL CALLBACK CollectEnabledWindow(HWND w, LPARAM list) {
  if (IsWindowVisible(w) && IsWindowEnabled(w))
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(w);
  return TRUE;
}

}  // namespace

ModalScope::ModalScope(Form& form) : form_(form), activeBefore_(GetActiveWindow()) {
  EnumThreadWindows(GetCurrentThreadId(), &CollectEnabledWindow,
                    reinterpret_cast<LPARAM>(&disabled_));
  for (HWND w : disabled_) EnableWindow(w, FALSE);
  form_.modal_ = true;
}

ModalScope::~ModalScope() {
  // Enabled before the form hides, so that the system can activate them.
  for (HWND w : disabled_) EnableWindow(w, TRUE);
  form_.Hide();
  form_.modal_ = false;
  // Only when the window active before is gone does the first of ours take
  // the activation.
  if (activeBefore_ && IsWindow(activeBefore_) && IsWindowVisible(activeBefore_) &&
      IsWindowEnabled(activeBefore_))
    SetForegroundWindow(activeBefore_);
  else if (!disabled_.empty())
    SetForegroundWindow(disabled_.front());
}

}  // namespace ui
