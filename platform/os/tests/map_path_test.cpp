/*
 * Checks how platform paths become host paths below a temporary device root holding a few folders
 * and a file. Tables pair a platform path with its expected place under the root; further tests
 * cover competing spellings, embedded terminators and non-ASCII names. A result need not exist on
 * the host, since a missing name is mapped as it was given.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/os/device_root.h"
#include "tests/support/temp_device_root.h"

namespace rz::os {
namespace {

namespace fs = std::filesystem;

class OsMapPath : public ::testing::Test {
 protected:
  // The host path below the device root; "" is the root itself.
  fs::path under_root(const char* rel) const { return *rel ? root_.path() / rel : root_.path(); }

  // The mixed-case names are deliberate: a path in another case can only give them back if the
  // folder's entries were consulted.
  void SetUp() override {
    fs::create_directories(root_ / "Windows" / "Programs");
    fs::create_directories(root_ / "My Documents");
    std::ofstream(root_ / "Windows" / "RZEB52.CPL") << "x";
  }
  rz::testing::TempDeviceRoot root_;
};

TEST_F(OsMapPath, Table) {
  struct Case {
    std::u16string_view platform;
    const char* host;  // relative to the device root
  };
  static constexpr Case kCases[] = {
      {u"\\Windows\\Programs\\x.lnk", "Windows/Programs/x.lnk"},  // rooted
      {u"rzlog.txt", "rzlog.txt"},                                // bare: top of the device
      {u"\\rzlog.txt", "rzlog.txt"},
      {u"\\WINDOWS\\programs\\X.LNK", "Windows/Programs/X.LNK"},  // existing folders matched
      {u"\\windows\\rzeb52.cpl", "Windows/RZEB52.CPL"},           // existing file matched
      {u"\\my documents\\Notes\\A.txt", "My Documents/Notes/A.txt"},
      {u"\\NewDir\\Sub\\File", "NewDir/Sub/File"},  // missing ones keep case
      {u"\\NewDir\\windows", "NewDir/windows"},
      {u"\\Windows\\.\\Programs\\\\y", "Windows/Programs/y"},
      {u"\\Windows\\Programs\\..\\z", "Windows/z"},
      {u"Windows/Programs/w", "Windows/Programs/w"},
      {u"\\Windows\\", "Windows"},
      {u"", ""},
      {u"\\", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(std::u16string(c.platform)));
    EXPECT_EQ(map_path(c.platform), under_root(c.host));
  }
}

TEST_F(OsMapPath, DotDotNeverLeavesTheDeviceRoot) {
  struct Case {
    std::u16string_view platform;
    const char* host;
  };
  // A ".." with nothing left to remove is dropped. In the last row a is added and removed, the
  // second ".." does nothing, b goes the same way, and c remains.
  static constexpr Case kCases[] = {
      {u"..", ""},
      {u"..\\..\\etc\\passwd", "etc/passwd"},
      {u"\\..\\..\\..\\etc\\passwd", "etc/passwd"},
      {u"\\Windows\\..\\..\\x", "x"},
      {u"Windows/../../../x", "x"},
      {u"\\Windows\\Programs\\..\\..\\..", ""},
      {u"\\a\\..\\..\\b\\..\\..\\c", "c"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(std::u16string(c.platform)));
    const fs::path mapped = map_path(c.platform);
    EXPECT_EQ(mapped, under_root(c.host));
    // Tests containment apart from the table: a path outside the root would begin with "..", while
    // the root itself gives ".". The empty check comes first so that begin() is not dereferenced
    // on an empty path.
    const fs::path rel = mapped.lexically_relative(root_.path());
    EXPECT_TRUE(rel.empty() || *rel.begin() != "..") << mapped;
  }
}

TEST_F(OsMapPath, SeveralHostSpellingsPreferExactThenByteOrder) {
  // Needs a host file system that keeps dup and DUP apart.
  fs::create_directories(root_ / "dup");
  fs::create_directories(root_ / "DUP");
  EXPECT_EQ(map_path(u"\\dup"), root_ / "dup");
  EXPECT_EQ(map_path(u"\\DUP"), root_ / "DUP");
  EXPECT_EQ(map_path(u"\\Dup"), root_ / "DUP");  // "DUP" sorts before "dup"
}

TEST_F(OsMapPath, TextEndsAtItsTerminator) {
  // The explicit length 19 carries the view past the null: 8 characters, the null and 10 more.
  // Without it the view would end at the null by itself; if the tail were used, the result would
  // be "etc".
  const std::u16string_view with_nul(u"\\Windows\0\\..\\..\\etc", 19);
  EXPECT_EQ(map_path(with_nul), root_ / "Windows");
}

TEST_F(OsMapPath, NonAsciiNamesAreUtf8AndMatchExactly) {
  fs::create_directories(root_ / "Caf\xc3\xa9");
  EXPECT_EQ(map_path(u"\\caf\u00e9\\x"), root_ / "Caf\xc3\xa9" / "x");
  // The letters C, A and F fold, but c3 89 and c3 a9 differ, so no entry matches and the name
  // stays as given.
  EXPECT_EQ(map_path(u"\\CAF\u00c9"), root_ / "CAF\xc3\x89");  // only ASCII letters fold
}

}  // namespace
}  // namespace rz::os
