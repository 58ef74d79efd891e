/*
 * Sets a platform version override, runs GetOSType and checks the type, the name and the values
 * that later calls give back. The detection result is kept between calls: current_os_type,
 * current_os_name and build_driver_param_key report what the last GetOSType found, so a new
 * override counts only after another call to it. Each test therefore sets the version first, calls
 * GetOSType and then looks at what depends on it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "driver/driver_param_key.h"
#include "driver/os_type.h"
#include "platform/os/version.h"
#include "platform/text/wide_string.h"

namespace rz::driver {
namespace {

class DriverOsTypeTest : public ::testing::Test {
 protected:
  // The override outlives the test that set it, so without this reset it would carry over into
  // tests that run later.
  ~DriverOsTypeTest() override { rz::os::set_version_override(std::nullopt); }
};

TEST_F(DriverOsTypeTest, NamesThePlatformVersion) {
  struct Case {
    const char* version;
    std::int32_t type;
    const char16_t* name;
  };
  // The minor number is padded to two digits: 7 becomes 07, while 21 stays as it is.
  constexpr Case kCases[] = {
      {"3.0", OS_WINCE, u"WINCE Versie 3.00"},
      {"4.21", OS_WINCE, u"WINCE Versie 4.21"},
      {"5.7", OS_WINCE, u"WINCE Versie 5.07"},
      {"fail", OS_UNKNOWN, u"Unknown OS!"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.version);
    rz::os::set_version_override(std::string(c.version));
    char16_t name[kOsNameUnits];
    // With nonzero units everywhere, the string comparison below also depends on GetOSType writing
    // the terminator.
    std::fill(std::begin(name), std::end(name), char16_t{0xBEEF});
    EXPECT_EQ(GetOSType(name), c.type);
    EXPECT_EQ(std::u16string(name), c.name);
    EXPECT_EQ(current_os_type(), c.type);
    EXPECT_EQ(std::u16string(current_os_name()), c.name);
  }
}

TEST_F(DriverOsTypeTest, OutTextIsOptional) {
  rz::os::set_version_override("3.0");
  EXPECT_EQ(GetOSType(nullptr), OS_WINCE);
  EXPECT_EQ(std::u16string(current_os_name()), u"WINCE Versie 3.00");
}

TEST_F(DriverOsTypeTest, DriverParameterKeyFollowsTheLastDetection) {
  rz::os::set_version_override("3.0");
  GetOSType(nullptr);
  EXPECT_EQ(build_driver_param_key(), 1);
  EXPECT_EQ(std::u16string(driver_param_key()), u"Comm\\RZZEB521\\Parms");

  rz::os::set_version_override("fail");
  EXPECT_EQ(build_driver_param_key(), 1) << "not rebuilt until GetOSType runs again";
  GetOSType(nullptr);
  EXPECT_EQ(build_driver_param_key(), 0);
  EXPECT_EQ(std::u16string(driver_param_key()), u"");
}

TEST_F(DriverOsTypeTest, SupportedCardNeedsAListEntryOnTheHandheldPlatform) {
  const char16_t* const two[] = {u"CARD-A", u"CARD-B", nullptr};
  const char16_t* const none[] = {nullptr};
  struct Case {
    const char* version;
    const char16_t* const* list;
    std::int32_t result;
  };
  // A null list and a list holding just its end marker both give 0.
  const Case cases[] = {
      {"3.0", two, 1}, {"3.0", none, 0}, {"3.0", nullptr, 0}, {"fail", two, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.version << " list " << (c.list ? "given" : "null"));
    rz::os::set_version_override(std::string(c.version));
    GetOSType(nullptr);
    EXPECT_EQ(is_supported_card(c.list), c.result);
  }
}

}  // namespace
}  // namespace rz::driver
