#include "platform/registry/database.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/registry/store_check.h"

namespace rz::reg::detail {
namespace {

// Several processes write at once; a writer waits this long for the others.
constexpr int kBusyTimeoutMs = 10000;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS keys("
    "  id INTEGER PRIMARY KEY AUTOINCREMENT,"  // creation order, never reused
    "  parent INTEGER NOT NULL,"               // 0: the local-machine root
    "  name TEXT NOT NULL,"                    // as first created
    "  folded TEXT NOT NULL,"
    "  UNIQUE(parent, folded));"
    "CREATE TABLE IF NOT EXISTS vals("
    "  key INTEGER NOT NULL,"
    "  name TEXT NOT NULL,"
    "  folded TEXT NOT NULL,"
    "  type INTEGER NOT NULL,"
    "  data BLOB NOT NULL,"
    "  UNIQUE(key, folded));"
    "PRAGMA user_version = 1;";

// Makes the file private to the user (created 0600 whatever the umask, or an
// existing one of the user's narrowed to 0600) before SQLite opens it;
// SQLite gives its -wal and -shm files the same mode.
rz::Status create_private_file(const std::filesystem::path& file) {
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0 && errno == EEXIST) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return rz::Error{"cannot open " + file.string() + ": " + std::strerror(errno)};
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  if (ok && st.st_uid == ::geteuid() && (st.st_mode & 07777) != 0600) {
    ok = ::fchmod(fd, 0600) == 0;
  }
  ::close(fd);
  if (!ok) return rz::Error{"cannot set the mode of " + file.string()};
  return {};
}

// Switching a new file to WAL needs it to itself, and SQLite does not wait
// for that (it skips the busy handler there to avoid deadlock): a process
// that opens the registry while another one is setting it up tries again.
bool exec_when_free(sqlite3* db, const char* sql) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
  for (int pause_ms = 1;; pause_ms = std::min(pause_ms * 2, 20)) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr) & 0xff;
    if (rc == SQLITE_OK) return true;
    if (rc != SQLITE_BUSY || std::chrono::steady_clock::now() > give_up) return false;
    // A real wait for another process, whatever clock a test installed.
    std::this_thread::sleep_for(std::chrono::milliseconds(pause_ms));
  }
}

// Prepared once per connection: a call begins and ends its transaction
// without parsing SQL.
constexpr const char* kBeginRead = "BEGIN DEFERRED";
constexpr const char* kBeginWrite = "BEGIN IMMEDIATE";
constexpr const char* kCommit = "COMMIT";
constexpr const char* kRollback = "ROLLBACK";
constexpr const char* kSavepoint = "SAVEPOINT rz";
constexpr const char* kRelease = "RELEASE rz";
constexpr const char* kRollbackToSavepoint = "ROLLBACK TO rz";

bool run_once(Database& db, const char* sql) {
  Statement* st = db.statement(sql);
  if (!st) return false;
  Query q(*st);
  return q->step() == SQLITE_DONE;
}

}  // namespace

rz::Result<std::unique_ptr<Database>> Database::open(const std::filesystem::path& file) {
  RZ_TRY(create_private_file(file));
  sqlite3* raw = nullptr;
  const int rc =
      sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  std::unique_ptr<Database> db(new Database(raw, file));
  if (rc != SQLITE_OK) return rz::Error{"cannot open " + file.string() + ": " + db->message()};
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  sqlite3_extended_result_codes(raw, 1);
  // A file that already holds the tables is checked before anything writes
  // to it, so that a refused file stays exactly as it was.
  bool has_tables = false;
  if (!db->holds_tables(&has_tables)) return rz::Error{"cannot read " + file.string() + ": " + db->message()};
  if (has_tables) {
    if (const rz::Status checked = check_store(*db); !checked) {
      return rz::Error{file.string() + " fails its consistency check and is not used: " +
                       checked.message()};
    }
  }
  // WAL: readers never block the writer; synchronous NORMAL keeps the file
  // intact when a process dies mid-write (only power loss can drop the last
  // commits).
  if (!exec_when_free(raw, "PRAGMA journal_mode = WAL") ||
      !db->exec("PRAGMA synchronous = NORMAL")) {
    return rz::Error{"cannot set up " + file.string() + ": " + db->message()};
  }
  Transaction txn(*db);
  if (!txn.ok() || !db->exec(kSchema) || !txn.commit()) {
    return rz::Error{"cannot create the tables of " + file.string() + ": " + db->message()};
  }
  return db;
}

bool Database::holds_tables(bool* result) {
  Statement* st = statement(
      "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN ('keys', 'vals')");
  if (!st) return false;
  Query q(*st);
  if (q->step() != SQLITE_ROW) return false;
  *result = q->column_int(0) > 0;
  return true;
}

Database::~Database() {
  statements_.clear();  // finalized before the connection closes
  sqlite3_close(db_);
}

Statement* Database::statement(const char* sql) {
  auto& slot = statements_[sql];
  if (!slot) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
      statements_.erase(sql);
      return nullptr;
    }
    slot = std::make_unique<Statement>(stmt, &step_failure_);
  }
  return slot.get();
}

bool Database::exec(const char* sql) {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string Database::message() const {
  if (!db_) return "out of memory";
  if (sqlite3_errcode(db_) == SQLITE_OK && !step_failure_.empty()) return step_failure_;
  return sqlite3_errmsg(db_);
}

int Database::changes() const { return sqlite3_changes(db_); }

std::int64_t Database::last_insert_id() const { return sqlite3_last_insert_rowid(db_); }

Transaction::Transaction(Database& db) : db_(db) {
  open_ = run_once(db_, db_.depth_ == 0 ? kBeginWrite : kSavepoint);
  if (open_) ++db_.depth_;
}

Transaction::~Transaction() {
  if (open_) rollback();
}

bool Transaction::commit() {
  if (!open_) return false;
  if (!run_once(db_, db_.depth_ == 1 ? kCommit : kRelease)) {
    rollback();
    return false;
  }
  open_ = false;
  --db_.depth_;
  return true;
}

void Transaction::rollback() {
  if (db_.depth_ == 1) {
    run_once(db_, kRollback);
  } else {
    run_once(db_, kRollbackToSavepoint);
    run_once(db_, kRelease);
  }
  open_ = false;
  --db_.depth_;
}

ReadTransaction::ReadTransaction(Database& db) : db_(db) {
  if (db_.depth_ > 0 || db_.reading_) return;
  ok_ = open_ = run_once(db_, kBeginRead);
  db_.reading_ = open_;
}

ReadTransaction::~ReadTransaction() {
  if (!open_) return;
  // Nothing was written: a failed COMMIT only has to leave no transaction.
  if (!run_once(db_, kCommit)) run_once(db_, kRollback);
  db_.reading_ = false;
}

}  // namespace rz::reg::detail
