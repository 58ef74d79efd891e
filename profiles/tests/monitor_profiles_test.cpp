// The station monitor's view of the profile store: profile n exists when its
// key holds a non-empty "ConfigName"; a write keeps the list value in step.
#include "profiles/monitor_profiles.h"

#include <gtest/gtest.h>

#include <string>

#include "api/profiles/registry_layout.h"
#include "api/profiles/tests/registry_probe.h"
#include "tests/support/temp_device_root.h"

namespace rz::profiles {
namespace {

using testing::RegistryProbe;

const std::u16string kBase = kProfileBaseKey;

std::u16string str(const char16_t* s) { return s; }

class MonitorProfiles : public ::testing::Test {
 protected:
  rz::testing::TempDeviceRoot root_;
};

TEST_F(MonitorProfiles, NamesLiveInBothPlaces) {
  TextField name;
  EXPECT_FALSE(MonitorProfileName(kProfileBaseKey, 2, name));
  EXPECT_EQ(name[0], 0);

  MonitorProfileNameStore(kProfileBaseKey, 2, u"Office");
  EXPECT_EQ(RegistryProbe::text(kBase, u"Config02"), u"Office");
  EXPECT_EQ(RegistryProbe::text(kBase + u"\\Config02", u"ConfigName"), u"Office");
  EXPECT_TRUE(MonitorProfileName(kProfileBaseKey, 2, name));
  EXPECT_EQ(str(name), u"Office");

  // The monitor looks at "ConfigName" only, never at the list value.
  RegistryProbe::set_text(kBase, u"Config03", u"ListOnly");
  EXPECT_FALSE(MonitorProfileName(kProfileBaseKey, 3, name));
  RegistryProbe::set_text(kBase + u"\\Config04", u"ConfigName", u"");
  EXPECT_FALSE(MonitorProfileName(kProfileBaseKey, 4, name));
  EXPECT_FALSE(MonitorProfileName(kProfileBaseKey, 15, name));

  MonitorProfileDelete(kProfileBaseKey, 2);
  EXPECT_FALSE(RegistryProbe::has_key(kBase + u"\\Config02"));
  EXPECT_EQ(RegistryProbe::type_of(kBase, u"Config02"), std::nullopt);
  EXPECT_FALSE(MonitorProfileName(kProfileBaseKey, 2, name));
}

}  // namespace
}  // namespace rz::profiles
