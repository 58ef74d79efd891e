#include "platform/registry/database.h"

#include "platform/registry/busy_wait.h"
#include "platform/registry/store_file.h"
#include "platform/registry/store_schema.h"

namespace rz::reg::detail {
namespace {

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
  RZ_TRY(check_plain_file(file));
  sqlite3* raw = nullptr;
  // Not SQLITE_OPEN_NOFOLLOW: it refuses a link anywhere in the path, and
  // a device root may be a link to the folder.
  const int rc = sqlite3_open_v2(
      file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  std::unique_ptr<Database> db(new Database(raw, file));
  if (rc != SQLITE_OK) return rz::Error{"cannot open " + file.string() + ": " + db->message()};
  db->configure();
  rz::Status ready = make_private(file);
  if (ready) ready = prepare_store(*db);
  if (!ready) {
    db->keep_file_as_is();
    return ready.error();
  }
  return db;
}

void Database::configure() {
  busy_wait().start(busy_bound());
  sqlite3_busy_handler(db_, &BusyWait::on_busy, &busy_wait());
  sqlite3_extended_result_codes(db_, 1);
  // The registry's own writes keep the file as its checks want it; the
  // triggers that record writes of other programs do not fire for them.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
}

Database::~Database() {
  statements_.clear();  // finalized before the connection closes
  sqlite3_close(db_);
}

Statement* Database::statement(const char* sql) {
  auto& slot = statements_[sql];
  if (!slot) {
    sqlite3_stmt* stmt = nullptr;
    if (const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
        rc != SQLITE_OK) {
      step_failure_ = {rc, sqlite3_errmsg(db_)};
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

bool Database::exec_when_free(const char* sql) {
  for (int count = 0;; ++count) {
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) & 0xff;
    if (rc == SQLITE_OK) return true;
    if (rc != SQLITE_BUSY || !busy_wait().keep_waiting(count)) return false;
  }
}

std::string Database::message() const {
  if (!db_) return "out of memory";
  if (sqlite3_errcode(db_) == SQLITE_OK && !step_failure_.text.empty()) return step_failure_.text;
  return sqlite3_errmsg(db_);
}

bool Database::busy() const {
  if (!db_) return false;
  const int now = sqlite3_errcode(db_);
  return ((now == SQLITE_OK ? step_failure_.code : now) & 0xff) == SQLITE_BUSY;
}

std::string Database::failure(const std::string& doing) const {
  return busy() ? busy_wait().held_message(file_) : "cannot " + doing + ": " + message();
}

int Database::changes() const { return sqlite3_changes(db_); }

std::int64_t Database::last_insert_id() const { return sqlite3_last_insert_rowid(db_); }

std::optional<std::uint32_t> Database::data_version() {
  // A read takes in what other processes committed since the last one; the
  // file control, unlike PRAGMA data_version, also counts this
  // connection's own commits.
  Statement* st = statement("PRAGMA data_version");
  if (!st) return std::nullopt;
  {
    Query q(*st);
    if (q->step() != SQLITE_ROW) return std::nullopt;
  }
  unsigned int version = 0;
  if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_DATA_VERSION, &version) != SQLITE_OK) {
    return std::nullopt;
  }
  return version;
}

void Database::keep_file_as_is() { sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr); }

Transaction::Transaction(Database& db) : db_(db) {
  open_ = run_once(db_, db_.depth_ == 0 ? kBeginWrite : kSavepoint);
  if (!open_) return;
  if (++db_.depth_ == 1) busy_wait().wait_again();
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

NoBusyWait::NoBusyWait(Database& db) : db_(db) { sqlite3_busy_handler(db_.db_, nullptr, nullptr); }

NoBusyWait::~NoBusyWait() { sqlite3_busy_handler(db_.db_, &BusyWait::on_busy, &busy_wait()); }

}  // namespace rz::reg::detail
