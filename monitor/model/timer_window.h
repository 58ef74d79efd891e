#pragma once
// The hidden window that carries a ticker's timer. The ticker sees only
// this small interface, so the bus and the ticker can be exercised without
// the window system; ui_timer_window.cpp binds it to real windows.
//
// The window calls its target once per timer message it dispatches and then
// removes every further timer message already queued for it, so a slow
// handler causes skipped ticks, never a burst.

#include <cstdint>
#include <functional>
#include <memory>

namespace rz::model {

class TimerTarget {
 public:
  virtual void OnTimer() = 0;

 protected:
  ~TimerTarget() = default;
};

class TimerWindow {
 public:
  // Destroys the window (if it still exists).
  virtual ~TimerWindow() = default;
  // Starts or restarts timer id with the period; false when it cannot.
  virtual bool StartTimer(std::uint32_t id, std::uint32_t period_ms) = 0;
  virtual void StopTimer(std::uint32_t id) = 0;
  // The platform's handle of the window (0 when it has none), for
  // automation and tests.
  virtual std::uintptr_t Handle() const { return 0; }
};

// Creates a hidden timer window whose timer messages call target; null when
// the window cannot be created.
using TimerWindowFactory = std::function<std::unique_ptr<TimerWindow>(TimerTarget* target)>;

// Hidden, parentless, border-only windows of the window system
// (platform/ui), dispatched by the program's message loop on the UI thread.
TimerWindowFactory UiTimerWindows();

}  // namespace rz::model
