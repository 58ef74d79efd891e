/*
 * A first-in, first-out queue: post makes room before appending, so the size stays within limit_,
 * which is at least 1.
 */
#include "emulator/mailbox.h"

namespace rz::emu {

void Mailbox::post(Notification n) {
  while (queue_.size() >= limit_) {
    queue_.pop_front();
    ++dropped_;
  }
  queue_.push_back(std::move(n));
}

std::optional<Notification> Mailbox::take() {
  if (queue_.empty()) return std::nullopt;
  Notification n = std::move(queue_.front());
  queue_.pop_front();
  return n;
}

}  // namespace rz::emu
