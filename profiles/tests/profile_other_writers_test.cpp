// The library's stores while another program writes the same profile store
// between its calls (here straight through the registry, as a second
// process would): what the other program stored stays, this process's own
// changes land, and what cannot be merged is refused with nothing written.

#include "profiles/regaccess/reg_access.h"
#include "profiles/tests/profile_api_fixture.h"

namespace rz::profiles::testing {
namespace {

using rz::regaccess::reg_delete_tree;
using rz::regaccess::reg_delete_value;
using rz::regaccess::reg_write_number;
using rz::regaccess::reg_write_text;

constexpr rz::reg::HKey kRoot = rz::reg::kLocalMachine;

class ProfileOtherWriters : public ProfileApiTest {
 protected:
  // A profile stored by this process under a fresh number.
  static std::uint32_t StoreNew(const std::u16string& name) {
    std::uint32_t h = 0;
    EXPECT_EQ(RZProfileIns(&h), RZ_SUCCESS);
    set_name(name);
    EXPECT_EQ(RZCurrentProfileSet(), RZ_SUCCESS);
    return h;
  }
  // Another program's profile n, named in both places.
  static void TheirProfile(int n, const std::u16string& name) {
    const std::u16string value = profile_key(n).substr(std::u16string(kBaseKey).size() + 1);
    reg_write_text(kRoot, kBaseKey, value.c_str(), name.c_str());
    reg_write_text(kRoot, profile_key(n).c_str(), u"ConfigName", name.c_str());
  }
};

TEST_F(ProfileOtherWriters, TheirProfilesAndSettingsStayAndOurChangesLand) {
  ASSERT_EQ(RZInitializeProfiles(), RZ_SUCCESS);
  const std::uint32_t mine = StoreNew(u"Mine");
  ASSERT_EQ(mine, 2u);
  ASSERT_EQ(RZCurrentProfileGet(mine), RZ_SUCCESS);
  // Meanwhile: another program adds profile 3 and changes our channel.
  TheirProfile(3, u"Theirs");
  reg_write_number(kRoot, profile_key(2).c_str(), u"OwnChannel", 7);
  // We change another setting of ours and store.
  ASSERT_EQ(RZCurrentProfileDesiredSSIDSet(u"Office", 6), RZ_SUCCESS);
  ASSERT_EQ(RZCurrentProfileSet(), RZ_SUCCESS);

  EXPECT_EQ(RegistryProbe::text(kBaseKey, u"Config03"), u"Theirs");
  EXPECT_EQ(RegistryProbe::text(profile_key(3), u"ConfigName"), u"Theirs");
  EXPECT_EQ(RegistryProbe::number(profile_key(2), u"OwnChannel"), 7u);
  EXPECT_EQ(RegistryProbe::text(profile_key(2), u"DesiredSSID"), u"Office");
  EXPECT_EQ(RegistryProbe::text(kBaseKey, u"Config02"), u"Mine");
  // The library now sees the store as it is.
  EXPECT_EQ(config_name(3), u"Theirs");
  std::int32_t channel = 0;
  ASSERT_EQ(RZCurrentProfileChannelGet(&channel), RZ_SUCCESS);
  EXPECT_EQ(channel, 7);
}

TEST_F(ProfileOtherWriters, AnInsertedProfileWhoseNumberWasTakenMovesToTheLowestFree) {
  ASSERT_EQ(RZInitializeProfiles(), RZ_SUCCESS);
  std::uint32_t h = 0;
  ASSERT_EQ(RZProfileIns(&h), RZ_SUCCESS);
  ASSERT_EQ(h, 2u);
  TheirProfile(2, u"Theirs");
  set_name(u"Mine");
  ASSERT_EQ(RZCurrentProfileSet(), RZ_SUCCESS);

  std::uint32_t now = 0;
  ASSERT_EQ(RZCurrentProfileNumberGet(&now), RZ_SUCCESS);
  EXPECT_EQ(now, 3u);
  EXPECT_EQ(RegistryProbe::text(kBaseKey, u"Config02"), u"Theirs");
  EXPECT_EQ(RegistryProbe::text(profile_key(2), u"ConfigName"), u"Theirs");
  EXPECT_EQ(RegistryProbe::text(kBaseKey, u"Config03"), u"Mine");
  EXPECT_EQ(RegistryProbe::text(profile_key(3), u"ConfigName"), u"Mine");
  EXPECT_EQ(RegistryProbe::number(kDriverKey, u"ConfigType"), 3u);
}

TEST_F(ProfileOtherWriters, AStoreOfAProfileAnotherProgramDeletedIsRefused) {
  ASSERT_EQ(RZInitializeProfiles(), RZ_SUCCESS);
  const std::uint32_t gone = StoreNew(u"Gone");
  ASSERT_EQ(RZCurrentProfileGet(gone), RZ_SUCCESS);
  reg_delete_tree(kRoot, profile_key(2).c_str());
  reg_delete_value(kRoot, kBaseKey, u"Config02");
  ASSERT_EQ(RZCurrentProfileChannelSet(3), RZ_SUCCESS);

  EXPECT_EQ(RZCurrentProfileSet(), RZ_DATA_NOT_WRITEABLE);
  EXPECT_EQ(last_check(), "the profile was deleted by another program since it was loaded");
  EXPECT_FALSE(RegistryProbe::has_key(profile_key(2)));
  EXPECT_EQ(RegistryProbe::text(kBaseKey, u"Config02"), std::nullopt);
}

}  // namespace
}  // namespace rz::profiles::testing
