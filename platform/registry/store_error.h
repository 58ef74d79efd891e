#pragma once
// What failed the last time a registry call returned kStoreFailed.

#include <string>

namespace rz::reg {

// For example "registry: cannot open /dev-root/registry.db: unable to open
// database file"; empty while nothing has failed.
std::string last_store_error();

}  // namespace rz::reg
