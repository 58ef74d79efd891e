// The library in a long-lived program (this test) while another program,
// a real rzctl process on the same registry file, changes the profile store
// between its calls. The list of names is merged on every write; a store
// writes the current profile whole, as this program loaded and changed it
// (the last writer of a profile wins); a re-initialisation shows the store as
// it is now.

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "api/profiles/tests/profile_api_fixture.h"
#include "tests/support/child_process.h"

namespace rz::profiles::testing {
namespace {

using rz::testing::command;
using rz::testing::run_program;
using rz::testing::RunResult;

class ProfileOtherWriters : public ProfileApiTest {
 protected:
  // The other program: one rzctl command, expected to succeed.
  static void Other(const std::vector<std::string>& args) {
    const RunResult r = run_program(command("rzctl", args));
    ASSERT_EQ(r.code, 0) << "rzctl " << args[0] << " " << args[1] << ": " << r.err;
  }
  // The other program importing registry text (REGEDIT4 lines after the header).
  static void OtherImport(const std::string& lines) {
    const RunResult r = run_program(command("rzreg", {"import", "-"}), std::chrono::seconds(10), {},
                                    "REGEDIT4\n\n" + lines);
    ASSERT_EQ(r.code, 0) << r.err;
  }
  // A profile stored by this program under a fresh number.
  static std::uint32_t StoreNew(const std::u16string& name) {
    std::uint32_t h = 0;
    EXPECT_EQ(RZProfileIns(&h), RZ_SUCCESS);
    set_name(name);
    EXPECT_EQ(RZCurrentProfileSet(), RZ_SUCCESS);
    return h;
  }
  // Number -> name, by this program's handle walk.
  static std::map<std::uint32_t, std::u16string> Walk() {
    std::map<std::uint32_t, std::u16string> out;
    std::uint32_t h = 0;
    for (RZRESULT rc = RZFirstProfileHandleGet(&h); rc == RZ_SUCCESS;
         rc = RZNextProfileHandleGet(h, &h)) {
      out[h] = config_name(h);
      if (h == 14) break;
    }
    return out;
  }
  static std::int32_t Channel() {
    std::int32_t channel = 0;
    EXPECT_EQ(RZCurrentProfileChannelGet(&channel), RZ_SUCCESS);
    return channel;
  }
};

// The library's own sequences that store without any other writer.
TEST_F(ProfileOtherWriters, ASaveWithNoOtherWriterIsStored) {
  struct Case {
    const char* what;
    bool stored_profile_first;  // "Lab" stored as profile 2 and made current before
  };
  const Case cases[] = {{"fresh store", false}, {"store with a current profile", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rz::testing::TempDeviceRoot fresh;
    std::uint32_t n = 1;
    if (c.stored_profile_first) {
      ASSERT_EQ(RZInitializeProfiles(), RZ_SUCCESS);
      n = StoreNew(u"Lab");
    }
    ASSERT_EQ(RZInitializeProfiles(), RZ_SUCCESS);
    IdentityBuffer id{{IdentityBufferType, sizeof(IdentityBuffer)}, 0, 0, 0, 0};
    ASSERT_EQ(RZREGIdentityGet(&id), RZ_SUCCESS);  // initialises once more
    set_name(u"Home");
    EXPECT_EQ(RZCurrentProfileSet(), RZ_SUCCESS) << last_check();
    const std::u16string value = profile_key(int(n)).substr(std::u16string(kBaseKey).size() + 1);
    EXPECT_EQ(RegistryProbe::text(kBaseKey, value), u"Home");
    EXPECT_EQ(RegistryProbe::text(profile_key(int(n)), u"ConfigName"), u"Home");
  }
}

TEST_F(ProfileOtherWriters, TheLastWriterOfAProfileWinsWholeAndOtherProfilesStay) {
  ASSERT_EQ(RZInitializeProfiles(), RZ_SUCCESS);
  ASSERT_EQ(StoreNew(u"Mine"), 2u);
  ASSERT_EQ(RZCurrentProfileGet(2), RZ_SUCCESS);
  ASSERT_EQ(RZCurrentProfileChannelSet(5), RZ_SUCCESS);
  // Meanwhile the other program adds profile 3 and changes our profile.
  Other({"profile", "add", "Theirs"});
  Other({"profile", "set", "2", "channel", "7"});
  Other({"profile", "set", "2", "own-ssid", "theirs-net"});
  ASSERT_EQ(RZCurrentProfileDesiredSSIDSet(u"Office", 6), RZ_SUCCESS);
  ASSERT_EQ(RZCurrentProfileSet(), RZ_SUCCESS);

  // Profile 2 is this program's record, every setting of it.
  EXPECT_EQ(RegistryProbe::number(profile_key(2), u"OwnChannel"), 5u);
  EXPECT_EQ(RegistryProbe::text(profile_key(2), u"OwnSSID"), u"");
  EXPECT_EQ(RegistryProbe::text(profile_key(2), u"DesiredSSID"), u"Office");
  EXPECT_EQ(RegistryProbe::text(kBaseKey, u"Config02"), u"Mine");
  // The other program's profile stays, in the list too.
  EXPECT_EQ(RegistryProbe::text(kBaseKey, u"Config03"), u"Theirs");
  EXPECT_EQ(RegistryProbe::text(profile_key(3), u"ConfigName"), u"Theirs");
  EXPECT_EQ(config_name(3), u"Theirs");
  EXPECT_EQ(Channel(), 5);
}

TEST_F(ProfileOtherWriters, AnInsertedProfileWhoseNumberWasTakenMovesToTheLowestFree) {
  ASSERT_EQ(RZInitializeProfiles(), RZ_SUCCESS);
  std::uint32_t h = 0;
  ASSERT_EQ(RZProfileIns(&h), RZ_SUCCESS);
  ASSERT_EQ(h, 2u);
  Other({"profile", "add", "Theirs"});  // takes 2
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

// A name this program gave an inserted profile is in memory only; a write of
// the list meanwhile (here a delete) keeps the other program's profile that
// took the number, and the insert still moves when it is stored.
TEST_F(ProfileOtherWriters, ANameNotStoredYetNeverReplacesAnotherProgramsProfile) {
  ASSERT_EQ(RZInitializeProfiles(), RZ_SUCCESS);
  ASSERT_EQ(StoreNew(u"Lab"), 2u);
  std::uint32_t h = 0;
  ASSERT_EQ(RZProfileIns(&h), RZ_SUCCESS);
  ASSERT_EQ(h, 3u);
  set_name(u"Mine");
  Other({"profile", "add", "Theirs"});  // takes 3
  ASSERT_EQ(RZProfileDel(2), RZ_SUCCESS);
  EXPECT_EQ(RegistryProbe::text(kBaseKey, u"Config03"), u"Theirs");
  EXPECT_EQ(RegistryProbe::type_of(kBaseKey, u"Config02"), std::nullopt);

  ASSERT_EQ(RZCurrentProfileSet(), RZ_SUCCESS);
  std::uint32_t now = 0;
  ASSERT_EQ(RZCurrentProfileNumberGet(&now), RZ_SUCCESS);
  EXPECT_EQ(now, 2u);
  EXPECT_EQ(RegistryProbe::text(kBaseKey, u"Config02"), u"Mine");
  EXPECT_EQ(RegistryProbe::text(profile_key(2), u"ConfigName"), u"Mine");
  EXPECT_EQ(RegistryProbe::text(kBaseKey, u"Config03"), u"Theirs");
  EXPECT_EQ(RegistryProbe::text(profile_key(3), u"ConfigName"), u"Theirs");
}

TEST_F(ProfileOtherWriters, AnExplicitSaveOfAProfileAnotherProgramDeletedStoresItAgain) {
  ASSERT_EQ(RZInitializeProfiles(), RZ_SUCCESS);
  ASSERT_EQ(StoreNew(u"Kept"), 2u);
  ASSERT_EQ(RZCurrentProfileGet(2), RZ_SUCCESS);
  Other({"profile", "delete", "2"});
  ASSERT_FALSE(RegistryProbe::has_key(profile_key(2)));
  ASSERT_EQ(RZCurrentProfileChannelSet(3), RZ_SUCCESS);

  EXPECT_EQ(RZCurrentProfileSet(), RZ_SUCCESS) << last_check();
  EXPECT_EQ(RegistryProbe::text(kBaseKey, u"Config02"), u"Kept");
  EXPECT_EQ(RegistryProbe::text(profile_key(2), u"ConfigName"), u"Kept");
  EXPECT_EQ(RegistryProbe::number(profile_key(2), u"OwnChannel"), 3u);
}

// The editor's list was read before the other program's delete, the profile
// loaded after it: the load finds no key, yet the save must name the profile
// alike in the list and in its key.
TEST_F(ProfileOtherWriters, ASaveOfAProfileLoadedAfterItsDeleteNamesItAlikeInBothPlaces) {
  ASSERT_EQ(RZInitializeProfiles(), RZ_SUCCESS);
  ASSERT_EQ(StoreNew(u"Listed"), 2u);
  ASSERT_EQ(RZInitializeProfiles(), RZ_SUCCESS);
  Other({"profile", "delete", "2"});
  ASSERT_EQ(RZCurrentProfileGet(2), RZ_SUCCESS);
  ASSERT_EQ(RZCurrentProfileChannelSet(4), RZ_SUCCESS);

  EXPECT_EQ(RZCurrentProfileSet(), RZ_SUCCESS) << last_check();
  EXPECT_EQ(RegistryProbe::text(kBaseKey, u"Config02"), u"Listed");
  EXPECT_EQ(RegistryProbe::text(profile_key(2), u"ConfigName"), u"Listed");
  EXPECT_EQ(RegistryProbe::number(profile_key(2), u"OwnChannel"), 4u);
}

TEST_F(ProfileOtherWriters, AStoreThatFindsNoFreeNumberIsRefusedAndWritesNothing) {
  ASSERT_EQ(RZInitializeProfiles(), RZ_SUCCESS);
  std::uint32_t h = 0;
  ASSERT_EQ(RZProfileIns(&h), RZ_SUCCESS);
  ASSERT_EQ(h, 2u);
  std::string fill;  // profiles 2 to 14, in the list and in their own keys
  for (int n = 2; n <= 14; ++n) {
    const std::string num = (n < 10 ? "0" : "") + std::to_string(n);
    fill += "[HKEY_LOCAL_MACHINE\\Software\\Wireless LAN\\Driver]\n\"Config" + num + "\"=\"T" +
            std::to_string(n) + "\"\n\n[HKEY_LOCAL_MACHINE\\Software\\Wireless LAN\\Driver\\Config" +
            num + "]\n\"ConfigName\"=\"T" + std::to_string(n) + "\"\n\n";
  }
  OtherImport(fill);
  set_name(u"Mine");
  EXPECT_EQ(RZCurrentProfileSet(), RZ_DATA_NOT_WRITEABLE);
  EXPECT_EQ(last_check(), "another program took the last free profile number");
  for (int n = 2; n <= 14; ++n) {
    EXPECT_EQ(RegistryProbe::text(profile_key(n), u"ConfigName"),
              u"T" + rz::text::widen(std::to_string(n)));
  }
}

TEST_F(ProfileOtherWriters, ReinitialisationShowsTheStoreAsItIsNow) {
  ASSERT_EQ(RZInitializeProfiles(), RZ_SUCCESS);
  ASSERT_EQ(StoreNew(u"Lab"), 2u);
  ASSERT_EQ(StoreNew(u"Home"), 3u);
  ASSERT_EQ(RZInitializeProfiles(), RZ_SUCCESS);
  ASSERT_EQ(Walk().size(), 3u);

  Other({"profile", "delete", "2"});
  Other({"profile", "rename", "3", "House"});
  ASSERT_EQ(RZInitializeProfiles(), RZ_SUCCESS);
  const std::map<std::uint32_t, std::u16string> expected = {{1, u"Default"}, {3, u"House"}};
  EXPECT_EQ(Walk(), expected);
  EXPECT_EQ(config_name(2), u"");

  // A store of this program does not bring the deleted profile back.
  ASSERT_EQ(RZCurrentProfileGet(3), RZ_SUCCESS);
  ASSERT_EQ(RZCurrentProfileChannelSet(9), RZ_SUCCESS);
  ASSERT_EQ(RZCurrentProfileSet(), RZ_SUCCESS);
  EXPECT_EQ(RegistryProbe::type_of(kBaseKey, u"Config02"), std::nullopt);
  EXPECT_FALSE(RegistryProbe::has_key(profile_key(2)));
  EXPECT_EQ(RegistryProbe::text(kBaseKey, u"Config03"), u"House");
}

}  // namespace
}  // namespace rz::profiles::testing
