#pragma once
// Another program holding the registry file: a child process with a plain
// SQLite connection of its own that takes the file's lock and keeps it until
// the holder goes out of scope.

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace rz::reg::testing {

enum class Hold {
  kWrite,     // BEGIN EXCLUSIVE: other writers wait, readers of a WAL file do not
  kEverything  // exclusive locking mode as well: readers wait too
};

class LockHolder {
 public:
  LockHolder(const std::filesystem::path& file, Hold hold) {
    int ready[2], release[2];
    if (::pipe(ready) != 0) return;
    if (::pipe(release) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(release[1]);
      sqlite3* db = nullptr;
      const bool held =
          sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
          (hold == Hold::kWrite ||
           sqlite3_exec(db, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr) ==
               SQLITE_OK) &&
          sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
      (void)!::write(ready[1], held ? "y" : "n", 1);
      char byte;
      (void)!::read(release[0], &byte, 1);  // until the parent closes its end
      _exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    release_ = release[1];
    char byte = 0;
    held_ = pid_ > 0 && ::read(ready[0], &byte, 1) == 1 && byte == 'y';
    ::close(ready[0]);
  }
  ~LockHolder() { release(); }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

  bool held() const { return held_; }
  void release() {
    if (release_ >= 0) ::close(release_);
    release_ = -1;
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
  bool held_ = false;
};

}  // namespace rz::reg::testing
