#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "platform/text/wide_string.h"
#include "regaccess/reg_access.h"
#include "tests/support/temp_device_root.h"

namespace rz::regaccess {
namespace {

constexpr HKey kRoot = rz::reg::kLocalMachine;
constexpr char16_t kSentinel = 0xBEEF;

class RegReadTextTest : public ::testing::Test {
 protected:
  rz::testing::TempDeviceRoot root_;
};

struct FitCase {
  std::size_t chars;     // stored text length without terminator
  std::uint32_t units;   // caller's buffer capacity
  bool fits;
};
constexpr FitCase kFitCases[] = {
    {0, 1, true},        {1, 2, true},       {128, 129, true},   {129, 129, false},
    {255, 256, true},    {256, 256, false},  {300, 256, false},  {200, 260, true},
};

TEST_F(RegReadTextTest, ReadsUpToTheCallersBufferAndLeavesItAloneWhenTooLong) {
  for (const FitCase& c : kFitCases) {
    SCOPED_TRACE(::testing::Message() << c.chars << " chars into " << c.units << " units");
    const std::u16string text(c.chars, u'n');
    ASSERT_EQ(reg_write_text(kRoot, u"Comm\\Profiles\\1", u"SSID", text.c_str()), 1);

    std::array<char16_t, 300> buf;
    buf.fill(kSentinel);
    EXPECT_EQ(reg_read_text(kRoot, u"Comm\\Profiles\\1", u"SSID", buf.data(), c.units),
              c.fits ? 1 : 0);
    if (c.fits) {
      EXPECT_EQ(std::u16string(buf.data()), text);
      EXPECT_EQ(buf[c.units], kSentinel) << "wrote past the capacity";
    } else {
      EXPECT_TRUE(std::all_of(buf.begin(), buf.end(), [](char16_t u) { return u == kSentinel; }))
          << "a text that does not fit must leave the buffer as it was";
    }
  }
}

TEST_F(RegReadTextTest, MissingKeyOrValueFailsWithoutTouchingTheBuffer) {
  ASSERT_EQ(reg_write_text(kRoot, u"Comm\\X", u"Present", u"yes"), 1);
  struct Missing {
    const char16_t* key;
    const char16_t* name;
  };
  constexpr Missing kCases[] = {{u"Comm\\Nowhere", u"Present"}, {u"Comm\\X", u"Absent"}};
  for (const Missing& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "value " << rz::text::to_utf8(c.name));
    char16_t buf[8];
    std::fill(std::begin(buf), std::end(buf), kSentinel);
    EXPECT_EQ(reg_read_text(kRoot, c.key, c.name, buf, 8), 0);
    EXPECT_EQ(buf[0], kSentinel);
  }
  // The key is missing, so the open was the last call.
  char16_t buf[8];
  reg_read_text(kRoot, u"Comm\\Nowhere", u"Present", buf, 8);
  EXPECT_EQ(reg_last_result(), rz::reg::kNotFound);
}

TEST_F(RegReadTextTest, StoredTypeIsNotExamined) {
  ASSERT_EQ(reg_write_number(kRoot, u"Comm\\X", u"Number", 0x00410042u), 1);
  char16_t buf[4] = {kSentinel, kSentinel, kSentinel, kSentinel};
  EXPECT_EQ(reg_read_text(kRoot, u"Comm\\X", u"Number", buf, 4), 1);
  EXPECT_EQ(buf[0], u'B');
  EXPECT_EQ(buf[1], u'A');
  EXPECT_EQ(buf[2], kSentinel);
}

TEST_F(RegReadTextTest, NamesAreCaseInsensitive) {
  ASSERT_EQ(reg_write_text(kRoot, u"Comm\\RZZEB521", u"DisplayName", u"Card"), 1);
  char16_t buf[16] = {};
  EXPECT_EQ(reg_read_text(kRoot, u"COMM\\rzzeb521", u"displayname", buf, 16), 1);
  EXPECT_EQ(std::u16string(buf), u"Card");
}

}  // namespace
}  // namespace rz::regaccess
