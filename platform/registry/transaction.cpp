#include "platform/registry/transaction.h"

#include "platform/registry/registry.h"
#include "platform/registry/session.h"

namespace rz::reg {

std::int32_t with_transaction(const std::function<std::int32_t()>& fn) {
  detail::Session s;  // held while fn runs; fn's own calls take it again
  if (const std::int32_t rc = s.open_store(); rc != kSuccess) return rc;
  detail::Transaction txn(s.db());
  if (!txn.ok()) return s.result(kStoreFailed, "begin a transaction");
  const std::int32_t rc = fn();
  // Leaving without commit() discards what fn changed when txn goes out of scope.
  if (rc != kSuccess) return rc;
  return txn.commit() ? kSuccess : s.result(kStoreFailed, "commit a transaction");
}

}  // namespace rz::reg
