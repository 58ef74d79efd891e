#pragma once
// The registry's SQLite connection: opening the file (mode 0600, WAL, busy
// timeout, schema), prepared statements, and write transactions that nest.

#include <sqlite3.h>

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
  // Fails with a message naming the file and what failed.
  static rz::Result<std::unique_ptr<Database>> open(const std::filesystem::path& file);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // The statement for sql (a string constant: prepared once per connection);
  // nullptr when it does not prepare.
  Statement* statement(const char* sql);
  bool exec(const char* sql);
  // SQLite's text for the last failure (also when a statement failed and
  // was reset since).
  std::string message() const;
  const std::filesystem::path& file() const { return file_; }
  // Whether the file holds a table of the registry yet (a new file does
  // not); nothing when the file cannot be read (message() says why).
  std::optional<bool> holds_tables();
  int changes() const;
  std::int64_t last_insert_id() const;

 private:
  friend class Transaction;
  friend class ReadTransaction;
  Database(sqlite3* db, std::filesystem::path file) : db_(db), file_(std::move(file)) {}

  sqlite3* db_;
  std::filesystem::path file_;
  std::string step_failure_;  // the text of the last statement that failed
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

}  // namespace rz::reg::detail
