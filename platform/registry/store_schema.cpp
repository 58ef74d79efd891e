#include "platform/registry/store_schema.h"

#include <optional>
#include <string>

#include "platform/registry/store_check.h"

namespace rz::reg::detail {
namespace {

constexpr const char* kTables =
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

// The mark, and the record of a passed check, in the transaction that
// checked the file.
constexpr const char* kMark =
    "CREATE TABLE IF NOT EXISTS verified("
    "  id INTEGER PRIMARY KEY CHECK (id = 1),"
    "  schema_version INTEGER NOT NULL,"  // the schema's version when the file passed
    "  outside_writes INTEGER NOT NULL);"  // set by the triggers: another program wrote
    "CREATE TRIGGER IF NOT EXISTS keys_inserted AFTER INSERT ON keys "
    "  BEGIN UPDATE verified SET outside_writes = 1; END;"
    "CREATE TRIGGER IF NOT EXISTS keys_updated AFTER UPDATE ON keys "
    "  BEGIN UPDATE verified SET outside_writes = 1; END;"
    "CREATE TRIGGER IF NOT EXISTS keys_deleted AFTER DELETE ON keys "
    "  BEGIN UPDATE verified SET outside_writes = 1; END;"
    "CREATE TRIGGER IF NOT EXISTS vals_inserted AFTER INSERT ON vals "
    "  BEGIN UPDATE verified SET outside_writes = 1; END;"
    "CREATE TRIGGER IF NOT EXISTS vals_updated AFTER UPDATE ON vals "
    "  BEGIN UPDATE verified SET outside_writes = 1; END;"
    "CREATE TRIGGER IF NOT EXISTS vals_deleted AFTER DELETE ON vals "
    "  BEGIN UPDATE verified SET outside_writes = 1; END;"
    "PRAGMA application_id = 1381651015;"
    "INSERT OR REPLACE INTO verified "
    "  SELECT 1, schema_version, 0 FROM pragma_schema_version;";
static_assert(kApplicationId == 1381651015, "kMark sets kApplicationId");

// What the first read of a file finds: O(1), from the header and the schema.
constexpr const char* kReadHeader =
    "SELECT (SELECT application_id FROM pragma_application_id),"
    "  (SELECT user_version FROM pragma_user_version),"
    "  (SELECT schema_version FROM pragma_schema_version),"
    "  (SELECT count(*) FROM sqlite_master),"
    "  (SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN ('keys', 'vals')),"
    "  (SELECT count(*) FROM sqlite_master WHERE type = 'table' "
    "     AND name NOT IN ('keys', 'vals', 'verified', 'sqlite_sequence')),"
    "  (SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'verified')";
constexpr const char* kReadVerified =
    "SELECT schema_version = (SELECT schema_version FROM pragma_schema_version) "
    "  AND outside_writes = 0 FROM verified WHERE id = 1";

enum class Kind { kNew, kOurs, kOursUnmarked, kOtherVersion, kForeign };

struct FileState {
  Kind kind = Kind::kForeign;
  std::int64_t user_version = 0;
  bool trusted = false;  // passed its check, and nothing but the registry wrote since
};

Kind kind_of(std::int64_t app_id, std::int64_t user_version, std::int64_t objects,
             std::int64_t registry_tables, std::int64_t other_tables) {
  if (app_id == 0 && user_version == 0 && objects == 0) return Kind::kNew;
  if (app_id == kApplicationId) return user_version == kSchemaVersion ? Kind::kOurs : Kind::kOtherVersion;
  if (app_id == 0 && user_version == kSchemaVersion && registry_tables == 2 && other_tables == 0) {
    return Kind::kOursUnmarked;
  }
  return Kind::kForeign;
}

std::optional<FileState> read_state(Database& db) {
  ReadTransaction read(db);
  Statement* st = db.statement(kReadHeader);
  if (!read.ok() || !st) return std::nullopt;
  FileState state;
  bool has_verified = false;
  {
    Query q(*st);
    if (q->step() != SQLITE_ROW) return std::nullopt;
    state.user_version = q->column_int(1);
    state.kind = kind_of(q->column_int(0), state.user_version, q->column_int(3), q->column_int(4),
                         q->column_int(5));
    has_verified = q->column_int(6) > 0;
  }
  if (state.kind != Kind::kOurs || !has_verified) return state;
  Statement* verified = db.statement(kReadVerified);
  if (!verified) return std::nullopt;
  Query q(*verified);
  const int rc = q->step();
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return std::nullopt;
  state.trusted = rc == SQLITE_ROW && q->column_int(0) == 1;
  return state;
}

rz::Status checked(Database& db) {
  if (const rz::Status ok = check_store(db); !ok) {
    return rz::Error{db.file().string() + " fails its consistency check and is not used: " +
                     ok.message()};
  }
  return {};
}

// The whole check, recorded in the file with the write lock when it is free
// at once (so the record covers exactly what was checked); else checked
// only for this process.
rz::Status check_and_record(Database& db) {
  std::optional<Transaction> txn;
  {
    NoBusyWait now(db);
    txn.emplace(db);
  }
  if (!txn->ok()) {
    ReadTransaction read(db);
    return checked(db);
  }
  RZ_TRY(checked(db));
  if (db.exec(kMark)) txn->commit();  // unrecorded, the next process checks again
  return {};
}

// A new file: the registry's tables, marked and recorded as checked, unless
// another process made them meanwhile.
rz::Status create(Database& db) {
  const std::string file = db.file().string();
  if (!db.exec_when_free("PRAGMA journal_mode = WAL")) {
    return rz::Error{db.failure("set up " + file)};
  }
  Transaction txn(db);
  if (!txn.ok()) return rz::Error{db.failure("create the tables of " + file)};
  const std::optional<FileState> state = read_state(db);
  if (!state) return rz::Error{db.failure("read " + file)};
  if (state->kind == Kind::kNew && (!db.exec(kTables) || !db.exec(kMark))) {
    return rz::Error{db.failure("create the tables of " + file)};
  }
  if (!txn.commit()) return rz::Error{db.failure("create the tables of " + file)};
  return {};
}

// WAL (readers never block the writer), unless another program switched
// the file to another mode and it cannot be switched back at once;
// synchronous NORMAL keeps the file intact when a process dies mid-write
// (only power loss can drop the last commits).
rz::Status settle(Database& db) {
  Statement* mode = db.statement("PRAGMA journal_mode");
  bool wal = false;
  if (mode) {
    Query q(*mode);
    wal = q->step() == SQLITE_ROW && q->column_text(0) == u"wal";
  }
  if (!wal) {
    NoBusyWait now(db);
    db.exec("PRAGMA journal_mode = WAL");
  }
  if (!db.exec("PRAGMA synchronous = NORMAL")) {
    return rz::Error{db.failure("set up " + db.file().string())};
  }
  return {};
}

}  // namespace

rz::Status prepare_store(Database& db) {
  const std::string file = db.file().string();
  for (int pass = 0; pass < 2; ++pass) {
    const std::optional<FileState> state = read_state(db);
    if (!state) return rz::Error{db.failure("read " + file)};
    switch (state->kind) {
      case Kind::kForeign:
        return rz::Error{file + " is not a registry (it is another program's SQLite file) and is not "
                                "used"};
      case Kind::kOtherVersion:
        return rz::Error{file + " holds a registry of another format (version " +
                         std::to_string(state->user_version) + ") and is not used"};
      case Kind::kNew:
        RZ_TRY(create(db));
        continue;  // read again: made by this process or another one
      case Kind::kOurs:
      case Kind::kOursUnmarked:
        if (!state->trusted) RZ_TRY(check_and_record(db));
        return settle(db);
    }
  }
  return rz::Error{"cannot create the tables of " + file};
}

}  // namespace rz::reg::detail
