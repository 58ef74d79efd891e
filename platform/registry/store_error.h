#pragma once
// Whether the registry can be used, and what failed the last time a
// registry call returned kStoreFailed: for programs that must tell an
// unusable store from an empty one when the calls they go through fall back
// to defaults.

#include <cstdint>
#include <string>

namespace rz::reg {

// For example "registry: cannot open /dev-root/registry.db: unable to open
// database file", or "registry: another program holds
// /dev-root/registry.db (it did not let go within 10 s)"; empty while
// nothing has failed.
std::string last_store_error();

// Opens the registry of the device root (when this process has not yet)
// and takes its write lock for a moment: kSuccess when calls can read and
// write it, else kStoreFailed with last_store_error() saying why (the file
// is not a usable registry, or another program holds it past the wait).
std::int32_t probe_store();

}  // namespace rz::reg
