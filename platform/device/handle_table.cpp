/*
 * Maps each handle to a shared OpenDevice under one mutex, held for the map operation and not for
 * the device call that follows a lookup.
 */
#include "platform/device/handle_table.h"

namespace rz::device::detail {

Handle HandleTable::add(std::unique_ptr<Handler> handler) {
  auto dev = std::make_shared<OpenDevice>(std::move(handler));
  std::lock_guard lock(mu_);
  const Handle h = next_++;
  open_.emplace(h, std::move(dev));
  return h;
}

std::shared_ptr<OpenDevice> HandleTable::find(Handle h) const {
  std::lock_guard lock(mu_);
  auto it = open_.find(h);
  return it == open_.end() ? nullptr : it->second;
}

bool HandleTable::remove(Handle h) {
  std::shared_ptr<OpenDevice> dev;  // destroyed after the lock is released
  // Declared after dev, so unlocked before it: a handler's destructor, which may close a socket,
  // does not hold up the table.
  std::lock_guard lock(mu_);
  auto it = open_.find(h);
  if (it == open_.end()) return false;
  dev = std::move(it->second);
  open_.erase(it);
  return true;
}

HandleTable& handle_table() {
  static HandleTable table;
  return table;
}

}  // namespace rz::device::detail
