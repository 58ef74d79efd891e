#pragma once
// Open key handles: each names a key by its path, so a handle keeps meaning
// the same key while other processes change the registry. Guarded by the
// registry lock (session.h).

#include <cstdint>
#include <unordered_map>

#include "platform/registry/key_path.h"
#include "platform/registry/registry.h"

namespace rz::reg::detail {

struct OpenKey {
  KeyPath path;
  std::uint32_t access = 0;
};

class KeyHandles {
 public:
  HKey add(OpenKey key);
  // kLocalMachine is always open (the root, all access); nullptr for a
  // handle that is not open.
  const OpenKey* find(HKey h) const;
  bool remove(HKey h);
  void clear() { open_.clear(); }

 private:
  std::unordered_map<HKey, OpenKey> open_;
  HKey next_ = 1;  // far below kLocalMachine; not reused, so a stale handle stays bad
};

}  // namespace rz::reg::detail
