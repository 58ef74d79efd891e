// Opening the registry file: what a process reads of it before its first
// call is answered, a busy file's one bounded wait, and the store's answer
// to "can I use you?".

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/os/device_root.h"
#include "platform/registry/delete_tree.h"
#include "platform/registry/reg_text.h"
#include "platform/registry/registry.h"
#include "platform/registry/store_error.h"
#include "platform/registry/tests/lock_holder.h"
#include "platform/registry/tests/registry_test_util.h"
#include "platform/registry/transaction.h"
#include "tests/support/temp_device_root.h"

namespace rz::reg {
namespace {

namespace fs = std::filesystem;
using testing::get_dword;
using testing::Hold;
using testing::LockHolder;
using testing::set_dword;

// Bytes this process has read through system calls so far.
std::int64_t bytes_read() {
  std::ifstream io("/proc/self/io");
  std::string field;
  std::int64_t value = 0;
  while (io >> field >> value) {
    if (field == "rchar:") return value;
  }
  return -1;
}

// Bytes read by the first call of a process that has not opened the file yet.
std::int64_t first_call_reads() {
  reset();
  const std::int64_t before = bytes_read();
  EXPECT_EQ(get_dword(u"Filler", u"v"), 1u);
  return bytes_read() - before;
}

class RegistryOpen : public ::testing::Test {
 protected:
  void TearDown() override { ::unsetenv("RZ_REGISTRY_BUSY_MS"); }
  fs::path file() const { return root_ / "registry.db"; }

  rz::testing::TempDeviceRoot root_;
};

// The file's whole content is checked only when something other than the
// registry's own calls changed it since it was last checked.
TEST_F(RegistryOpen, OnlyAFileChangedByAnotherProgramIsReadWhole) {
  ASSERT_EQ(with_transaction([] {
              for (std::uint32_t i = 0; i < 3000; ++i) {
                const std::u16string key = u"Many\\K" + std::u16string(1, char16_t(u'a' + i % 26)) +
                                           std::u16string(1, char16_t(u'a' + i / 26 % 26)) +
                                           std::u16string(1, char16_t(u'a' + i / 676));
                if (const std::int32_t rc = set_dword(key.c_str(), u"v", i); rc != kSuccess) return rc;
              }
              return set_dword(u"Filler", u"v", 1);
            }),
            kSuccess);
  reset();  // the WAL is folded into the file
  const auto size = static_cast<std::int64_t>(fs::file_size(file()));
  ASSERT_GT(size, 200'000);

  EXPECT_LT(first_call_reads(), size / 4) << "a file only the registry wrote was read whole";
  ASSERT_EQ(set_dword(u"Filler", u"w", 2), kSuccess);
  EXPECT_LT(first_call_reads(), size / 4) << "the registry's own write made the file suspect";

  // Another program's edit: read whole once, then trusted again.
  reset();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "UPDATE vals SET data = x'02000000' WHERE name = 'w'", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  EXPECT_GT(first_call_reads(), size / 2) << "another program's edit was not checked";
  EXPECT_LT(first_call_reads(), size / 4);
}

// One bounded wait, then every call fails at once while the other program
// still holds the file, and works again once it lets go.
TEST_F(RegistryOpen, ABusyFileCostsOneBoundedWait) {
  ASSERT_EQ(set_dword(u"K", u"v", 1), kSuccess);
  ::setenv("RZ_REGISTRY_BUSY_MS", "400", 1);
  reset();
  LockHolder holder(file(), Hold::kWrite);
  ASSERT_TRUE(holder.held());
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(set_dword(u"K", u"v", 2), kStoreFailed);
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(300));
  EXPECT_NE(last_store_error().find("another program holds " + file().string()), std::string::npos)
      << last_store_error();
  const auto again = std::chrono::steady_clock::now();
  for (int i = 0; i < 20; ++i) EXPECT_EQ(set_dword(u"K", u"v", 3), kStoreFailed);
  EXPECT_LT(std::chrono::steady_clock::now() - again, std::chrono::milliseconds(300))
      << "later calls waited again";
  EXPECT_EQ(get_dword(u"K", u"v"), 1u) << "reads need no write lock";

  holder.release();
  EXPECT_EQ(set_dword(u"K", u"v", 4), kSuccess);
  EXPECT_EQ(get_dword(u"K", u"v"), 4u);
}

// The registry file itself may not be a link, the device root may.
TEST_F(RegistryOpen, ARootThatIsALinkToAFolderHasItsRegistry) {
  fs::create_directory(root_ / "real");
  fs::create_directory_symlink(root_ / "real", root_ / "link");
  rz::os::set_device_root_override(root_ / "link");
  reset();
  EXPECT_EQ(set_dword(u"K", u"v", 1), kSuccess) << last_store_error();
  EXPECT_TRUE(fs::is_regular_file(root_ / "real" / "registry.db"));
  rz::os::set_device_root_override(root_.path());
  reset();
}

// A file trusted by its record of a passed check, then changed by a
// program that turned the recording triggers off: a key row with id 0 (the
// root again) is never walked into, so the calls still end.
TEST_F(RegistryOpen, AForgedRootRowIsNeverWalkedInto) {
  ASSERT_EQ(set_dword(u"A", u"v", 1), kSuccess);
  reset();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  ASSERT_EQ(sqlite3_exec(db, "INSERT INTO keys(id, parent, name, folded) VALUES(0, 0, 'Loop', 'loop')",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  std::string text;
  ASSERT_EQ(export_text(u"", true, &text), kSuccess);
  EXPECT_EQ(text, "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\A]\n\"v\"=dword:00000001\n\n");
  EXPECT_EQ(get_dword(u"Loop", u"v"), std::nullopt);
  EXPECT_EQ(delete_tree(kLocalMachine, u"Loop"), kNotFound);
  EXPECT_EQ(delete_tree(kLocalMachine, u"A"), kSuccess);
}

// A child of a process with the registry open opens its own connection: it
// neither uses nor closes the parent's (closing it at the child's exit
// could take the parent's WAL away).
TEST_F(RegistryOpen, AForkedChildLeavesItsParentsConnectionAlone) {
  ASSERT_EQ(set_dword(u"Fork", u"parent", 1), kSuccess);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) std::exit(set_dword(u"Fork", u"child", 2) == kSuccess ? 0 : 1);  // destructors run
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(get_dword(u"Fork", u"child"), 2u);
  ASSERT_EQ(set_dword(u"Fork", u"parent", 3), kSuccess);
  EXPECT_TRUE(fs::exists(root_ / "registry.db-wal"));
  reset();
  EXPECT_EQ(get_dword(u"Fork", u"parent"), 3u);
}

}  // namespace
}  // namespace rz::reg
