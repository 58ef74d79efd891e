// Transactions, several writers at once, and a writer killed mid-write.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>

#include "platform/registry/registry.h"
#include "platform/registry/store_error.h"
#include "platform/registry/tests/registry_test_util.h"
#include "platform/registry/transaction.h"
#include "tests/support/temp_device_root.h"

namespace rz::reg {
namespace {

using testing::count_values;
using testing::get_dword;
using testing::set_dword;

class RegistryTransaction : public ::testing::Test {
 protected:
  rz::testing::TempDeviceRoot root_;
};

// Adds one to the shared counter by read-modify-write.
std::int32_t increment_counter() {
  // The read and the write share one transaction. Apart, two writers could both read 5 and both
  // store 6, losing one increment.
  return with_transaction([] {
    // A missing counter counts as 0, so the first call stores 1.
    const std::uint32_t n = get_dword(u"Shared", u"Counter").value_or(0);
    return set_dword(u"Shared", u"Counter", n + 1);
  });
}

// One writer: count distinct values, each with an increment of the counter.
bool write_values(const std::u16string& who, int count) {
  for (int i = 0; i < count; ++i) {
    // Three digits, lowest first, keep the names distinct: 123 gives a-321 for writer a.
    const std::u16string name = who + u"-" + std::u16string(1, static_cast<char16_t>(u'0' + i % 10)) +
                                std::u16string(1, static_cast<char16_t>(u'0' + i / 10 % 10)) +
                                std::u16string(1, static_cast<char16_t>(u'0' + i / 100));
    if (set_dword(u"Shared\\Values", name.c_str(), static_cast<std::uint32_t>(i)) != kSuccess)
      return false;
    if (increment_counter() != kSuccess) return false;
  }
  return true;
}

TEST_F(RegistryTransaction, FailureRollsEveryChangeBack) {
  ASSERT_EQ(set_dword(u"K", u"Kept", 1), kSuccess);
  EXPECT_EQ(with_transaction([] {
              // The codes of these calls are ignored; the kNotFound returned at the end is what
              // undoes both, the update and the new key alike.
              set_dword(u"K", u"Kept", 2);
              set_dword(u"K\\New", u"V", 3);
              return kNotFound;
            }),
            kNotFound);
  EXPECT_EQ(get_dword(u"K", u"Kept"), 1u);
  EXPECT_EQ(get_dword(u"K\\New", u"V"), std::nullopt);
}

TEST_F(RegistryTransaction, InnerFailureRollsBackOnlyItsOwnChanges) {
  EXPECT_EQ(with_transaction([] {
              set_dword(u"K", u"Outer", 1);
              EXPECT_EQ(with_transaction([] {
                          set_dword(u"K", u"Inner", 2);
                          return kAccessDenied;
                        }),
                        kAccessDenied);
              // Checked while the outer transaction is still open: the inner changes are gone at
              // once, and the outer one can go on to write more.
              EXPECT_EQ(get_dword(u"K", u"Inner"), std::nullopt);
              return with_transaction([] { return set_dword(u"K", u"Second", 3); });
            }),
            kSuccess);
  EXPECT_EQ(get_dword(u"K", u"Outer"), 1u);
  EXPECT_EQ(get_dword(u"K", u"Inner"), std::nullopt);
  EXPECT_EQ(get_dword(u"K", u"Second"), 3u);
}

TEST_F(RegistryTransaction, TwoProcessesLoseNoUpdate) {
  constexpr int kPerWriter = 500;
  reset();  // no connection may cross the fork
  pid_t pids[2];
  for (int w = 0; w < 2; ++w) {
    pids[w] = ::fork();
    ASSERT_GE(pids[w], 0);
    if (pids[w] == 0) {
      // The child leaves through _exit, so it neither returns into the test runner nor runs the
      // destructor of root_, which belongs to the parent.
      if (write_values(w == 0 ? u"a" : u"b", kPerWriter)) _exit(0);
      std::fprintf(stderr, "writer %d: %s\n", w, last_store_error().c_str());
      _exit(1);
    }
  }
  for (pid_t pid : pids) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // A child that was killed fails the test just like one that reported an error.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  // Two writers with 500 increments each must give exactly 1000; a lower number means that an
  // update was lost.
  EXPECT_EQ(get_dword(u"Shared", u"Counter"), 2u * kPerWriter);
  EXPECT_EQ(count_values(u"Shared\\Values"), 2 * kPerWriter);
}

TEST_F(RegistryTransaction, ThreadsOfOneProcessLoseNoUpdate) {
  // Both threads go through with_transaction, which lets one wait while the other's function runs,
  // so 2 * 200 increments add up to 400.
  auto worker = [] {
    for (int i = 0; i < 200; ++i) EXPECT_EQ(increment_counter(), kSuccess);
  };
  std::thread a(worker), b(worker);
  a.join();
  b.join();
  EXPECT_EQ(get_dword(u"Shared", u"Counter"), 400u);
}

TEST_F(RegistryTransaction, WriterKilledMidWriteLeavesTheFileIntact) {
  // As above, the child must not inherit an open connection.
  reset();
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // Each round adds a value and counts it in one transaction, forever.
    for (std::uint32_t i = 0;; ++i) {
      with_transaction([i] {
        // Three letters spell i in base 26, lowest first, so round 27 writes vbba.
        set_dword(u"Log",
                  (u"v" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) + std::u16string(1, static_cast<char16_t>(u'a' + i / 26 % 26)) +
                   std::u16string(1, static_cast<char16_t>(u'a' + i / 676 % 26)))
                      .c_str(),
                  i);
        // Count is written together with the value, so after round i it is i + 1.
        return set_dword(u"Log", u"Count", i + 1);
      });
      // Sent only after round 50 has returned, when Count is 51; the check for more than 50 below
      // rests on this.
      if (i == 50) (void)!::write(ready[1], "x", 1);
    }
  }
  char byte;
  // Blocks until the child is well under way, so the kill lands somewhere in its endless writing.
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::kill(pid, SIGKILL);
  int status = 0;
  // Waiting for the end of the child makes sure its file locks are gone before the database is
  // opened.
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ::close(ready[0]);
  ::close(ready[1]);

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((root_ / "registry.db").c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr), SQLITE_OK);
  // An intact database answers with a single row saying ok.
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok");
  // The statement goes first, since sqlite3_close refuses while one is still open.
  sqlite3_finalize(st);
  sqlite3_close(db);

  const auto count = get_dword(u"Log", u"Count");
  ASSERT_TRUE(count);
  EXPECT_GT(*count, 50u);
  // The one extra value is Count itself: 51 rounds leave 52 values.
  EXPECT_EQ(count_values(u"Log"), static_cast<int>(*count) + 1);  // every round whole or not at all
  // The killed writer must not leave a lock that keeps others from writing.
  EXPECT_EQ(set_dword(u"Log", u"After", 1), kSuccess);
}

}  // namespace
}  // namespace rz::reg
