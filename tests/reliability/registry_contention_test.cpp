// The registry under several writers at once, and after a writer killed in
// the middle of a write. Writers are real processes on the real registry
// file: the profile API storing profiles, a text import, and plain value
// writes into the same key as the import. No value may be lost, and a file
// left by a killed writer opens, passes the database's own check and holds
// every import whole or not at all.

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <sstream>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "api/tests/api_fixture.h"
#include "driver/os_type.h"
#include "platform/os/version.h"
#include "platform/registry/delete_tree.h"
#include "platform/registry/reg_text.h"
#include "platform/registry/registry.h"
#include "platform/text/wide_string.h"
#include "rzapi.h"

namespace rz::reliability {
namespace {

using namespace std::chrono_literals;

constexpr char16_t kSharedKey[] = u"Software\\Reliability\\Shared";
constexpr int kImportBatches = 40;
constexpr int kBatchValues = 25;
constexpr int kDirectValues = 400;
constexpr int kProfileRounds = 4;
// Profile 1 is the store's "Default"; the editor adds the other thirteen.
constexpr std::uint32_t kFirstAdded = 2;
constexpr std::uint32_t kLastProfile = 14;

std::string batch_text(int batch, int values) {
  std::string t = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Reliability\\Shared]\n";
  for (int j = 0; j < values; ++j) {
    char line[64];
    std::snprintf(line, sizeof line, "\"b%dv%d\"=dword:%08x\n", batch, j, batch * 1000 + j);
    t += line;
  }
  return t;
}

// Runs fn in a child process that has its own registry connection; the
// child waits on the gate so that all writers start together.
pid_t spawn_writer(int gate, void (*fn)()) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  char go = 0;
  if (::read(gate, &go, 1) != 1) ::_exit(3);
  rz::reg::reset();
  fn();
  rz::reg::reset();
  ::_exit(0);
}

void import_writer() {
  for (int b = 0; b < kImportBatches; ++b) {
    if (!rz::reg::import_text(batch_text(b, kBatchValues), "batch")) ::_exit(1);
  }
}

void direct_writer() {
  rz::reg::HKey k = 0;
  if (rz::reg::create_key(rz::reg::kLocalMachine, kSharedKey, rz::reg::kAllAccess, &k, nullptr) != 0) ::_exit(1);
  for (int i = 0; i < kDirectValues; ++i) {
    const std::u16string name = u"d" + rz::text::widen(std::to_string(i));
    const std::uint32_t v = static_cast<std::uint32_t>(i);
    if (rz::reg::set_value(k, name.c_str(), rz::reg::kDword, reinterpret_cast<const std::uint8_t*>(&v), 4) != 0)
      ::_exit(1);
  }
  rz::reg::close_key(k);
}

std::u16string profile_name(std::uint32_t n) { return u"Site " + rz::text::widen(std::to_string(n)); }

std::int32_t final_channel(std::uint32_t h) { return static_cast<std::int32_t>((h + kProfileRounds) % 14 + 1); }

// The profile editor: thirteen profiles named and stored, then their
// channels changed round after round; the last round's channel stays.
void profile_writer() {
  rz::os::set_version_override(std::optional<std::string>("3.0"));
  rz::driver::GetOSType(nullptr);
  if (RZInitializeProfiles() != RZ_SUCCESS) ::_exit(1);
  for (std::uint32_t want = kFirstAdded; want <= kLastProfile; ++want) {
    std::uint32_t h = 0;
    if (RZProfileIns(&h) != RZ_SUCCESS || h != want) ::_exit(1);
    const std::u16string name = profile_name(h);
    if (RZCurrentProfileNameSet(name.c_str(), static_cast<std::uint32_t>(name.size())) != RZ_SUCCESS) ::_exit(1);
    if (RZCurrentProfileSet() != RZ_SUCCESS) ::_exit(1);
  }
  for (int round = 1; round <= kProfileRounds; ++round) {
    for (std::uint32_t h = kFirstAdded; h <= kLastProfile; ++h) {
      if (RZCurrentProfileGet(h) != RZ_SUCCESS) ::_exit(1);
      if (RZCurrentProfileChannelSet(static_cast<std::int32_t>((h + static_cast<std::uint32_t>(round)) % 14 + 1)) != RZ_SUCCESS) ::_exit(1);
      if (RZCurrentProfileSet() != RZ_SUCCESS) ::_exit(1);
    }
  }
}

