#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "platform/os/device_root.h"
#include "tests/support/temp_device_root.h"

namespace rz::os {
namespace {

namespace fs = std::filesystem;

mode_t mode_of(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
  return st.st_mode & 07777;
}

TEST(OsPrivateDir, CreatesEveryMissingLevelPrivate) {
  rz::testing::TempDeviceRoot root;
  ::chmod(root.path().c_str(), 0755);
  std::string error = "untouched";
  ASSERT_TRUE(ensure_private_dir(root / "run/a/b", &error)) << error;
  EXPECT_EQ(error, "untouched");
  EXPECT_EQ(mode_of(root / "run"), 0700u);
  EXPECT_EQ(mode_of(root / "run/a"), 0700u);
  EXPECT_EQ(mode_of(root / "run/a/b"), 0700u);
  EXPECT_EQ(mode_of(root.path()), 0755u);                     // existing parents are not changed
  ASSERT_TRUE(ensure_private_dir(root / "run/a/b", &error));  // idempotent
}

TEST(OsPrivateDir, TightensAnExistingFolder) {
  rz::testing::TempDeviceRoot root;
  fs::create_directories(root / "dev");
  ::chmod((root / "dev").c_str(), 0777);
  ASSERT_TRUE(ensure_private_dir(root / "dev", nullptr));
  EXPECT_EQ(mode_of(root / "dev"), 0700u);
}

TEST(OsPrivateDir, UmaskCannotNarrowTheOwnersRights) {
  rz::testing::TempDeviceRoot root;
  const mode_t old = ::umask(0277);
  const bool ok = ensure_private_dir(root / "dev", nullptr);
  ::umask(old);
  ASSERT_TRUE(ok);
  EXPECT_EQ(mode_of(root / "dev"), 0700u);
}

TEST(OsPrivateDir, ErrorNamesThePathAndTheReason) {
  rz::testing::TempDeviceRoot root;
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
    std::string error;
    EXPECT_FALSE(ensure_private_dir(root / c.rel, &error));
    EXPECT_NE(error.find((root / c.rel).string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(ensure_private_dir({}, &error));
  EXPECT_FALSE(error.empty());
}

TEST(OsPrivateDir, UnwritableParentIsReported) {
  if (::geteuid() == 0) GTEST_SKIP() << "root is not bound by folder permissions";
  rz::testing::TempDeviceRoot root;
  fs::create_directories(root / "locked");
  ::chmod((root / "locked").c_str(), 0500);
  std::string error;
  EXPECT_FALSE(ensure_private_dir(root / "locked/dev", &error));
  EXPECT_NE(error.find((root / "locked/dev").string()), std::string::npos) << error;
  EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
  ::chmod((root / "locked").c_str(), 0700);
}

}  // namespace
}  // namespace rz::os
