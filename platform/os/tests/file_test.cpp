/*
 * Exercises opening by platform path and the UTF-8 text output against a temporary device root.
 * Files are mostly placed there with host streams in one spelling and then opened through
 * open_file in another, so success depends on the mapping. Read modes must find such files without
 * creating anything, and must notice files that come and go between two opens.
 */
#include "platform/os/file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/temp_device_root.h"

namespace rz::os {
namespace {

namespace fs = std::filesystem;

// Reads in binary so that bytes compare unchanged; a file that does not open gives an empty
// string.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(OsFile, OpensThroughThePathMapping) {
  rz::testing::TempDeviceRoot root;
  fs::create_directories(root / "windows");
  // The existing folder is matched as "windows", while Log.txt has no entry to match and keeps the
  // case given.
  std::FILE* f = open_file(u"\\WINDOWS\\Log.txt", "w");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  EXPECT_TRUE(fs::exists(root / "windows/Log.txt"));

  EXPECT_EQ(open_file(u"rzlog.txt", "r"), nullptr);  // absent: no file is created
  EXPECT_FALSE(fs::exists(root / "rzlog.txt"));
  // Mode "w" creates the file but not its folder, so a missing folder still makes the open fail.
  EXPECT_EQ(open_file(u"\\NoSuchDir\\x.txt", "w"), nullptr);
  EXPECT_EQ(open_file(u"x.txt", nullptr), nullptr);
}

TEST(OsFile, ReadingFindsOtherSpellingsOfTheFileAndItsFolders) {
  rz::testing::TempDeviceRoot root;
  fs::create_directories(root / "Windows");
  std::ofstream(root / "Windows" / "RZEB52.CPL") << "cpl";
  struct Case {
    std::u16string_view path;
    const char* mode;
    bool opens;
  };
  static constexpr Case kCases[] = {
      {u"\\Windows\\RZEB52.CPL", "r", true},  // as given
      {u"\\windows\\rzeb52.cpl", "r", true},  // both spellings differ
      {u"\\Windows\\rzeb52.CPL", "rb", true},
      {u"\\WINDOWS\\RZEB52.CPL", "r+", true},
      {u"\\windows\\missing.cpl", "r", false},
      {u"\\nowhere\\rzeb52.cpl", "r", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(std::u16string(c.path)) + " " + c.mode);
    std::FILE* f = open_file(c.path, c.mode);
    EXPECT_EQ(f != nullptr, c.opens);
    if (f == nullptr) continue;
    char text[4] = {};
    EXPECT_EQ(std::fread(text, 1, 3, f), 3u);
    EXPECT_STREQ(text, "cpl");
    std::fclose(f);
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(root / "Windows"), fs::directory_iterator()), 1)
      << "reading created nothing";
}

TEST(OsFile, AFileMadeAfterAFailedOpenIsOpenedInAnySpelling) {
  rz::testing::TempDeviceRoot root;
  // This miss looks through the folder's names, so the next open shows that names kept from here
  // do not hide a file made since.
  EXPECT_EQ(open_file(u"rzlog.txt", "r"), nullptr);
  std::ofstream(root / "RZLOG.TXT") << "x";
  std::FILE* f = open_file(u"rzlog.txt", "r");
  EXPECT_NE(f, nullptr);
  if (f) std::fclose(f);
  fs::remove(root / "RZLOG.TXT");
  EXPECT_EQ(open_file(u"rzlog.txt", "r"), nullptr);
}

TEST(OsFile, AnEntryInTheGivenSpellingIsTakenEvenWhenItDoesNotOpen) {
  rz::testing::TempDeviceRoot root;
  std::ofstream(root / "RZLOG.TXT") << "x";
  fs::create_symlink(root / "gone", root / "rzlog.txt");  // a link to nothing
  // Opening the dangling link fails with ENOENT; the lookup then prefers the entry spelled exactly
  // so, which equals the path already tried, and nullptr comes back instead of RZLOG.TXT.
  EXPECT_EQ(open_file(u"rzlog.txt", "r"), nullptr);
  // No entry has this exact spelling, so byte order decides: 'R' (0x52) comes before 'r' (0x72).
  std::FILE* f = open_file(u"RzLog.Txt", "r");  // "RZLOG.TXT" sorts first
  EXPECT_NE(f, nullptr);
  if (f) std::fclose(f);
}

TEST(OsFile, WideTextIsStoredAsUtf8) {
  rz::testing::TempDeviceRoot root;
  std::FILE* f = open_file(u"rzlog.txt", "a+");
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(write_wide_text(f, u"RZ 00000: caf\u00e9\n"));
  EXPECT_TRUE(write_wide_text(f, u"\u20ac \U0001F600\n"));
  EXPECT_TRUE(write_wide_text(f, u""));
  std::fclose(f);
  // U+1F600 is a surrogate pair in UTF-16 but one four-byte sequence here, f0 9f 98 80; the empty
  // write added nothing and still counted as a success.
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
