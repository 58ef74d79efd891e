#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/registry/registry.h"
#include "platform/text/wide_string.h"
#include "regaccess/reg_access.h"
#include "tests/support/temp_device_root.h"

namespace rz::regaccess {
namespace {

constexpr HKey kRoot = rz::reg::kLocalMachine;

bool key_exists(const char16_t* path) {
  rz::reg::HKey k = 0;
  if (rz::reg::open_key(kRoot, path, rz::reg::kQueryValue, &k) != rz::reg::kSuccess) return false;
  rz::reg::close_key(k);
  return true;
}

struct RawValue {
  std::int32_t result = -1;
  std::uint32_t type = 0xdeadbeef;
  std::vector<std::uint8_t> data;
};

RawValue query(const char16_t* key, const char16_t* name) {
  RawValue v;
  rz::reg::HKey k = 0;
  v.result = rz::reg::open_key(kRoot, key, rz::reg::kQueryValue, &k);
  if (v.result != rz::reg::kSuccess) return v;
  v.data.resize(1024);
  std::uint32_t size = static_cast<std::uint32_t>(v.data.size());
  v.result = rz::reg::query_value(k, name, &v.type, v.data.data(), &size);
  v.data.resize(v.result == rz::reg::kSuccess ? size : 0);
  rz::reg::close_key(k);
  return v;
}

class RegWriteDeleteTest : public ::testing::Test {
 protected:
  rz::testing::TempDeviceRoot root_;
};

TEST_F(RegWriteDeleteTest, TextIsStoredWithItsTerminator) {
  ASSERT_EQ(reg_write_text(kRoot, u"Comm\\Profiles\\3", u"Name", u"Home"), 1);
  const RawValue v = query(u"Comm\\Profiles\\3", u"Name");
  ASSERT_EQ(v.result, rz::reg::kSuccess);
  EXPECT_EQ(v.type, rz::reg::kSz);
  const std::vector<std::uint8_t> expected = {'H', 0, 'o', 0, 'm', 0, 'e', 0, 0, 0};
  EXPECT_EQ(v.data, expected);
}

TEST_F(RegWriteDeleteTest, NumberIsStoredAsFourLittleEndianBytes) {
  ASSERT_EQ(reg_write_number(kRoot, u"Comm\\RZZEB521\\Parms", u"Channel", 0x0A0B0C0Du), 1);
  const RawValue v = query(u"Comm\\RZZEB521\\Parms", u"Channel");
  ASSERT_EQ(v.result, rz::reg::kSuccess);
  EXPECT_EQ(v.type, rz::reg::kDword);
  const std::vector<std::uint8_t> expected = {0x0D, 0x0C, 0x0B, 0x0A};
  EXPECT_EQ(v.data, expected);
}

TEST_F(RegWriteDeleteTest, DeleteValueRemovesOnlyThatValue) {
  ASSERT_EQ(reg_write_number(kRoot, u"Comm\\A", u"Keep", 1), 1);
  ASSERT_EQ(reg_write_number(kRoot, u"Comm\\A", u"Drop", 2), 1);
  EXPECT_EQ(reg_delete_value(kRoot, u"Comm\\A", u"Drop"), 1);
  EXPECT_EQ(query(u"Comm\\A", u"Drop").result, rz::reg::kNotFound);
  EXPECT_EQ(query(u"Comm\\A", u"Keep").result, rz::reg::kSuccess);
  EXPECT_EQ(reg_delete_value(kRoot, u"Comm\\A", u"Drop"), 0) << "already gone";
}

TEST_F(RegWriteDeleteTest, DeleteValueOnAMissingKeyCreatesTheKeyAndFails) {
  ASSERT_FALSE(key_exists(u"Comm\\Fresh"));
  EXPECT_EQ(reg_delete_value(kRoot, u"Comm\\Fresh", u"Anything"), 0);
  EXPECT_TRUE(key_exists(u"Comm\\Fresh"));
}

TEST_F(RegWriteDeleteTest, DeleteTreeWithoutAPathIsBadKeyAndTouchesNothing) {
  ASSERT_EQ(reg_write_number(kRoot, u"Comm\\A", u"V", 1), 1);
  EXPECT_EQ(reg_delete_tree(kRoot, u""), rz::reg::kBadKey);
  EXPECT_EQ(reg_delete_tree(kRoot, nullptr), rz::reg::kBadKey);
  EXPECT_EQ(query(u"Comm\\A", u"V").result, rz::reg::kSuccess);
}

TEST_F(RegWriteDeleteTest, DeleteTreeRemovesEveryLevelAndLeavesSiblings) {
  constexpr const char16_t* kTree[] = {
      u"Comm\\Profiles",          u"Comm\\Profiles\\1",    u"Comm\\Profiles\\1\\Keys",
      u"Comm\\Profiles\\1\\Keys\\Deep", u"Comm\\Profiles\\2",
  };
  for (const char16_t* k : kTree) ASSERT_EQ(reg_write_number(kRoot, k, u"V", 7), 1);
  ASSERT_EQ(reg_write_number(kRoot, u"Comm\\ProfilesOther", u"V", 7), 1);

  EXPECT_EQ(reg_delete_tree(kRoot, u"Comm\\Profiles"), rz::reg::kSuccess);
  for (const char16_t* k : kTree) {
    SCOPED_TRACE(::testing::Message() << "key " << rz::text::to_utf8(k));
    EXPECT_FALSE(key_exists(k));
  }
  EXPECT_TRUE(key_exists(u"Comm\\ProfilesOther"));
  EXPECT_TRUE(key_exists(u"Comm"));
}

TEST_F(RegWriteDeleteTest, DeleteTreeOfAMissingKeyReportsNotFound) {
  EXPECT_EQ(reg_delete_tree(kRoot, u"Comm\\Nothing"), rz::reg::kNotFound);
  EXPECT_EQ(reg_last_result(), rz::reg::kNotFound);
}

}  // namespace
}  // namespace rz::regaccess
