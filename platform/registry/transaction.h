#pragma once
// Several registry calls as one unit, for read-modify-write: no other
// process writes between them, and either all their changes are kept or
// none.

#include <cstdint>
#include <functional>

namespace rz::reg {

// Runs fn inside one write transaction and commits when it returns
// kSuccess; any other code rolls every change of fn back and is returned.
// kStoreFailed when the transaction could not begin or commit. Calls may
// nest (an inner one rolls back only its own changes). Other threads of the
// process wait while fn runs; fn must not call reset().
std::int32_t with_transaction(const std::function<std::int32_t()>& fn);

}  // namespace rz::reg
