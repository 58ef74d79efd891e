#include "platform/registry/store_error.h"

#include "platform/registry/registry.h"
#include "platform/registry/session.h"

namespace rz::reg {

std::string last_store_error() { return detail::last_failure(); }

std::int32_t probe_store() {
  detail::Session s;
  if (const std::int32_t rc = s.open_store(); rc != kSuccess) return rc;
  const detail::Transaction txn(s.db());  // rolled back
  return s.result(txn.ok() ? kSuccess : kStoreFailed, "take the write lock");
}

}  // namespace rz::reg
