/*
 * Keeps work in a map ordered by due time and then by a rising sequence number, so the first entry
 * is the next to run; take_due hands it back for the caller to run.
 */
#include "emulator/scheduler.h"

namespace rz::emu {

void Scheduler::at(std::uint64_t due_ms, EventGroup group, Work work) {
  events_.emplace(std::pair{due_ms, sequence_++}, Entry{group, std::move(work)});
}

std::optional<std::uint64_t> Scheduler::next_due() const {
  if (events_.empty()) return std::nullopt;
  return events_.begin()->first.first;
}

std::optional<Scheduler::Work> Scheduler::take_due(std::uint64_t now_ms) {
  if (events_.empty() || events_.begin()->first.first > now_ms) return std::nullopt;
  // Moved out and erased before it runs, so the work may itself schedule or cancel events.
  Work w = std::move(events_.begin()->second.work);
  events_.erase(events_.begin());
  return w;
}

void Scheduler::cancel(EventGroup group) {
  std::erase_if(events_, [group](const auto& e) { return e.second.group == group; });
}

std::size_t Scheduler::pending(EventGroup group) const {
  std::size_t n = 0;
  for (const auto& e : events_) n += e.second.group == group ? 1 : 0;
  return n;
}

}  // namespace rz::emu
