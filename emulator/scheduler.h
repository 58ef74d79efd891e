#pragma once
// Work due at a moment of emulated time. Events due at the same moment run in
// the order they were scheduled, so a run is the same every time.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace rz::emu {

enum class EventGroup {
  kDriver,    // the driver's own work (scan results, answers): lost when it unloads
  kTimeline,  // scenario events: survive everything
};

class Scheduler {
 public:
  using Work = std::function<void()>;

  void at(std::uint64_t due_ms, EventGroup group, Work work);
  std::optional<std::uint64_t> next_due() const;
  // Removes and returns the earliest event due at or before now.
  std::optional<Work> take_due(std::uint64_t now_ms);
  void cancel(EventGroup group);
  std::size_t pending(EventGroup group) const;

 private:
  struct Entry {
    EventGroup group;
    Work work;
  };
  std::map<std::pair<std::uint64_t, std::uint64_t>, Entry> events_;  // (due, sequence)
  std::uint64_t sequence_ = 0;
};

}  // namespace rz::emu
