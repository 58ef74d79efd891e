/*
 * Drives get_version through its two settings, the environment variable and the override hook, and
 * checks the record it fills. Records start out full of marker values, so a field that was written
 * can be told from one left alone. Both settings belong to the process, so the fixture clears them
 * between tests.
 */
#include "platform/os/version.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/os/last_error.h"

namespace rz::os {
namespace {

constexpr std::uint32_t kSentinel = 0xdeadbeef;

// The 0xEE fill also covers service_pack, so its first unit reads 0 only if the query wrote it.
// The size must be set after the fill, or get_version would refuse the record.
OsVersionInfo sentinel_info() {
  OsVersionInfo info;
  std::memset(&info, 0xEE, sizeof info);
  info.size = sizeof(OsVersionInfo);
  info.major = info.minor = info.build = info.platform_id = kSentinel;
  return info;
}

class OsVersion : public ::testing::Test {
 protected:
  void SetUp() override { ::unsetenv("RZ_OS_VERSION"); }
  void TearDown() override {
    set_version_override(std::nullopt);
    ::unsetenv("RZ_OS_VERSION");
  }
};

TEST_F(OsVersion, SettingTable) {
  struct Case {
    const char* setting;  // nullptr: no override
    bool ok;
    std::uint32_t major, minor;
  };
  // "3.0.1" fails because its minor part is "0.1", "3." because the minor part is empty, and
  // 99999999999 because it does not fit in 32 bits.
  static constexpr Case kCases[] = {
      {nullptr, true, 3, 0},
      {"3.0", true, 3, 0},
      {"4.21", true, 4, 21},
      {"fail", false, 0, 0},
      {"3", false, 0, 0},
      {"3.0.1", false, 0, 0},
      {"x.y", false, 0, 0},
      {"-1.0", false, 0, 0},
      {"3.", false, 0, 0},
      {".0", false, 0, 0},
      {"99999999999.0", false, 0, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.setting ? c.setting : "(none)");
    set_version_override(c.setting ? std::optional<std::string>(c.setting) : std::nullopt);
    OsVersionInfo info = sentinel_info();
    ASSERT_EQ(get_version(&info), c.ok);
    if (c.ok) {
      EXPECT_EQ(info.major, c.major);
      EXPECT_EQ(info.minor, c.minor);
      EXPECT_EQ(info.service_pack[0], 0);
    } else {
      EXPECT_EQ(info.major, kSentinel);  // a failed query leaves the record alone
      EXPECT_EQ(info.minor, kSentinel);
    }
  }
}

TEST_F(OsVersion, EnvironmentSettingAndOverridePrecedence) {
  ::setenv("RZ_OS_VERSION", "4.10", 1);
  OsVersionInfo info = sentinel_info();
  ASSERT_TRUE(get_version(&info));
  EXPECT_EQ(info.major, 4u);
  // The parts are whole numbers, not a decimal fraction: "4.10" has minor 10, not 1.
  EXPECT_EQ(info.minor, 10u);

  ::setenv("RZ_OS_VERSION", "fail", 1);
  EXPECT_FALSE(get_version(&info));

  set_version_override("5.2");  // the test hook wins over the environment
  ASSERT_TRUE(get_version(&info));
  EXPECT_EQ(info.major, 5u);
}

TEST_F(OsVersion, RefusesMissingRecordOrWrongSize) {
  EXPECT_FALSE(get_version(nullptr));
  EXPECT_EQ(get_last_error(), 87u);
  // 275 and 277 lie on either side of the accepted 276, so the size must match exactly.
  for (std::uint32_t size : {0u, 275u, 277u, kSentinel}) {
    SCOPED_TRACE(size);
    OsVersionInfo info = sentinel_info();
    info.size = size;
    EXPECT_FALSE(get_version(&info));
    EXPECT_EQ(info.major, kSentinel);
  }
}

}  // namespace
}  // namespace rz::os
