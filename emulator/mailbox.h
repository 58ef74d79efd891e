#pragma once
// The driver's notification mailbox: records the card produced (scan
// results, link-test answers), handed out oldest first through reads of
// record 0x0820. Bounded: when full, the oldest notification is dropped.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

#include "emulator/record_words.h"

namespace rz::emu {

struct Notification {
  std::uint16_t type = 0;
  Words data;
};

class Mailbox {
 public:
  explicit Mailbox(std::size_t limit) : limit_(limit == 0 ? 1 : limit) {}

  void post(Notification n);
  std::optional<Notification> take();
  void clear() { queue_.clear(); }

  std::size_t pending() const { return queue_.size(); }
  std::size_t limit() const { return limit_; }
  std::uint64_t dropped() const { return dropped_; }
  const std::deque<Notification>& queue() const { return queue_; }

 private:
  std::size_t limit_;
  std::deque<Notification> queue_;
  std::uint64_t dropped_ = 0;
};

}  // namespace rz::emu
