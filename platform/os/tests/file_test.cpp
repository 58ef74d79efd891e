#include "platform/os/file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/temp_device_root.h"

namespace rz::os {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(OsFile, OpensThroughThePathMapping) {
  rz::testing::TempDeviceRoot root;
  fs::create_directories(root / "windows");
  std::FILE* f = open_file(u"\\WINDOWS\\Log.txt", "w");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  EXPECT_TRUE(fs::exists(root / "windows/Log.txt"));

  EXPECT_EQ(open_file(u"rzlog.txt", "r"), nullptr);  // absent: no file is created
  EXPECT_FALSE(fs::exists(root / "rzlog.txt"));
  EXPECT_EQ(open_file(u"\\NoSuchDir\\x.txt", "w"), nullptr);
  EXPECT_EQ(open_file(u"x.txt", nullptr), nullptr);
}

TEST(OsFile, WideTextIsStoredAsUtf8) {
  rz::testing::TempDeviceRoot root;
  std::FILE* f = open_file(u"rzlog.txt", "a+");
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(write_wide_text(f, u"RZ 00000: caf\u00e9\n"));
  EXPECT_TRUE(write_wide_text(f, u"\u20ac \U0001F600\n"));
  EXPECT_TRUE(write_wide_text(f, u""));
  std::fclose(f);
  EXPECT_EQ(slurp(root / "rzlog.txt"), "RZ 00000: caf\xc3\xa9\n\xe2\x82\xac \xf0\x9f\x98\x80\n");
}

TEST(OsFile, FailedWriteIsReported) {
  rz::testing::TempDeviceRoot root;
  std::ofstream(root / "ro.txt") << "x";
  std::FILE* f = open_file(u"ro.txt", "r");
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(write_wide_text(f, u"cannot write to a read-only stream"));
  std::fclose(f);
  EXPECT_FALSE(write_wide_text(nullptr, u"x"));
}

}  // namespace
}  // namespace rz::os
