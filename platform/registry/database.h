#pragma once
// The registry's SQLite connection: opening the file (mode 0600, WAL, busy
// timeout, schema), prepared statements, and write transactions that nest.

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/registry/statement.h"

namespace rz::reg::detail {

class Database {
 public:
  // nullptr with a message naming the file and what failed.
  static std::unique_ptr<Database> open(const std::filesystem::path& file, std::string* error);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // The statement for sql (a string constant: prepared once per connection);
  // nullptr when it does not prepare.
  Statement* statement(const char* sql);
  bool exec(const char* sql);
  std::string message() const;  // SQLite's text for the last failure
  int changes() const;
  std::int64_t last_insert_id() const;

 private:
  friend class Transaction;
  explicit Database(sqlite3* db) : db_(db) {}

  sqlite3* db_;
  std::unordered_map<const char*, std::unique_ptr<Statement>> statements_;
  int depth_ = 0;  // open transactions: the outermost, then savepoints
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

}  // namespace rz::reg::detail
