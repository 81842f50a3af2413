#include "ui/Timer.h"

#include <map>
#include <stdexcept>

#include "ui/Guarded.h"
#include "ui/LoadContext.h"

namespace ui {

namespace {

// Thread timers carry no context of their own: their ids lead back to the
// components. Everything runs on the GUI thread, so nothing is locked.
std::map<UINT_PTR, Timer*>& Live() {
  static std::map<UINT_PTR, Timer*> timers;
  return timers;
}

}  // namespace

Timer::~Timer() {
  if (id_) {
    KillTimer(nullptr, id_);
    Live().erase(id_);
  }
}

void Timer::SetInterval(unsigned milliseconds) {
  if (interval_ == milliseconds) return;
  interval_ = milliseconds;
  if (id_) {
    // A new interval counts from now on, as a fresh start does.
    KillTimer(nullptr, id_);
    Live().erase(id_);
    id_ = 0;
  }
  Update();
}

void Timer::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Update();
}

void Timer::Loaded() {
  loaded_ = true;
  Update();
}

void Timer::Update() {
  const bool wanted = loaded_ && enabled_ && interval_ > 0;
  if (wanted && !id_) {
    id_ = SetTimer(nullptr, 0, interval_, &Timer::TimerProc);
    if (!id_)
      throw std::runtime_error("Der Zeitgeber kann nicht gestartet werden (Fehler " +
                               std::to_string(GetLastError()) + ")");
    Live()[id_] = this;
  } else if (!wanted && id_) {
    KillTimer(nullptr, id_);
    Live().erase(id_);
    id_ = 0;
  }
}

void CALLBACK Timer::TimerProc(HWND, UINT, UINT_PTR id, DWORD) noexcept {
  Guarded([id] {
    auto it = Live().find(id);
    if (it == Live().end()) return;  // killed while its tick was on its way
    Timer* timer = it->second;
    if (timer->OnTimer) {
      // A copy: the handler may replace or clear the timer's own handler.
      NotifyEvent handler = timer->OnTimer;
      handler(*timer);
    }
  });
}

bool Timer::LoadProperty(const LayoutProperty& p, LoadContext& ctx) {
  if (p.name == "Interval") {
    const int v = ctx.Int(p);
    if (v < 0) ctx.Fail(p, "an interval is not negative");
    interval_ = static_cast<unsigned>(v);
  } else if (p.name == "Enabled") {
    enabled_ = ctx.Bool(p);
  } else if (p.name == "OnTimer") {
    ctx.Bind(p, OnTimer);
  } else {
    return Component::LoadProperty(p, ctx);
  }
  return true;
}

}  // namespace ui
