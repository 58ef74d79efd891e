/*
 * Answers polls from a recording: each poll decodes the latest recorded one that is due, and both
 * time methods need at least one poll.
 */
#include "emulator/hostwifi/host_source.h"

namespace rz::emu::hostwifi {

// Recorded times count from the recording's first poll.
HostLink ReplaySource::poll(std::uint64_t now) {
  const auto& polls = recording_.polls;
  const std::uint64_t base = polls.front().at_ms;
  std::size_t i = 0;
  while (i + 1 < polls.size() && polls[i + 1].at_ms - base <= now) ++i;
  return link_of(polls[i]);
}

std::optional<std::uint64_t> ReplaySource::next_poll(std::uint64_t now) const {
  const std::uint64_t base = recording_.polls.front().at_ms;
  // With polls at 0 and 3000, now = 2999 gives 3000 and now = 3000 gives none.
  for (const RecordedPoll& p : recording_.polls) {
    if (p.at_ms - base > now) return p.at_ms - base;
  }
  return std::nullopt;
}

std::string ReplaySource::describe() const {
  return "replay of " + file_ +
         (recording_.interface.empty() ? "" : " (" + recording_.interface + ")");
}

}  // namespace rz::emu::hostwifi
