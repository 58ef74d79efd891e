/*
 * Starts and stops window timers in the Session's timer table. Setting an existing window and id
 * pair restarts that timer with the new period.
 */
#include "platform/ui/timer.h"

#include "platform/os/clock.h"
#include "platform/ui/windows/system.h"

namespace rz::ui {

bool set_timer(Hwnd h, std::uintptr_t id, std::uint32_t period_ms) {
  detail::System* s = detail::sys();
  if (!s || !s->get(h) || period_ms == 0) return false;
  s->timers.set(h, id, period_ms, rz::os::tick_count());
  return true;
}

bool kill_timer(Hwnd h, std::uintptr_t id) {
  detail::System* s = detail::sys();
  return s && s->timers.kill(h, id);
}

}  // namespace rz::ui
