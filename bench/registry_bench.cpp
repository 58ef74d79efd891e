// The registry ($RZ_ROOT/registry.db, SQLite in WAL mode, synchronous
// NORMAL, one transaction per write): a value read and a value write through
// the platform's registry calls and through the registry access functions
// the system uses (open, query or set, close), against the floor of the
// same work done directly in SQLite with one prepared statement; and the
// first call of a process (the file opened) with no other key and with
// 40,000 of them. Goal: the open at 40,000 keys at most 1.5 times the open
// at none (the file is not read whole).

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdint>
#include <string>

#include "bench/bench_root.h"
#include "bench/ratio_report.h"
#include "platform/registry/reg_text.h"
#include "platform/registry/registry.h"
#include "regaccess/reg_access.h"

namespace rz::bench {
namespace {

// Three components: resolving them one at a time and then reading the value makes the four
// statements that sqlite_four_reads imitates.
constexpr char16_t kKey[] = u"Software\\Wireless LAN\\Driver";
constexpr char16_t kValue[] = u"ZP_LOAD";
constexpr char16_t kMissingKey[] = u"Comm\\RZZEB529\\Parms";

// A key of the registry holding the value, opened for the whole benchmark.
class OpenKey {
 public:
  // The root is set up before the first registry call, as the registry's file lies in it. The
  // value is written only if the key could be created. The two calls report success differently:
  // create_key by kSuccess, reg_write_number by a nonzero result.
  OpenKey() {
    process_root();
    rz::reg::reset();
    std::uint32_t disposition = 0;
    ok_ = rz::reg::create_key(rz::reg::kLocalMachine, kKey, rz::reg::kAllAccess, &key_,
                              &disposition) == rz::reg::kSuccess &&
          rz::regaccess::reg_write_number(rz::reg::kLocalMachine, kKey, kValue, 1) != 0;
  }
  ~OpenKey() { rz::reg::close_key(key_); }
  bool ok() const { return ok_; }
  rz::reg::HKey get() const { return key_; }

 private:
  rz::reg::HKey key_ = 0;
  bool ok_ = false;
};

// Reads through a handle opened before the loop, so resolving the key path is not part of the
// time.
void BM_RegistryQueryValue(benchmark::State& state) {
  OpenKey key;
  if (!key.ok()) return state.SkipWithError("registry not writable");
  std::uint32_t value = 0, type = 0, size = sizeof value;
  for (auto _ : state) {
    // size is passed by address, so every pass sets it back to the buffer's 4 bytes before the
    // call.
    size = sizeof value;
    benchmark::DoNotOptimize(rz::reg::query_value(key.get(), kValue, &type,
                                                  reinterpret_cast<std::uint8_t*>(&value), &size));
  }
}

void BM_RegistrySetValue(benchmark::State& state) {
  OpenKey key;
  if (!key.ok()) return state.SkipWithError("registry not writable");
  std::uint32_t value = 0;
  for (auto _ : state) {
    // Counting up makes successive writes store different data.
    ++value;
    benchmark::DoNotOptimize(rz::reg::set_value(key.get(), kValue, rz::reg::kDword,
                                                reinterpret_cast<const std::uint8_t*>(&value),
                                                sizeof value));
  }
}

// Goes by root and path rather than by the open handle, so finding the key is timed with the read.
// OpenKey is here to put the value in place.
void BM_RegReadNumber(benchmark::State& state) {
  OpenKey key;
  if (!key.ok()) return state.SkipWithError("registry not writable");
  std::uint32_t value = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        rz::regaccess::reg_read_number(rz::reg::kLocalMachine, kKey, kValue, &value));
  }
}

// Times a read by a path that nothing in these benchmarks creates. OpenKey serves for its set-up;
// its handle is not used.
void BM_RegReadNumberMissingKey(benchmark::State& state) {
  OpenKey key;
  std::uint32_t value = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        rz::regaccess::reg_read_number(rz::reg::kLocalMachine, kMissingKey, u"BusType", &value));
  }
}

// The counterpart of BM_RegistrySetValue by path: finding the key is timed along with the write.
void BM_RegWriteNumber(benchmark::State& state) {
  OpenKey key;
  if (!key.ok()) return state.SkipWithError("registry not writable");
  std::uint32_t value = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        rz::regaccess::reg_write_number(rz::reg::kLocalMachine, kKey, kValue, ++value));
  }
}

