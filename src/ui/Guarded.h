#pragma once
// The one barrier for errors at the edge to the system: everything the
// system calls back (a window procedure, a timer, the message loop's own
// work, a form's handlers) runs its code through Guarded, so that no
// exception crosses into user32 and every error shows the same box.
#include <exception>
#include <stdexcept>

#include "ui/Application.h"

namespace ui {

// Runs fn. What it throws ends fn and goes to the application's error box:
// any std::exception, and anything else as an unknown error. True when fn
// ran to its end.
template <typename Fn>
bool Guarded(Fn&& fn) noexcept {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    Application::HandleException(e);
  } catch (...) {
    Application::HandleException(std::runtime_error("Unbekannter Fehler"));
  }
  return false;
}

}  // namespace ui
