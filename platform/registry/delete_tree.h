#pragma once
// Removal of a whole key tree in one step, for tools (the system's own
// depth-first removal goes through registry.h).

#include <cstdint>

#include "platform/registry/registry.h"

namespace rz::reg {

// Deletes the key subkey below parent with everything below it, all or
// nothing. kBadKey for an empty path or a bad parent, kNotFound when the key
// does not exist.
std::int32_t delete_tree(HKey parent, const char16_t* subkey);

}  // namespace rz::reg
