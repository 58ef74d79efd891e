#pragma once
// One registry call: holds the process's registry lock for its duration and
// reaches the connection (opened on first use, for the device root current
// at that time) and the open handles.

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "platform/registry/database.h"
#include "platform/registry/key_handles.h"
#include "platform/registry/key_store.h"

namespace rz::reg::detail {

// An open key resolved to its row.
struct KeyRef {
  KeyId id = kRootId;
  const OpenKey* open = nullptr;
};

class Session {
 public:
  Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // kSuccess, or kStoreFailed when the registry file does not open.
  std::int32_t open_store();
  // Which connection open_store() reached: another number for each one
  // opened.
  std::uint64_t generation() const;
  Database& db() { return *db_; }
  KeyStore store() { return KeyStore(*db_); }
  KeyHandles& handles();
  // Runs the rest of this call's statements in one read transaction, ended
  // with the call. After open_store(); kStoreFailed when it does not begin.
  std::int32_t begin_read();

  // The key of handle h: kBadKey for a handle that is not open or whose key
  // has since been deleted.
  std::int32_t key(HKey h, KeyRef* ref);
  // Passes rc on, recording what failed when the store did.
  std::int32_t result(std::int32_t rc, const char* what);

 private:
  std::unique_lock<std::recursive_mutex> lock_;
  Database* db_ = nullptr;
  std::optional<ReadTransaction> read_;  // ends before the lock is released
};

// Closes the connection (one inherited from a parent process is left
// alone), forgets every handle and any wait that ran out.
void reset_state();
// Message of the last store failure.
std::string last_failure();

}  // namespace rz::reg::detail
