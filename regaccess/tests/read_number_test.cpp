#include <gtest/gtest.h>

#include <string>

#include "platform/registry/registry.h"
#include "platform/text/wide_string.h"
#include "regaccess/reg_access.h"
#include "tests/support/temp_device_root.h"

namespace rz::regaccess {
namespace {

constexpr HKey kRoot = rz::reg::kLocalMachine;
constexpr std::uint32_t kSentinel = 0xdeadbeef;
constexpr const char16_t* kKey = u"Comm\\RZZEB521\\Parms";

// Stores raw data below kKey with the store itself, so the cases are not
// shaped by the write functions under test.
void store(const char16_t* name, std::uint32_t type, const void* data, std::uint32_t size) {
  rz::reg::HKey k = 0;
  std::uint32_t disposition = 0;
  ASSERT_EQ(rz::reg::create_key(kRoot, kKey, rz::reg::kAllAccess, &k, &disposition), 0);
  ASSERT_EQ(rz::reg::set_value(k, name, type, static_cast<const std::uint8_t*>(data), size), 0);
  ASSERT_EQ(rz::reg::close_key(k), 0);
}

void store_text(const char16_t* name, const std::u16string& text) {
  store(name, rz::reg::kSz, text.c_str(), static_cast<std::uint32_t>(2 * (text.size() + 1)));
}

class RegReadNumberTest : public ::testing::Test {
 protected:
  rz::testing::TempDeviceRoot root_;
};

struct TextCase {
  const char16_t* text;
  std::uint32_t value;
};
constexpr TextCase kTextCases[] = {
    {u"10", 10},          {u"abc", 0},           {u"", 0},
    {u"  42", 42},        {u"\t+7", 7},          {u"-5x", 0xFFFFFFFBu},
    {u"12ab34", 12},      {u"- 3", 0},           {u"4294967295", 0xFFFFFFFFu},
    {u"4294967296", 0},   // wraps like 32-bit arithmetic
};

TEST_F(RegReadNumberTest, DecimalTextIsConverted) {
  for (const TextCase& c : kTextCases) {
    SCOPED_TRACE(::testing::Message() << "text \"" << rz::text::to_utf8(c.text) << "\"");
    store_text(u"BusType", c.text);
    std::uint32_t v = kSentinel;
    EXPECT_EQ(reg_read_number(kRoot, kKey, u"BusType", &v), 1);
    EXPECT_EQ(v, c.value);
  }
}

TEST_F(RegReadNumberTest, OtherTypesGiveTheirFirstFourBytesLittleEndian) {
  const std::uint32_t dword = 10;
  store(u"A", rz::reg::kDword, &dword, 4);
  const std::uint8_t binary[6] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06};
  store(u"B", rz::reg::kBinary, binary, sizeof binary);
  const std::uint8_t short_binary[2] = {0x34, 0x12};
  store(u"C", rz::reg::kBinary, short_binary, sizeof short_binary);

  struct Case {
    const char16_t* name;
    std::uint32_t value;
  };
  constexpr Case kCases[] = {{u"A", 10}, {u"B", 0x04030201u}, {u"C", 0x1234u}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "value " << rz::text::to_utf8(c.name));
    std::uint32_t v = kSentinel;
    EXPECT_EQ(reg_read_number(kRoot, kKey, c.name, &v), 1);
    EXPECT_EQ(v, c.value);
  }
}

TEST_F(RegReadNumberTest, FailedReadKeepsThePreviousValue) {
  store_text(u"Long", std::u16string(40, u'7'));  // 82 bytes: more than a number's 64
  struct Case {
    const char16_t* key;
    const char16_t* name;
  };
  constexpr Case kCases[] = {{u"Comm\\Missing", u"BusType"}, {kKey, u"Absent"}, {kKey, u"Long"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "value " << rz::text::to_utf8(c.name));
    std::uint32_t v = kSentinel;
    EXPECT_EQ(reg_read_number(kRoot, c.key, c.name, &v), 0);
    EXPECT_EQ(v, kSentinel);
  }
}

TEST_F(RegReadNumberTest, WrittenNumberReadsBack) {
  ASSERT_EQ(reg_write_number(kRoot, kKey, u"Channel", 0x8001020Fu), 1);
  std::uint32_t v = kSentinel;
  EXPECT_EQ(reg_read_number(kRoot, kKey, u"Channel", &v), 1);
  EXPECT_EQ(v, 0x8001020Fu);
}

}  // namespace
}  // namespace rz::regaccess
