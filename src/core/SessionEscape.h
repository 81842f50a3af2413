#pragma once
// When Windows ends the session (log-off, shut-down, restart, an installer's
// restart of the program), the process ends right after the program has
// been told: a modal box open at that moment never returns to its caller.
// A caller whose box does something when closed with Escape (the name box's
// Cancel adds the color with an empty name) says so for as long as the box
// is open, and the end of the session does it in the box's place.
// Window-free.
#include <exception>
#include <functional>

namespace ui {

class SessionEscape {
 public:
  explicit SessionEscape(std::function<void()> escape);
  ~SessionEscape();
  SessionEscape(const SessionEscape&) = delete;
  SessionEscape& operator=(const SessionEscape&) = delete;

 private:
  friend void RunSessionEscapes(const std::function<void(const std::exception&)>& onError);
  std::function<void()> escape_;
  SessionEscape* outer_;
};

// Does what Escape would do in each box open now, the innermost first, each
// once. An error in one is left to onError and the others still run.
void RunSessionEscapes(const std::function<void(const std::exception&)>& onError = {});

}  // namespace ui
