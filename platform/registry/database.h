#pragma once
// The registry's SQLite connection: the process's only way into the file
// (nothing else opens or closes it, so no lock of this process is ever
// dropped behind SQLite's back), prepared statements, and write
// transactions that nest.

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/base/result.h"
#include "platform/registry/statement.h"

namespace rz::reg::detail {

class Database {
 public:
  // The file made ready for use (store_schema.h): created when new, else
  // checked as far as needed. Fails with a message naming the file and what
  // failed; a refused file is left as it was.
  static rz::Result<std::unique_ptr<Database>> open(const std::filesystem::path& file);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // The statement for sql (a string constant: prepared once per connection);
  // nullptr when it does not prepare.
  Statement* statement(const char* sql);
  bool exec(const char* sql);
  // As exec(), for statements that need the file to themselves for a
  // moment and that SQLite does not wait for (it skips the busy handler
  // there to avoid a deadlock): tried again within the busy wait.
  bool exec_when_free(const char* sql);
  // SQLite's text for the last failure (also when a statement failed and
  // was reset since).
  std::string message() const;
  // Whether the last failure was another program holding the file.
  bool busy() const;
  // The sentence for a failure while doing something ("read FILE"):
  // "another program holds FILE (...)" when it was held, else
  // "cannot DOING: SQLite's text".
  std::string failure(const std::string& doing) const;
  // A new call: earlier failures are not its own.
  void forget_failure() { step_failure_ = {}; }
  const std::filesystem::path& file() const { return file_; }
  int changes() const;
  std::int64_t last_insert_id() const;
  // A number that changes whenever the file's content changed, by this
  // connection or by any other process; nothing when it cannot be read.
  std::optional<std::uint32_t> data_version();
  // When the connection closes, leave the file exactly as it is (no
  // checkpoint of a WAL into it): for a file that is refused.
  void keep_file_as_is();

 private:
  friend class Transaction;
  friend class ReadTransaction;
  friend class NoBusyWait;
  Database(sqlite3* db, std::filesystem::path file) : db_(db), file_(std::move(file)) {}
  void configure();

  sqlite3* db_;
  std::filesystem::path file_;
  StepFailure step_failure_;  // the last statement that failed
  std::unordered_map<const char*, std::unique_ptr<Statement>> statements_;
  int depth_ = 0;  // open transactions: the outermost, then savepoints
  bool reading_ = false;  // a ReadTransaction is open
};

// A write transaction. The outermost one is BEGIN IMMEDIATE, so the write
// lock is taken before anything is read and no other process's write can
// come in between a read and the write that depends on it; nested ones are
// savepoints. Rolled back unless committed.
class Transaction {
 public:
  explicit Transaction(Database& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  bool ok() const { return open_; }
  bool commit();

 private:
  void rollback();

  Database& db_;
  bool open_ = false;
};

// A read call's statements as one read transaction: the WAL read lock is
// taken once for all of them, and they all see the same committed state.
// Does nothing inside another transaction (that one already holds the
// locks). Never write inside one: the write could not upgrade a snapshot
// another process has since written past.
class ReadTransaction {
 public:
  explicit ReadTransaction(Database& db);
  ~ReadTransaction();
  ReadTransaction(const ReadTransaction&) = delete;
  ReadTransaction& operator=(const ReadTransaction&) = delete;

  bool ok() const { return ok_; }

 private:
  Database& db_;
  bool ok_ = true;
  bool open_ = false;
};

// For its scope a busy file fails at once: for work that may as well be
// left to a later process.
class NoBusyWait {
 public:
  explicit NoBusyWait(Database& db);
  ~NoBusyWait();
  NoBusyWait(const NoBusyWait&) = delete;
  NoBusyWait& operator=(const NoBusyWait&) = delete;

 private:
  Database& db_;
};

}  // namespace rz::reg::detail