// The registry with exactly count keys besides the one read.
bool fill_keys(std::int64_t count) {
  process_root();
  rz::reg::reset();
  std::string text = "REGEDIT4\n\n[-HKEY_LOCAL_MACHINE\\Software\\Other]\n";
  for (std::int64_t i = 0; i < count; ++i) {
    text += "[HKEY_LOCAL_MACHINE\\Software\\Other\\K" + std::to_string(i) + "]\n";
  }
  return rz::reg::import_text(text, "bench").ok() &&
         rz::regaccess::reg_write_number(rz::reg::kLocalMachine, kKey, kValue, 1) != 0;
}

// What a new process pays for its first value read: the connection closed
// (as at the end of the last process), opened, the file made ready, the read.
void BM_RegistryOpen(benchmark::State& state) {
  if (!fill_keys(state.range(0))) return state.SkipWithError("registry not writable");
  std::uint32_t value = 0;
  for (auto _ : state) {
    rz::reg::reset();
    if (rz::regaccess::reg_read_number(rz::reg::kLocalMachine, kKey, kValue, &value) == 0) {
      return state.SkipWithError("first read failed");
    }
  }
}

// The floor: one table, one prepared statement, the registry's settings.
class RawSqlite {
 public:
  // A database of its own next to the registry's. Several benchmarks open the same file in one
  // process, so the set-up must bear repeating: the table is created only if absent, and the row
  // is replaced. The primary key keeps it to one row (1, 'zp_load'), whose four-byte blob has the
  // size of the registry's number.
  RawSqlite() {
    const std::string file = (process_root().path() / "floor.db").string();
    ok_ = sqlite3_open(file.c_str(), &db_) == SQLITE_OK &&
          exec("PRAGMA journal_mode = WAL") && exec("PRAGMA synchronous = NORMAL") &&
          exec("CREATE TABLE IF NOT EXISTS vals(key INTEGER, folded TEXT, data BLOB, "
               "PRIMARY KEY(key, folded))") &&
          exec("INSERT OR REPLACE INTO vals VALUES(1, 'zp_load', x'01000000')");
  }
  ~RawSqlite() {
    // The statement goes first: sqlite3_close refuses to close a connection that still has
    // unfinalized statements. Finalizing a null statement does nothing.
    sqlite3_finalize(stmt_);
    sqlite3_close(db_);
  }
  bool ok() const { return ok_; }
  bool exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
  // The object owns the statement and holds one at a time: a second call finalizes the first, so
  // the earlier pointer must no longer be used. Returns null when the SQL does not compile, which
  // the benchmarks test before their loops.
  sqlite3_stmt* prepare(const char* sql) {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    sqlite3_prepare_v2(db_, sql, -1, &stmt_, nullptr);
    return stmt_;
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
  bool ok_ = false;
};

void BM_SqliteRead(benchmark::State& state) {
  RawSqlite db;
  sqlite3_stmt* st = db.ok() ? db.prepare("SELECT data FROM vals WHERE key = 1 AND folded = 'zp_load'") : nullptr;
  if (!st) return state.SkipWithError("sqlite floor did not open");
  for (auto _ : state) {
    benchmark::DoNotOptimize(sqlite3_step(st));
    // The reset ends the statement and with it the implicit read transaction, so the next step
    // opens a new one. That cost belongs to this floor.
    sqlite3_reset(st);
  }
}

// What a value read through the registry does: the key path resolved one
// component at a time, then the value (four statements), each statement in
// a read transaction of its own as now, or all four in one.
void sqlite_four_reads(benchmark::State& state, bool one_transaction) {
  RawSqlite db;
  sqlite3_stmt* st = db.ok() ? db.prepare("SELECT data FROM vals WHERE key = 1 AND folded = 'zp_load'") : nullptr;
  if (!st) return state.SkipWithError("sqlite floor did not open");
  for (auto _ : state) {
    // Inside BEGIN the resets no longer end the read transaction; it lasts from the first step to
    // COMMIT. The price is two more statements per pass, which sqlite3_exec compiles each time, so
    // the ratio of the two variants weighs that against three saved read transactions.
    if (one_transaction) db.exec("BEGIN");
    for (int i = 0; i < 4; ++i) {
      benchmark::DoNotOptimize(sqlite3_step(st));
      sqlite3_reset(st);
    }
    if (one_transaction) db.exec("COMMIT");
  }
}
void BM_SqliteFourReads(benchmark::State& state) { sqlite_four_reads(state, false); }
void BM_SqliteFourReadsOneTransaction(benchmark::State& state) { sqlite_four_reads(state, true); }

void BM_SqliteWrite(benchmark::State& state) {
  RawSqlite db;
  sqlite3_stmt* st = db.ok() ? db.prepare("UPDATE vals SET data = ?1 WHERE key = 1 AND folded = 'zp_load'") : nullptr;
  if (!st) return state.SkipWithError("sqlite floor did not open");
  std::uint32_t value = 0;
  for (auto _ : state) {
    ++value;
    // IMMEDIATE takes the write lock here rather than at the UPDATE.
    db.exec("BEGIN IMMEDIATE");
    // SQLITE_STATIC makes SQLite keep the pointer instead of copying the bytes, so value must stay
    // alive and unchanged until the step is done; it changes only at the start of the next pass.
    sqlite3_bind_blob(st, 1, &value, sizeof value, SQLITE_STATIC);
    benchmark::DoNotOptimize(sqlite3_step(st));
    // Without the reset the next pass could not bind: SQLite rejects a bind on a statement that
    // has been stepped and not reset.
    sqlite3_reset(st);
    db.exec("COMMIT");
  }
}

constexpr Ratio kRatios[] = {
    {"BM_RegistryQueryValue", "BM_SqliteRead", 0, "one SQLite SELECT in its own read transaction"},
    {"BM_RegistryQueryValue", "BM_SqliteRead/4_statements", 0,
     "the four SELECTs a value read runs, each in its own read transaction"},
    {"BM_SqliteRead/4_statements", "BM_SqliteRead/4_statements_one_transaction", 0,
     "the same four SELECTs in one read transaction"},
    {"BM_RegReadNumber", "BM_SqliteRead", 0, "one SQLite SELECT in its own read transaction"},
    {"BM_RegistrySetValue", "BM_SqliteWrite", 0,
     "one SQLite UPDATE in BEGIN IMMEDIATE/COMMIT, WAL, synchronous = NORMAL"},
    {"BM_RegWriteNumber", "BM_SqliteWrite", 0,
     "one SQLite UPDATE in BEGIN IMMEDIATE/COMMIT, WAL, synchronous = NORMAL"},
    {"BM_RegistryOpen/keys:40000", "BM_RegistryOpen/keys:0", 1.5,
     "the first call of a process on a registry with no other key"},
};

}  // namespace
}  // namespace rz::bench

