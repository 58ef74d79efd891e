// Case-insensitive lookups keep a folder's names between calls; these show
// that every change made before a lookup is seen by it, whoever made it.

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/os/device_root.h"
#include "tests/support/temp_device_root.h"

namespace rz::os {
namespace {

namespace fs = std::filesystem;

class OsFolderIndex : public ::testing::Test {
 protected:
  void touch(const fs::path& p) { std::ofstream(p) << "x"; }
  rz::testing::TempDeviceRoot root_;
};

TEST_F(OsFolderIndex, CreatedRenamedAndDeletedSpellingsAreSeenByTheNextLookup) {
  EXPECT_EQ(map_path(u"rzlog.txt"), root_ / "rzlog.txt");  // a miss: the folder is read
  touch(root_ / "RZLOG.TXT");
  EXPECT_EQ(map_path(u"rzlog.txt"), root_ / "RZLOG.TXT");
  fs::rename(root_ / "RZLOG.TXT", root_ / "RzLog.Txt");
  EXPECT_EQ(map_path(u"rzlog.txt"), root_ / "RzLog.Txt");
  touch(root_ / "RZLOG.txt");  // sorts before "RzLog.Txt"
  EXPECT_EQ(map_path(u"rzlog.txt"), root_ / "RZLOG.txt");
  fs::remove(root_ / "RZLOG.txt");
  fs::remove(root_ / "RzLog.Txt");
  EXPECT_EQ(map_path(u"rzlog.txt"), root_ / "rzlog.txt");
}

TEST_F(OsFolderIndex, AFolderReplacedAtItsPathIsReadAgain) {
  fs::create_directories(root_ / "Sub");
  touch(root_ / "Sub" / "A.txt");
  EXPECT_EQ(map_path(u"\\sub\\a.txt"), root_ / "Sub" / "A.txt");
  EXPECT_EQ(map_path(u"\\sub\\b.txt"), root_ / "Sub" / "b.txt");
  fs::rename(root_ / "Sub", root_ / "Old");
  fs::create_directories(root_ / "Sub");
  touch(root_ / "Sub" / "B.TXT");
  EXPECT_EQ(map_path(u"\\sub\\a.txt"), root_ / "Sub" / "a.txt");
  EXPECT_EQ(map_path(u"\\sub\\b.txt"), root_ / "Sub" / "B.TXT");
  EXPECT_EQ(map_path(u"\\old\\a.TXT"), root_ / "Old" / "A.txt");  // the moved folder's names
}

TEST_F(OsFolderIndex, ChangesByAnotherProcessAndLookupsAfterForkAreSeen) {
  EXPECT_EQ(map_path(u"shared.txt"), root_ / "shared.txt");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child starts with its parent's watch queue; its own lookup must
    // not take the event its parent is due.
    touch(root_ / "SHARED.TXT");
    ::_exit(map_path(u"shared.txt") == root_ / "SHARED.TXT" ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child missed its own file";
  EXPECT_EQ(map_path(u"shared.txt"), root_ / "SHARED.TXT");
}

TEST_F(OsFolderIndex, ManyFoldersEachSeeTheirChanges) {
  constexpr int kFolders = 40;  // more than are kept
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < kFolders; ++i) {
      const std::string dir = "d" + std::to_string(i);
      fs::create_directories(root_ / dir);
      const std::u16string platform = u"\\" + std::u16string(dir.begin(), dir.end()) + u"\\x" +
                                      static_cast<char16_t>(u'0' + round);
      const std::string file = "X" + std::to_string(round);
      SCOPED_TRACE(dir + "/" + file);
      EXPECT_EQ(map_path(platform), root_ / dir / ("x" + std::to_string(round)));
      touch(root_ / dir / file);
      EXPECT_EQ(map_path(platform), root_ / dir / file);
    }
  }
}

TEST_F(OsFolderIndex, ChangesLostToAFullEventQueueAreStillSeen) {
  long limit = 0;
  std::ifstream("/proc/sys/fs/inotify/max_queued_events") >> limit;
  if (limit <= 0 || limit > 20000) GTEST_SKIP() << "event queue limit " << limit;
  fs::create_directories(root_ / "noise");
  fs::create_directories(root_ / "target");
  EXPECT_EQ(map_path(u"\\noise\\x"), root_ / "noise" / "x");
  EXPECT_EQ(map_path(u"\\target\\last"), root_ / "target" / "last");
  for (long i = 0; i <= limit; ++i) touch(root_ / "noise" / std::to_string(i));
  touch(root_ / "target" / "LAST");  // its event no longer fits in the queue
  EXPECT_EQ(map_path(u"\\target\\last"), root_ / "target" / "LAST");
}

}  // namespace
}  // namespace rz::os
