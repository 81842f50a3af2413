#pragma once
// A component that raises OnTimer every Interval milliseconds while it is
// enabled. It runs on the GUI thread: the ticks are dispatched by whatever
// message loop is running, a modal one included.
#include "ui/Control.h"

namespace ui {

class Timer : public Component {
 public:
  Timer() = default;
  ~Timer() override;

  NotifyEvent OnTimer;

  unsigned Interval() const { return interval_; }
  // Restarts the count with the new interval when the timer is running.
  void SetInterval(unsigned milliseconds);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Whether the system timer counts: enabled, with an interval, and loaded.
  bool Running() const { return id_ != 0; }

  bool LoadProperty(const LayoutProperty& p, LoadContext& ctx) override;
  void Loaded() override;

 private:
  void Update();
  static void CALLBACK TimerProc(HWND, UINT, UINT_PTR id, DWORD) noexcept;

  unsigned interval_ = 1000;
  bool enabled_ = true;
  // Layout properties are applied before the window exists; nothing counts
  // until the whole layout is in place.
  bool loaded_ = false;
  UINT_PTR id_ = 0;
};

}  // namespace ui
