#pragma once
// The consistency checks a registry file must pass before it is used: a
// hand-edited or foreign file whose rows do not form the tree of keys that
// every call relies on is refused as a whole (never half read, never walked
// in a loop).

#include "platform/base/result.h"
#include "platform/registry/database.h"

namespace rz::reg::detail {

// true when the file's rows form the registry's tree: every key row has an
// id above 0 (0 is the root), a parent that is the root or another key, a
// path from the root (no cycle), a text name that is not empty and holds no
// backslash and no NUL (no call could reach it), its folded form, and no
// sibling of the same folded name; every value row belongs to the root or a
// key, has a text name without a NUL and with its folded form, a 32-bit type
// and a blob of data, and no other value of its key has the same folded
// name. The file's pages and indexes pass SQLite's integrity check first.
// Otherwise an error saying what was found.
rz::Status check_store(Database& db);

}  // namespace rz::reg::detail
