/*
 * Runs ensure_private_dir and ensure_device_root on real folders below a temporary root and reads
 * the permission bits back from disk, so a success is judged by its effect as well as by the
 * returned Status. The private folder must end at exactly 0700, while an existing device root must
 * keep its mode whether it is accepted or refused. Failures are checked for the path and the
 * system's reason in the message.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "platform/os/device_root.h"
#include "tests/support/temp_device_root.h"

namespace rz::os {
namespace {

namespace fs = std::filesystem;

// Keeps the sticky, setuid and setgid bits along with the permissions, so 01777 and 0777 compare
// as different. stat follows links, so a link reports its target's mode. When stat fails, the
// zeroed struct makes the result 0.
mode_t mode_of(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
  return st.st_mode & 07777;
}

TEST(OsPrivateDir, CreatesEveryMissingLevelPrivate) {
  rz::testing::TempDeviceRoot root;
  ::chmod(root.path().c_str(), 0755);
  const Status made = ensure_private_dir(root / "run/a/b");
  ASSERT_TRUE(made) << made.message();
  EXPECT_EQ(mode_of(root / "run"), 0700u);
  EXPECT_EQ(mode_of(root / "run/a"), 0700u);
  EXPECT_EQ(mode_of(root / "run/a/b"), 0700u);
  EXPECT_EQ(mode_of(root.path()), 0755u);                     // existing parents are not changed
  ASSERT_TRUE(ensure_private_dir(root / "run/a/b"));  // idempotent
}

TEST(OsPrivateDir, TightensAnExistingFolder) {
  rz::testing::TempDeviceRoot root;
  fs::create_directories(root / "dev");
  ::chmod((root / "dev").c_str(), 0777);
  ASSERT_TRUE(ensure_private_dir(root / "dev").ok());
  EXPECT_EQ(mode_of(root / "dev"), 0700u);
}

TEST(OsPrivateDir, UmaskCannotNarrowTheOwnersRights) {
  rz::testing::TempDeviceRoot root;
  // This mask would turn a folder requested as 0700 into 0500, taking the owner's write bit. It
  // applies to the whole process, so the result is kept in a variable and the old mask put back
  // before ASSERT_TRUE, which leaves the test on failure.
  const mode_t old = ::umask(0277);
  const bool ok = ensure_private_dir(root / "dev").ok();
  ::umask(old);
  ASSERT_TRUE(ok);
  EXPECT_EQ(mode_of(root / "dev"), 0700u);
}

TEST(OsPrivateDir, ErrorNamesThePathAndTheReason) {
  rz::testing::TempDeviceRoot root;
  // The temporary stream closes at the end of this statement, so the file is on disk before the
  // cases run.
  std::ofstream(root / "plain") << "x";
  struct Case {
    std::string rel;
    std::string reason;
  };
  const Case kCases[] = {
      {"plain", "Not a directory"},      // a file where the folder should be
      {"plain/sub", "Not a directory"},  // a file in the way of a parent
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.rel);
    const Status made = ensure_private_dir(root / c.rel);
    ASSERT_FALSE(made);
    EXPECT_NE(made.message().find((root / c.rel).string()), std::string::npos) << made.message();
    EXPECT_NE(made.message().find(c.reason), std::string::npos) << made.message();
  }
  // An empty path gives nothing to name, so only a failure with some text is required.
  const Status none = ensure_private_dir({});
  ASSERT_FALSE(none);
  EXPECT_FALSE(none.message().empty());
}

TEST(OsPrivateDir, UnwritableParentIsReported) {
  if (::geteuid() == 0) GTEST_SKIP() << "root is not bound by folder permissions";
  rz::testing::TempDeviceRoot root;
  // Mode 0500 still lets the owner list and enter the folder, but adding an entry needs the write
  // bit.
  fs::create_directories(root / "locked");
  ::chmod((root / "locked").c_str(), 0500);
  const Status made = ensure_private_dir(root / "locked/dev");
  ASSERT_FALSE(made);
  EXPECT_NE(made.message().find((root / "locked/dev").string()), std::string::npos) << made.message();
  EXPECT_NE(made.message().find("Permission denied"), std::string::npos) << made.message();
  ::chmod((root / "locked").c_str(), 0700);
}

// The device root is created private when missing and otherwise used as it
// is; one that other users can write is refused, and never changed.
TEST(OsDeviceRoot, CreatesAMissingRootAndLeavesAnExistingOneAsItIs) {
  rz::testing::TempDeviceRoot top;
  // Each mode is set with chmod after creation because the umask trims the mode of a new folder
  // but not that of a chmod.
  fs::create_directories(top / "shared");
  ::chmod((top / "shared").c_str(), 01777);
  fs::create_directories(top / "group");
  ::chmod((top / "group").c_str(), 0770);
  fs::create_directories(top / "open");
  ::chmod((top / "open").c_str(), 0755);
  fs::create_directory_symlink(top / "shared", top / "link-to-shared");
  fs::create_directory_symlink(top / "open", top / "link-to-open");
  struct Case {
    const char* root;
    bool accepted;
    mode_t mode_after;  // of the folder the root names
  };
  // One write bit beyond the owner's is enough for refusal: 0770 fails through its group bit
  // alone, and the sticky bit does not excuse 01777. 0755 passes and must not be tightened to
  // 0700.
  constexpr Case kCases[] = {
      {"missing/below", true, 0700}, {"open", true, 0755},     {"link-to-open", true, 0755},
      {"shared", false, 01777},      {"group", false, 0770},   {"link-to-shared", false, 01777},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.root);
    set_device_root_override(top / c.root);
    const Status usable = ensure_device_root();
    EXPECT_EQ(usable.ok(), c.accepted) << (usable ? "" : usable.message());
    EXPECT_EQ(mode_of(top / c.root), c.mode_after);
    if (!c.accepted) {
      // For link-to-shared this requires the link's own path in the message, as the root was
      // configured.
      EXPECT_NE(usable.message().find((top / c.root).string()), std::string::npos) << usable.message();
      EXPECT_NE(usable.message().find("can be written by other users"), std::string::npos) << usable.message();
    }
  }
  // The override outlives the loop and would otherwise still name the last case's folder.
  set_device_root_override(top.path());
}

}  // namespace
}  // namespace rz::os
