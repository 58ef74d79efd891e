// The registry file shared by programs side by side: a long-lived process
// beside short commands, another program holding the file's lock, and
// SQLite files that are not a registry's.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/registry/change_stamp.h"
#include "platform/registry/registry.h"
#include "platform/registry/tests/lock_holder.h"
#include "platform/registry/tests/registry_test_util.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_device_root.h"

namespace rz::reg {
namespace {

namespace fs = std::filesystem;
using rz::testing::command;
using rz::testing::RunResult;
using rz::testing::run_program;
using testing::get_dword;
using testing::Hold;
using testing::LockHolder;
using testing::set_dword;

// The bound each run of a tool gets here: several times the short busy
// wait the tests set, far below the default one.
constexpr auto kRunBound = std::chrono::seconds(5);
const rz::testing::Env kShortBusyWait = {{"RZ_REGISTRY_BUSY_MS", "300"}};

std::string read_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// SQL run on the file by a plain SQLite connection, as another program would.
bool run_sql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  bool ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
            sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

std::int64_t application_id(const fs::path& file) {
  sqlite3* db = nullptr;
  sqlite3_stmt* st = nullptr;
  std::int64_t id = -1;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "PRAGMA application_id", -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW) {
    id = sqlite3_column_int64(st, 0);
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return id;
}

// Files of the process pid that were deleted while it kept them open.
std::vector<std::string> deleted_open_files(pid_t pid) {
  std::vector<std::string> out;
  const fs::path fds = "/proc/" + std::to_string(pid) + "/fd";
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(fds, ec)) {
    const std::string target = fs::read_symlink(e.path(), ec).string();
    if (target.find("(deleted)") != std::string::npos) out.push_back(target);
  }
  return out;
}

RunResult rzreg(const std::vector<std::string>& args, const rz::testing::Env& env = {}) {
  return run_program(command("rzreg", args), kRunBound, env);
}

// One end of a pipe pair per direction, for a child that acts in steps.
class Steps {
 public:
  Steps() {
    if (::pipe(to_child_) != 0 || ::pipe(to_parent_) != 0) to_child_[0] = -1;
  }
  ~Steps() {
    for (int fd : {to_child_[0], to_child_[1], to_parent_[0], to_parent_[1]}) {
      if (fd >= 0) ::close(fd);
    }
  }
  bool ok() const { return to_child_[0] >= 0; }
  void tell_child(char c) { (void)!::write(to_child_[1], &c, 1); }
  void tell_parent(char c) { (void)!::write(to_parent_[1], &c, 1); }
  char from_child() { return next(to_parent_[0]); }
  char from_parent() { return next(to_child_[0]); }

 private:
  static char next(int fd) {
    char c = 0;
    return ::read(fd, &c, 1) == 1 ? c : '\0';
  }
  int to_child_[2] = {-1, -1};
  int to_parent_[2] = {-1, -1};
};

class RegistryPrograms : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::access(rz::testing::built_program("rzreg").c_str(), X_OK) != 0) {
      GTEST_SKIP() << "rzreg is not built";
    }
  }
  fs::path file() const { return root_ / "registry.db"; }

  rz::testing::TempDeviceRoot root_;
};

// A monitor's way: the change stamp (the driver's instance walk) first,
// then writes and reads for as long as it runs, while short commands open
// and close the registry beside it. Each short one that closed used to
// delete the long one's WAL, and from then on its writes were lost. The
// stamp moves with every write, the process's own and the others'.
TEST_F(RegistryPrograms, ALongLivedProcessStaysInTheSameRegistryAsShortOnes) {
  Steps steps;
  ASSERT_TRUE(steps.ok());
  ASSERT_EQ(rzreg({"set", "HKLM\\Long", "Round", "dword", "0"}).code, 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ChangeStamp first, wrote, again, after_short, after_own;
    change_stamp(&first);
    const bool one = set_dword(u"Long", u"Round", 1) == kSuccess && change_stamp(&wrote) &&
                     change_stamp(&again) && wrote != first && again == wrote;
    steps.tell_parent(one ? 'w' : 'x');
    steps.from_parent();
    // The short command's write is seen (and changes the stamp), and this
    // write reaches the others.
    const bool seen = change_stamp(&after_short) && after_short != again &&
                      get_dword(u"Long", u"Short") == 7u;
    const bool two = set_dword(u"Long", u"Round", 2) == kSuccess && change_stamp(&after_own) &&
                     after_own != after_short;
    steps.tell_parent(seen && two ? 'w' : 'x');
    steps.from_parent();
    _exit(0);
  }
  EXPECT_EQ(steps.from_child(), 'w');
  for (int i = 0; i < 3; ++i) EXPECT_EQ(rzreg({"query", "HKLM"}).code, 0);
  EXPECT_EQ(rzreg({"set", "HKLM\\Long", "Short", "dword", "7"}).code, 0);
  steps.tell_child('g');
  EXPECT_EQ(steps.from_child(), 'w');

  const RunResult fresh = rzreg({"query", "HKLM\\Long", "Round"});
  EXPECT_EQ(fresh.out, "\"Round\"=dword:00000002\n") << fresh.err;
  EXPECT_EQ(deleted_open_files(pid), std::vector<std::string>{});
  steps.tell_child('e');
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// A read needs no write lock; a call that cannot have the file waits one
// bounded time and says who holds it.
TEST_F(RegistryPrograms, AHeldRegistryFailsWithinTheBoundAndNamesTheHolder) {
  ASSERT_EQ(rzreg({"set", "HKLM\\K", "v", "dword", "1"}).code, 0);
  struct Case {
    Hold hold;
    std::vector<std::string> args;
    int code;
  };
  const Case kCases[] = {
      {Hold::kWrite, {"export"}, 0},
      {Hold::kWrite, {"query", "HKLM\\K", "v"}, 0},
      {Hold::kWrite, {"set", "HKLM\\K", "v", "dword", "2"}, 1},
      {Hold::kWrite, {"delete", "HKLM\\K"}, 1},
      {Hold::kEverything, {"export"}, 1},
      {Hold::kEverything, {"query", "HKLM\\K", "v"}, 1},
  };
  const std::string sentence = "another program holds " + file().string();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.args.front() + (c.hold == Hold::kWrite ? " beside a writer" : " beside an "
                                                                                 "exclusive holder"));
    LockHolder holder(file(), c.hold);
    ASSERT_TRUE(holder.held());
    const RunResult r = rzreg(c.args, kShortBusyWait);
    EXPECT_EQ(r.code, c.code) << r.err;
    if (c.code == 0) {
      EXPECT_EQ(r.err, "");
    } else {
      EXPECT_NE(r.err.find(sentence), std::string::npos) << r.err;
      EXPECT_EQ(rz::testing::split_lines(r.err).size(), 1u) << r.err;
    }
  }
  EXPECT_EQ(rzreg({"query", "HKLM\\K", "v"}).out, "\"v\"=dword:00000001\n");
}