int main(int argc, char** argv) {
  using namespace rz::bench;
  benchmark::RegisterBenchmark("BM_SqliteRead", BM_SqliteRead);
  benchmark::RegisterBenchmark("BM_SqliteRead/4_statements", BM_SqliteFourReads);
  benchmark::RegisterBenchmark("BM_SqliteRead/4_statements_one_transaction",
                               BM_SqliteFourReadsOneTransaction);
  benchmark::RegisterBenchmark("BM_RegistryQueryValue", BM_RegistryQueryValue);
  benchmark::RegisterBenchmark("BM_RegReadNumber", BM_RegReadNumber);
  benchmark::RegisterBenchmark("BM_RegReadNumber/missing_key", BM_RegReadNumberMissingKey);
  benchmark::RegisterBenchmark("BM_SqliteWrite", BM_SqliteWrite);
  benchmark::RegisterBenchmark("BM_RegistrySetValue", BM_RegistrySetValue);
  benchmark::RegisterBenchmark("BM_RegWriteNumber", BM_RegWriteNumber);
  benchmark::RegisterBenchmark("BM_RegistryOpen", BM_RegistryOpen)
      ->ArgName("keys")
      ->Arg(0)
      ->Arg(40000)
      ->Unit(benchmark::kMicrosecond);
  return run_benchmarks(argc, argv, kRatios);
}
