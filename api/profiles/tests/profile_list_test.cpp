/*
 * Checks the profile name list, a table of slots plus the current profile number, against a
 * registry in a temporary device root. Tests seed values through RegistryProbe or fill slots
 * directly, call ProfileListLoad, ProfileListStore or ProfileKeyDelete, then compare the list, the
 * raw registry and, for deletes, the name in the settings record. The current number lives in two
 * places, ConfigType in the driver key and Cur_conf in the base key, while the names are ConfigNN
 * values in the base key.
 */
#include "api/profiles/profile_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/text/wide_string.h"
#include "api/profiles/registry_layout.h"
#include "api/profiles/tests/registry_probe.h"
#include "tests/support/temp_device_root.h"

namespace rz::profiles {
namespace {

using testing::RegistryProbe;

constexpr char16_t kDriverKey[] = u"Comm\\RZZEB521\\Parms";
const std::u16string kBase = kProfileBaseKey;

std::u16string str(const char16_t* s) { return s; }

// The list and the record start zeroed, so a slot that no step fills reads as an empty string.
// Each test gets its own device root and so starts without stored profiles.
class ProfileNameList : public ::testing::Test {
 protected:
  ProfileList list_{};
  recRezonInfo rec_{};
  rz::testing::TempDeviceRoot root_;
};

TEST_F(ProfileNameList, FreshStoreGetsDefaultInMemoryOnly) {
  ProfileListLoad(kDriverKey, kProfileBaseKey, list_);
  EXPECT_EQ(list_.current, 1u);
  EXPECT_EQ(str(list_.slots[1]), u"Default");
  // The load itself writes the current number to both places, but the name "Default" reaches
  // Config01 only with the store below.
  EXPECT_EQ(RegistryProbe::number(kDriverKey, u"ConfigType"), 1u);
  EXPECT_EQ(RegistryProbe::number(kBase, u"Cur_conf"), 1u);
  EXPECT_EQ(RegistryProbe::type_of(kBase, u"Config01"), std::nullopt);

  ProfileListStore(kDriverKey, kProfileBaseKey, list_);
  EXPECT_EQ(RegistryProbe::text(kBase, u"Config01"), u"Default");
}

TEST(ProfileNameListLoad, CurrentNumberFromConfigType) {
  struct Case {
    std::optional<std::uint32_t> config_type;
    std::uint32_t before;
    std::uint32_t expected;
  };
  const Case cases[] = {
      {20, 0, 1},  // 15 or more makes profile 1 current
      {15, 0, 1},           {14, 0, 14}, {std::nullopt, 0, 0},  // missing: left as it was
      {std::nullopt, 9, 9}, {0, 5, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.config_type ? std::to_string(*c.config_type) : "missing");
    // A root per case keeps the previous ConfigType out of the "missing" cases, which need the
    // value to be absent.
    rz::testing::TempDeviceRoot fresh;
    // One stored name makes this a store with profiles. Without it the load would take the
    // fresh-store path and set the current number to 1 whatever the case says.
    RegistryProbe::set_text(kBase, u"Config02", u"Home");
    if (c.config_type) RegistryProbe::set_number(kDriverKey, u"ConfigType", *c.config_type);
    ProfileList list{};
    list.current = c.before;
    ProfileListLoad(kDriverKey, kProfileBaseKey, list);
    EXPECT_EQ(list.current, c.expected);
    EXPECT_EQ(str(list.slots[2]), u"Home");
    // No "Default" is made up for slot 1 when another profile has a name.
    EXPECT_EQ(list.slots[1][0], 0);
  }
}

// A re-read shows the store as it is: a name that is gone empties its slot.
TEST_F(ProfileNameList, MissingNamesEmptyTheirSlots) {
  RegistryProbe::set_text(kBase, u"Config04", u"Lab");
  // Slot 0 belongs to no profile number, yet a load clears it like the others.
  rz::text::wcopy(list_.slots[0], kTextUnits, u"never used");
  rz::text::wcopy(list_.slots[7], kTextUnits, u"Deleted elsewhere");
  ProfileListLoad(kDriverKey, kProfileBaseKey, list_);
  EXPECT_EQ(list_.slots[0][0], 0);
  EXPECT_EQ(str(list_.slots[4]), u"Lab");
  EXPECT_EQ(list_.slots[7][0], 0);
}

TEST_F(ProfileNameList, StoreWritesNamesAndRemovesEmptySlots) {
  // Config05 is in the registry while slot 5 is empty, so the store has to delete the value, not
  // just skip the slot.
  RegistryProbe::set_text(kBase, u"Config05", u"Gone");
  list_.current = 2;
  rz::text::wcopy(list_.slots[2], kTextUnits, u"Home");
  rz::text::wcopy(list_.slots[14], kTextUnits, u"Last");
  ProfileListStore(kDriverKey, kProfileBaseKey, list_);
  EXPECT_EQ(RegistryProbe::number(kDriverKey, u"ConfigType"), 2u);
  EXPECT_EQ(RegistryProbe::number(kBase, u"Cur_conf"), 2u);
  EXPECT_EQ(RegistryProbe::text(kBase, u"Config02"), u"Home");
  EXPECT_EQ(RegistryProbe::text(kBase, u"Config14"), u"Last");
  EXPECT_EQ(RegistryProbe::type_of(kBase, u"Config05"), std::nullopt);
}

TEST_F(ProfileNameList, DeletingTheCurrentProfile) {
  const std::u16string key3 = kBase + u"\\Config03";
  RegistryProbe::set_text(kBase, u"Config03", u"Lab");
  RegistryProbe::set_text(key3, u"ConfigName", u"Lab");
  // A key below the profile key, so the delete has to remove a whole tree.
  RegistryProbe::set_text(key3 + u"\\Below", u"x", u"y");
  RegistryProbe::set_number(kDriverKey, u"ConfigType", 3);
  ProfileListLoad(kDriverKey, kProfileBaseKey, list_);
  ASSERT_EQ(list_.current, 3u);
  rz::text::wcopy(rec_.szConfigName, kTextUnits, u"Lab");

  ProfileKeyDelete(kProfileBaseKey, 3, list_, rec_);
  ProfileListStore(kDriverKey, kProfileBaseKey, list_);
  EXPECT_FALSE(RegistryProbe::has_key(key3));
  EXPECT_EQ(RegistryProbe::type_of(kBase, u"Config03"), std::nullopt);
  // Deleting the current profile does not choose another one: the number stays 3 although slot 3
  // is now empty.
  EXPECT_EQ(RegistryProbe::number(kDriverKey, u"ConfigType"), 3u);
  EXPECT_EQ(str(rec_.szConfigName), u"CONFIG DELETED");
  EXPECT_EQ(list_.slots[3][0], 0);
}

TEST_F(ProfileNameList, DeletingAnotherProfileKeepsTheRecordName) {
  list_.current = 1;
  rz::text::wcopy(rec_.szConfigName, kTextUnits, u"Mine");
  // Number 6 is not the current one (1), so the record keeps its name. The delete also copes with
  // a profile that has no key.
  ProfileKeyDelete(kProfileBaseKey, 6, list_, rec_);
  EXPECT_EQ(str(rec_.szConfigName), u"Mine");
  EXPECT_FALSE(RegistryProbe::has_key(kBase + u"\\Config06"));
}

}  // namespace
}  // namespace rz::profiles
