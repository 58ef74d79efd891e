#pragma once
// The timers of the UI thread, keyed by (window, id). Due-ness uses the
// signed distance of 32-bit ticks so the counter may wrap.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/ui/types.h"

namespace rz::ui::detail {

class Timers {
 public:
  void set(Hwnd h, std::uintptr_t id, std::uint32_t period, std::uint32_t now);
  bool kill(Hwnd h, std::uintptr_t id);
  void kill_all(Hwnd h);
  // The first due timer whose window passes match; restarts its period from
  // now when remove is set.
  bool take_due(std::uint32_t now, const std::function<bool(Hwnd)>& match, bool remove, Hwnd* h,
                std::uintptr_t* id);
  // Milliseconds until the next timer is due (0 when one is due); nullopt
  // without timers.
  std::optional<std::uint32_t> next_due_in(std::uint32_t now) const;
  std::size_t size() const { return timers_.size(); }

 private:
  struct Timer {
    Hwnd h;
    std::uintptr_t id;
    std::uint32_t period;
    std::uint32_t due;
  };
  std::vector<Timer> timers_;
};

}  // namespace rz::ui::detail
