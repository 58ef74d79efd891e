// rzctl's profile commands and a registry they cannot use: the library's
// profile calls read such a store as an empty one, so rzctl asks the store
// first and refuses with its sentence.

#include <sqlite3.h>

#include <filesystem>
#include <functional>

#include "platform/registry/tests/lock_holder.h"
#include "tools/rzctl/tests/rzctl_fixture.h"

namespace rzctl::testing {
namespace {

namespace fs = std::filesystem;
using rz::reg::testing::Hold;
using rz::reg::testing::LockHolder;

constexpr int kRefused = 1;  // rzctl's exit code for a refusal

class RzctlStoreFailure : public RzctlWithoutDriver {
 protected:
  fs::path file() const { return root_ / "registry.db"; }
  // A fresh store of the library's, with its default profile.
  void fresh_store() {
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove_all(file().string() + suffix);
    fs::remove(root_ / "kept.db");
    ASSERT_EQ(rzctl({"init"}).code, 0);
  }
};

TEST_F(RzctlStoreFailure, AnUnusableStoreIsNotReadAsAnEmptyOne) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&, const fs::path&)> spoil;
    const char* reason;
  };
  const Case kCases[] = {
      {"a symbolic link",
       [](const fs::path& file, const fs::path& kept) {
         fs::rename(file, kept);
         fs::create_symlink(kept.filename(), file);
       },
       "is a symbolic link"},
      {"a folder",
       [](const fs::path& file, const fs::path& kept) {
         fs::rename(file, kept);
         fs::create_directory(file);
       },
       "is not a plain file"},
      {"failing its consistency check",
       [](const fs::path& file, const fs::path&) {
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
         EXPECT_EQ(sqlite3_exec(db, "INSERT INTO keys(parent, name, folded) VALUES(999, 'Orphan', 'orphan')",
                                nullptr, nullptr, nullptr),
                   SQLITE_OK);
         sqlite3_close(db);
       },
       "fails its consistency check"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    fresh_store();
    c.spoil(file(), root_ / "kept.db");
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"profile", "list"}, {"profile", "export"}, {"profile", "show", "1"},
             {"profile", "add", "X"}}) {
      SCOPED_TRACE(args[1]);
      refusal(args, kRefused, {file().string(), c.reason});
    }
  }
}

// One bounded wait for the whole command, not one per registry call.
TEST_F(RzctlStoreFailure, AHeldStoreFailsAtOnceAfterOneWaitAndSaysWhoHoldsIt) {
  fresh_store();
  const ScopedEnv wait("RZ_REGISTRY_BUSY_MS", "300");
  LockHolder holder(file(), Hold::kWrite);
  ASSERT_TRUE(holder.held());
  const auto bounded = [](const std::vector<std::string>& argv) {
    return rz::testing::run_program(argv, std::chrono::seconds(3));
  };
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"profile", "list"}, {"profile", "add", "X"}, {"profile", "export"}}) {
    SCOPED_TRACE(args[1]);
    const RunResult r = bounded(command("rzctl", args));
    EXPECT_EQ(r.code, kRefused) << r.err;
    EXPECT_EQ(r.err, "rzctl profile " + args[1] + ": registry: another program holds " +
                         file().string() + " (it did not let go within 300 ms)\n");
  }
  const RunResult completion = bounded(command("rzctl", {"--complete", "profiles"}));
  EXPECT_EQ(completion.code, 0);
  EXPECT_EQ(completion.out, "");
  // Reading the registry needs no write lock.
  EXPECT_EQ(bounded(command("rzreg", {"export"})).code, 0);
}

}  // namespace
}  // namespace rzctl::testing
