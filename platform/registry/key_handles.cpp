/*
 * Maps increasing handle numbers to open keys; the root handle resolves to one shared entry
 * outside the map, so it needs no add.
 */
#include "platform/registry/key_handles.h"

namespace rz::reg::detail {

HKey KeyHandles::add(OpenKey key) {
  const HKey h = next_++;
  open_.emplace(h, std::move(key));
  return h;
}

const OpenKey* KeyHandles::find(HKey h) const {
  static const OpenKey kRoot{{}, kAllAccess};
  if (h == kLocalMachine) return &kRoot;
  auto it = open_.find(h);
  return it == open_.end() ? nullptr : &it->second;
}

bool KeyHandles::remove(HKey h) { return open_.erase(h) > 0; }

}  // namespace rz::reg::detail
