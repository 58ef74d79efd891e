/*
 * Keeps timers in an unsorted list and finds due ones by scanning it against a tick count the
 * caller supplies. Setting, taking and restarting all store an absolute due tick, and comparisons
 * use signed differences.
 */
#include "platform/ui/windows/timers.h"

#include <algorithm>

namespace rz::ui::detail {
namespace {
// With due at 0xFFFFFFF0 and now at 5 after a wrap, the difference is 21, so the timer is due.
// This holds while the two are less than 2^31 ticks apart.
bool is_due(std::uint32_t now, std::uint32_t due) { return static_cast<std::int32_t>(now - due) >= 0; }
}  // namespace

void Timers::set(Hwnd h, std::uintptr_t id, std::uint32_t period, std::uint32_t now) {
  for (Timer& t : timers_) {
    if (t.h == h && t.id == id) {
      t.period = period;
      t.due = now + period;
      return;
    }
  }
  timers_.push_back(Timer{h, id, period, now + period});
}

bool Timers::kill(Hwnd h, std::uintptr_t id) {
  auto it = std::find_if(timers_.begin(), timers_.end(),
                         [&](const Timer& t) { return t.h == h && t.id == id; });
  if (it == timers_.end()) return false;
  timers_.erase(it);
  return true;
}

void Timers::kill_all(Hwnd h) {
  std::erase_if(timers_, [&](const Timer& t) { return t.h == h; });
}

bool Timers::take_due(std::uint32_t now, const std::function<bool(Hwnd)>& match, bool remove, Hwnd* h,
                      std::uintptr_t* id) {
  // The most overdue timer first, so one busy window cannot starve another.
  Timer* best = nullptr;
  for (Timer& t : timers_) {
    if (!is_due(now, t.due) || !match(t.h)) continue;
    // A negative difference means t fell due earlier than the best so far; on a tie the earlier
    // entry in the list stays.
    if (!best || static_cast<std::int32_t>(t.due - best->due) < 0) best = &t;
  }
  if (!best) return false;
  *h = best->h;
  *id = best->id;
  // Counting from now drops missed periods: a timer of period 100 due at 1000 but taken at 1350 is
  // next due at 1450, not four times in a row.
  if (remove) best->due = now + best->period;
  return true;
}

std::optional<std::uint32_t> Timers::next_due_in(std::uint32_t now) const {
  std::optional<std::uint32_t> best;
  for (const Timer& t : timers_) {
    std::int32_t d = static_cast<std::int32_t>(t.due - now);
    std::uint32_t in = d <= 0 ? 0u : static_cast<std::uint32_t>(d);
    if (!best || in < *best) best = in;
  }
  return best;
}

}  // namespace rz::ui::detail