std::int32_t exit_code(pid_t pid) {
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// The shared key's values as exported: its "name"=dword:... lines.
using ValueLines = std::unordered_set<std::string>;
ValueLines shared_values() {
  std::string text;
  rz::reg::export_text(kSharedKey, false, &text);
  ValueLines lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.insert(line);
  return lines;
}

bool has_value(const ValueLines& lines, const std::string& name, std::uint32_t v) {
  char line[64];
  std::snprintf(line, sizeof line, "\"%s\"=dword:%08x", name.c_str(), v);
  return lines.count(line) != 0;
}

std::string integrity(const std::filesystem::path& db) {
  sqlite3* h = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW) {
      result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(h);
  return result;
}

using RegistryContention = rz::api::testing::ApiTest;

TEST_F(RegistryContention, ThreeWritersAtOnceLoseNoValue) {
  // The file exists before the writers race to open it.
  const rz::reg::ImportResult setup = rz::reg::import_text(batch_text(999, 1), "setup");
  ASSERT_EQ(setup.code, 0) << setup.message;
  rz::reg::reset();
  int gate[2];
  ASSERT_EQ(::pipe(gate), 0);
  const std::vector<pid_t> writers = {spawn_writer(gate[0], &import_writer),
                                      spawn_writer(gate[0], &direct_writer),
                                      spawn_writer(gate[0], &profile_writer)};
  ASSERT_EQ(::write(gate[1], "ggg", 3), 3);
  for (pid_t w : writers) EXPECT_EQ(exit_code(w), 0);
  ::close(gate[0]);
  ::close(gate[1]);

  rz::reg::reset();
  const ValueLines values = shared_values();
  int lost = 0;
  for (int b = 0; b < kImportBatches; ++b) {
    for (int j = 0; j < kBatchValues; ++j) {
      const std::string name = "b" + std::to_string(b) + "v" + std::to_string(j);
      lost += !has_value(values, name, static_cast<std::uint32_t>(b * 1000 + j));
    }
  }
  for (int i = 0; i < kDirectValues; ++i) lost += !has_value(values, "d" + std::to_string(i), static_cast<std::uint32_t>(i));
  EXPECT_EQ(lost, 0);

  rz::os::set_version_override(std::optional<std::string>("3.0"));
  rz::driver::GetOSType(nullptr);
  ASSERT_EQ(RZInitializeProfiles(), RZ_SUCCESS);
  for (std::uint32_t h = kFirstAdded; h <= kLastProfile; ++h) {
    SCOPED_TRACE(h);
    RZCHAR name[256];
    std::uint32_t size = 256;
    ASSERT_EQ(RZConfigNameGet(h, name, &size), RZ_SUCCESS);
    EXPECT_EQ(std::u16string(name, size), profile_name(h));
    ASSERT_EQ(RZCurrentProfileGet(h), RZ_SUCCESS);
    std::int32_t channel = 0;
    ASSERT_EQ(RZCurrentProfileChannelGet(&channel), RZ_SUCCESS);
    EXPECT_EQ(channel, final_channel(h));
  }
  rz::os::set_version_override(std::nullopt);
  rz::driver::GetOSType(nullptr);
  std::printf("registry-figures: writers 3, values written %d, profile stores %u, lost %d\n",
              kImportBatches * kBatchValues + kDirectValues, (kLastProfile - kFirstAdded + 1) * (kProfileRounds + 1), lost);
}

constexpr int kKilledBatchValues = 40;
int g_first_import_done = -1;  // the writer says so on this pipe

// Imports of 40 values each, one transaction apiece, numbered on.
void endless_imports() {
  for (int b = 0;; ++b) {
    static_cast<void>(rz::reg::import_text(batch_text(b, kKilledBatchValues), "batch"));
    if (b == 0 && ::write(g_first_import_done, "1", 1) != 1) ::_exit(4);
  }
}

TEST_F(RegistryContention, AWriterKilledMidWriteLeavesAnIntactRegistry) {
  const rz::reg::ImportResult setup = rz::reg::import_text(batch_text(999, 1), "setup");
  ASSERT_EQ(setup.code, 0) << setup.message;
  rz::reg::reset();
  for (int kill = 0; kill < 5; ++kill) {
    SCOPED_TRACE(kill);
    // Each round starts from an empty key: exporting a key of thousands of
    // values is slow (see docs/reliability.md).
    rz::reg::delete_tree(rz::reg::kLocalMachine, kSharedKey);
    rz::reg::reset();
    int gate[2], done[2];
    ASSERT_EQ(::pipe(gate), 0);
    ASSERT_EQ(::pipe(done), 0);
    g_first_import_done = done[1];
    const pid_t writer = spawn_writer(gate[0], &endless_imports);
    ASSERT_EQ(::write(gate[1], "g", 1), 1);
    // Killed while it imports on and on, at a different moment each time.
    char first = 0;
    ASSERT_EQ(::read(done[0], &first, 1), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(3 + 7 * kill));
    ASSERT_EQ(::kill(writer, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    for (int fd : {gate[0], gate[1], done[0], done[1]}) ::close(fd);

    rz::reg::reset();
    EXPECT_EQ(integrity(root_ / "registry.db"), "ok");
    // Each import is there whole or not at all.
    const ValueLines values = shared_values();
    ASSERT_FALSE(values.empty());
    int whole = 0;
    // Batches 998 and 999 are this test's own small writes.
    for (int b = 0; b < 400; ++b) {
      int present = 0;
      for (int j = 0; j < kKilledBatchValues; ++j)
        present += has_value(values, "b" + std::to_string(b) + "v" + std::to_string(j),
                             static_cast<std::uint32_t>(b * 1000 + j));
      EXPECT_TRUE(present == 0 || present == kKilledBatchValues) << "batch " << b << ": " << present;
      whole += present == kKilledBatchValues;
    }
    std::printf("registry-figures: kill %d after %d whole imports: integrity ok\n", kill, whole);
    // The registry still takes writes.
    const rz::reg::ImportResult after = rz::reg::import_text(batch_text(998, 2), "after");
    EXPECT_EQ(after.code, 0) << after.message;
  }
}

}  // namespace
}  // namespace rz::reliability
