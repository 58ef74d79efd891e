#include "platform/registry/session.h"

#include <unistd.h>

#include <vector>

#include "platform/os/device_root.h"
#include "platform/registry/busy_wait.h"

namespace rz::reg::detail {
namespace {

struct State {
  // Recursive: with_transaction() holds it while its function makes calls.
  std::recursive_mutex mu;
  std::unique_ptr<Database> db;
  pid_t pid = 0;                 // the process that opened db
  std::uint64_t generation = 0;  // connections opened so far
  KeyHandles handles;
  std::string failure;
};

State& state() {
  static State s;
  return s;
}

// A connection is not carried across fork(): a child neither uses nor
// closes its parent's (closing it could take the parent's WAL away). It
// stays reachable to the end, so a leak check does not count it.
void drop_connection(State& s) {
  static auto* inherited = new std::vector<Database*>;
  if (s.db && s.pid != ::getpid()) inherited->push_back(s.db.release());
  s.db.reset();
}

}  // namespace

Session::Session() : lock_(state().mu) {}

std::int32_t Session::open_store() {
  State& s = state();
  if (s.db && s.pid != ::getpid()) drop_connection(s);
  if (!s.db) {
    std::string error;
    const auto root = rz::os::device_root();
    if (const rz::Status usable = rz::os::ensure_device_root(); !usable) {
      error = usable.message();
    } else if (rz::Result<std::unique_ptr<Database>> opened = Database::open(root / "registry.db"); !opened) {
      error = opened.message();
    } else {
      s.db = std::move(opened).value();
      s.pid = ::getpid();
      ++s.generation;
    }
    if (!s.db) {
      s.failure = "registry: " + error;
      return kStoreFailed;
    }
  }
  db_ = s.db.get();
  db_->forget_failure();
  return kSuccess;
}

std::uint64_t Session::generation() const { return state().generation; }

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
  if (rc == kStoreFailed && db_) {
    state().failure =
        "registry: " + db_->failure(std::string(what) + " in " + db_->file().string());
  }
  return rc;
}

void reset_state() {
  State& s = state();
  std::lock_guard lock(s.mu);
  drop_connection(s);
  s.handles.clear();
  busy_wait().wait_again();
}

std::string last_failure() {
  State& s = state();
  std::lock_guard lock(s.mu);
  return s.failure;
}

}  // namespace rz::reg::detail