// SQLite files of other programs are left exactly as they were; a
// registry of this project from before the files were marked, and an empty
// file, are taken as the registry's.
TEST_F(RegistryPrograms, OnlyTheRegistrysOwnFilesAreUsed) {
  constexpr const char* kOldSchema =
      "CREATE TABLE keys(id INTEGER PRIMARY KEY AUTOINCREMENT, parent INTEGER NOT NULL, "
      "name TEXT NOT NULL, folded TEXT NOT NULL, UNIQUE(parent, folded));"
      "CREATE TABLE vals(key INTEGER NOT NULL, name TEXT NOT NULL, folded TEXT NOT NULL, "
      "type INTEGER NOT NULL, data BLOB NOT NULL, UNIQUE(key, folded));";
  struct Foreign {
    const char* what;
    std::string sql;
  };
  const Foreign kForeign[] = {
      {"another program's table", "CREATE TABLE t(x); INSERT INTO t VALUES(1)"},
      {"another program's table, WAL", "PRAGMA journal_mode = WAL; CREATE TABLE t(x)"},
      {"the registry's tables with another program's id",
       std::string("PRAGMA application_id = 1234; PRAGMA user_version = 1;") + kOldSchema},
      {"the registry's tables in another format", std::string("PRAGMA user_version = 7;") + kOldSchema},
      {"the registry's tables beside another table",
       std::string("PRAGMA user_version = 1; CREATE TABLE t(x);") + kOldSchema},
      {"no table but another program's version", "PRAGMA user_version = 3"},
  };
  for (const Foreign& f : kForeign) {
    SCOPED_TRACE(f.what);
    fs::remove(file());
    ASSERT_TRUE(run_sql(file(), f.sql));
    const std::string before = read_bytes(file());
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"export"}, {"set", "HKLM\\K", "v", "dword", "1"}}) {
      const RunResult r = rzreg(args);
      EXPECT_EQ(r.code, 1) << r.out;
      EXPECT_NE(r.err.find(file().string() + " is not a registry"), std::string::npos) << r.err;
    }
    EXPECT_TRUE(read_bytes(file()) == before) << "the other program's file was changed";
    for (const char* suffix : {"-wal", "-shm"}) fs::remove(file().string() + suffix);
  }

  // Ours by their schema: a registry written before the files were marked.
  fs::remove(file());
  ASSERT_TRUE(run_sql(file(), std::string("PRAGMA journal_mode = WAL; PRAGMA user_version = 1;") +
                                  kOldSchema +
                                  "INSERT INTO keys(parent, name, folded) VALUES(0, 'Old', 'old');"
                                  "INSERT INTO vals VALUES(1, 'v', 'v', 4, x'05000000')"));
  EXPECT_EQ(rzreg({"query", "HKLM\\Old", "v"}).out, "\"v\"=dword:00000005\n");
  const std::int64_t ours = application_id(file());
  EXPECT_NE(ours, 0);

  // An empty file becomes the registry.
  fs::remove(file());
  std::ofstream(file()).close();
  EXPECT_EQ(rzreg({"set", "HKLM\\K", "v", "dword", "3"}).code, 0);
  EXPECT_EQ(rzreg({"query", "HKLM\\K", "v"}).out, "\"v\"=dword:00000003\n");
  EXPECT_EQ(application_id(file()), ours);
}

}  // namespace
}  // namespace rz::reg
