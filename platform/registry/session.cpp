/*
 * Gives each registry call exclusive use of one process-wide state: the connection, the open
 * handles and the last failure text. A Session takes the lock when built and holds it until
 * destroyed. open_store() must succeed before the connection, the store, a read or key() is used,
 * because they dereference what it sets; handles() works without it.
 */
#include "platform/registry/session.h"

#include "platform/os/device_root.h"

namespace rz::reg::detail {
namespace {

struct State {
  // Recursive: with_transaction() holds it while its function makes calls.
  std::recursive_mutex mu;
  std::unique_ptr<Database> db;
  KeyHandles handles;
  std::string failure;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

Session::Session() : lock_(state().mu) {}

std::int32_t Session::open_store() {
  State& s = state();
  // A failed open leaves this null, so the next call tries again.
  if (!s.db) {
    std::string error;
    const auto root = rz::os::device_root();
    if (const rz::Status usable = rz::os::ensure_device_root(); !usable) {
      error = usable.message();
    } else if (rz::Result<std::unique_ptr<Database>> opened = Database::open(root / "registry.db"); !opened) {
      error = opened.message();
    } else {
      s.db = std::move(opened).value();
    }
    if (!s.db) {
      s.failure = "registry: " + error;
      return kStoreFailed;
    }
  }
  db_ = s.db.get();
  return kSuccess;
}

KeyHandles& Session::handles() { return state().handles; }

std::int32_t Session::begin_read() {
  read_.emplace(*db_);
  return read_->ok() ? kSuccess : result(kStoreFailed, "begin a read");
}

std::int32_t Session::key(HKey h, KeyRef* ref) {
  const OpenKey* open = handles().find(h);
  if (!open) return kBadKey;
  KeyId id = kRootId;
  const std::int32_t rc = store().resolve(kRootId, open->path, &id);
  if (rc == kNotFound) return kBadKey;  // deleted since it was opened
  if (rc != kSuccess) return rc;
  *ref = {id, open};
  return kSuccess;
}

std::int32_t Session::result(std::int32_t rc, const char* what) {
  // With db_ null, open_store() has failed and already recorded its own message, which must not be
  // overwritten.
  if (rc == kStoreFailed && db_) {
    state().failure = std::string("registry: cannot ") + what + " in " + db_->file().string() +
                      ": " + db_->message();
  }
  return rc;
}

void reset_state() {
  State& s = state();
  // Waits for a running call to finish, since that call may hold pointers to the connection and
  // handles.
  std::lock_guard lock(s.mu);
  s.db.reset();
  s.handles.clear();
}

std::string last_failure() {
  State& s = state();
  std::lock_guard lock(s.mu);
  return s.failure;
}

}  // namespace rz::reg::detail
