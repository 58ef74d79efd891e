#include "platform/registry/change_stamp.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <string>

#include "platform/os/device_root.h"

namespace rz::reg {
namespace {

// A connection of its own that never writes: PRAGMA data_version changes
// when any other connection commits, and every write, this process's own
// included, goes through another connection. It watches one file: a
// registry file replaced, moved or written outside SQLite (its change time
// moves) gets a new connection, and so a new stamp.
struct Watcher {
  std::mutex mu;
  sqlite3* db = nullptr;
  sqlite3_stmt* version = nullptr;
  std::string file;
  dev_t device = 0;
  ino_t inode = 0;
  timespec changed{};
  pid_t pid = 0;  // a connection is not carried across fork()
  std::uint64_t generation = 0;

  void close() {
    if (pid == ::getpid()) {
      sqlite3_finalize(version);
      sqlite3_close(db);
    }
    db = nullptr;
    version = nullptr;
  }

  bool open(const std::string& path, const struct stat& st) {
    close();
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
            SQLITE_OK ||
        sqlite3_prepare_v3(db, "PRAGMA data_version", -1, SQLITE_PREPARE_PERSISTENT, &version,
                           nullptr) != SQLITE_OK) {
      sqlite3_close(db);
      db = nullptr;
      return false;
    }
    file = path;
    device = st.st_dev;
    inode = st.st_ino;
    changed = st.st_ctim;
    pid = ::getpid();
    ++generation;
    return true;
  }

  bool current(const std::string& path, const struct stat& st) const {
    return db != nullptr && pid == ::getpid() && file == path && device == st.st_dev &&
           inode == st.st_ino && changed.tv_sec == st.st_ctim.tv_sec &&
           changed.tv_nsec == st.st_ctim.tv_nsec;
  }
};

Watcher& watcher() {
  static Watcher w;
  return w;
}

}  // namespace

bool change_stamp(ChangeStamp* out) {
  const std::string path = (rz::os::device_root() / "registry.db").string();
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0) return false;
  Watcher& w = watcher();
  std::lock_guard lock(w.mu);
  if (!w.current(path, st) && !w.open(path, st)) return false;
  const bool read = sqlite3_step(w.version) == SQLITE_ROW;
  const std::int64_t version = read ? sqlite3_column_int64(w.version, 0) : 0;
  sqlite3_reset(w.version);
  if (!read) return false;
  *out = {w.generation, version};
  return true;
}

}  // namespace rz::reg
