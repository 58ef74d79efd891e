// The store and list functions against a real registry file.

#include <sys/stat.h>

#include <algorithm>

#include "wire/keycodec/key_codec.h"
#include "api/profiles/tests/profile_api_fixture.h"

namespace rz::profiles::testing {
namespace {

// Preset in output arguments, so that a zero written by the call can be told from an output left
// alone.
constexpr std::uint32_t kSentinel = 0xdeadbeef;

class ProfileStore : public ProfileApiTest {};

TEST_F(ProfileStore, FreshRegistryGetsProfileOneInMemory) {
  ASSERT_EQ(RZInitializeProfiles(), RZ_SUCCESS);
  EXPECT_EQ(RegistryProbe::number(kDriverKey, u"ConfigType"), 1u);
  EXPECT_EQ(RegistryProbe::number(kBaseKey, u"Cur_conf"), 1u);
  EXPECT_EQ(RegistryProbe::type_of(kBaseKey, u"Config01"), std::nullopt);
  // Initialising an empty registry also writes DriverEnable as 1 into the driver key.
  EXPECT_EQ(RegistryProbe::number(kDriverKey, u"DriverEnable"), 1u);

  std::uint32_t handle = kSentinel;
  // The walk runs over the list in memory, so it finds profile 1 although Config01 is not in the
  // registry.
  EXPECT_EQ(RZFirstProfileHandleGet(&handle), RZ_SUCCESS);
  EXPECT_EQ(handle, 1u);
  EXPECT_EQ(config_name(1), u"Default");
  std::uint32_t current = kSentinel;
  EXPECT_EQ(RZCurrentProfileNumberGet(&current), RZ_SUCCESS);
  EXPECT_EQ(current, 1u);
  // The record holds defaults until a profile is loaded.
  EXPECT_EQ(profile_name(), u"");
}

TEST_F(ProfileStore, UnknownOsIsRefused) {
  os_.set_device_os(false);
  EXPECT_EQ(RZInitializeProfiles(), RZ_DATA_NOT_AVAILABLE);
  EXPECT_EQ(last_check(), "GetOSType (NULL) == OS_UNKNOWN");
  // The OS check comes before the first registry write, so a refused initialisation leaves no
  // values in the driver key.
  EXPECT_TRUE(RegistryProbe::value_names(kDriverKey).empty());

  IdentityBuffer id{
      {IdentityBufferType, sizeof(IdentityBuffer)}, 7, kSentinel, kSentinel, kSentinel};
  // The identity call initialises the profiles itself first. Its failure is reported as its own
  // failed check, and the caller's buffer keeps its old Variant.
  EXPECT_EQ(RZREGIdentityGet(&id), RZ_DATA_NOT_AVAILABLE);
  EXPECT_EQ(last_check(), "RZInitializeProfiles () != RZ_SUCCESS");
  EXPECT_EQ(id.Variant, kSentinel);
}

TEST_F(ProfileStore, InitialisationTracesTheRegistryPath) {
  // Tracing has to be on before the initialisation, since that is the call that emits the path
  // line.
  enable_trace();
  ASSERT_EQ(RZInitializeProfiles(), RZ_SUCCESS);
  const std::string text = trace_text();
  EXPECT_NE(text.find("Registry path <Comm\\RZZEB521\\Parms>"), std::string::npos) << text;
}

// Only 3 and 14 have names. The first handle is the lowest named number, and the next one is the
// lowest named number above the handle passed in, so 3 leads straight to 14.
TEST_F(ProfileStore, HandleWalk) {
  RegistryProbe::set_text(kBaseKey, u"Config03", u"Office");
  RegistryProbe::set_text(kBaseKey, u"Config14", u"Last");
  ASSERT_EQ(RZInitializeProfiles(), RZ_SUCCESS);
  std::uint32_t h = kSentinel;
  ASSERT_EQ(RZFirstProfileHandleGet(&h), RZ_SUCCESS);
  EXPECT_EQ(h, 3u);
  ASSERT_EQ(RZNextProfileHandleGet(3, &h), RZ_SUCCESS);
  EXPECT_EQ(h, 14u);
  h = kSentinel;
  EXPECT_EQ(RZNextProfileHandleGet(14, &h), RZ_DATA_NOT_AVAILABLE);
  // At the end of the walk the output is set to 0 and does not keep the last handle.
  EXPECT_EQ(h, 0u);
  // The end of the walk is not recorded as a failed check, although the return code is not
  // RZ_SUCCESS.
  EXPECT_EQ(last_check(), "NORMAL RETURN");
  // A missing "ConfigType" with profiles present leaves the current number 0.
  std::uint32_t current = kSentinel;
  RZCurrentProfileNumberGet(&current);
  EXPECT_EQ(current, 0u);
}

TEST_F(ProfileStore, InsertedProfileIsInvisibleUntilNamed) {
  for (int n = 1; n <= 4; ++n)
    RegistryProbe::set_text(kBaseKey, u"Config0" + rz::text::widen(std::to_string(n)), u"P");
  RegistryProbe::set_number(kDriverKey, u"ConfigType", 2);
  ASSERT_EQ(RZInitializeProfiles(), RZ_SUCCESS);
  // Taken after the initialisation, which may add values of its own, so that the comparison below
  // sees just what the insert does. It compares value names, not their data.
  const auto before = RegistryProbe::value_names(kBaseKey);

  std::uint32_t h = kSentinel;
  ASSERT_EQ(RZProfileIns(&h), RZ_SUCCESS);
  // Names 1 to 4 are taken, so the insert hands out 5, the lowest free number, and makes it
  // current in memory.
  EXPECT_EQ(h, 5u);
  std::uint32_t current = 0;
  RZCurrentProfileNumberGet(&current);
  EXPECT_EQ(current, 5u);
  EXPECT_EQ(RegistryProbe::value_names(kBaseKey), before) << "insert wrote the registry";
  EXPECT_FALSE(RegistryProbe::has_key(profile_key(5)));

  std::uint32_t next = kSentinel;
  // Slot 5 is reserved but has no name yet, and the walk passes over unnamed slots.
  EXPECT_EQ(RZNextProfileHandleGet(4, &next), RZ_DATA_NOT_AVAILABLE);
  // Naming the record is enough for the walk to find profile 5; no store is needed in between.
  set_name(u"Garage");
  ASSERT_EQ(RZNextProfileHandleGet(4, &next), RZ_SUCCESS);
  EXPECT_EQ(next, 5u);
}

TEST_F(ProfileStore, NoFreeNumberForAFifteenthProfile) {
  for (int n = 1; n <= 14; ++n) {
    // Value names carry two digits, so 9 becomes Config09 and 10 becomes Config10.
    const std::u16string num = rz::text::widen((n < 10 ? "0" : "") + std::to_string(n));
    RegistryProbe::set_text(kBaseKey, u"Config" + num, u"P" + num);
  }
  ASSERT_EQ(RZInitializeProfiles(), RZ_SUCCESS);
  std::uint32_t h = kSentinel;
  // Numbers run from 1 to 14. With all of them named the insert fails, sets the handle to 0 and,
  // like the end of a walk, leaves the last check at its normal text.
  EXPECT_EQ(RZProfileIns(&h), RZ_DATA_NOT_WRITEABLE);
  EXPECT_EQ(h, 0u);
  EXPECT_EQ(last_check(), "NORMAL RETURN");
}

TEST_F(ProfileStore, CreateStoreAndLoadAgain) {
  ASSERT_EQ(RZInitializeProfiles(), RZ_SUCCESS);
  std::uint32_t h = 0;
  ASSERT_EQ(RZProfileIns(&h), RZ_SUCCESS);
  ASSERT_EQ(h, 2u);  // 1 is "Default", in memory
  set_name(u"Office");
  const std::u16string ssid = u"CorpNet";
  // The length counts characters without the terminator: "CorpNet" has 7.
  ASSERT_EQ(RZCurrentProfileDesiredSSIDSet(ssid.c_str(), 7), RZ_SUCCESS);
  ASSERT_EQ(RZCurrentProfileChannelSet(6), RZ_SUCCESS);
  ASSERT_EQ(RZCurrentProfilePMEnabledSet(2), RZ_SUCCESS);
  ASSERT_EQ(RZCurrentProfileSet(), RZ_SUCCESS);

  // Storing profile 2 writes the list of names as well, so "Default", until now in memory only, is
  // stored along with "Office".
  EXPECT_EQ(RegistryProbe::text(kBaseKey, u"Config01"), u"Default");
  EXPECT_EQ(RegistryProbe::text(kBaseKey, u"Config02"), u"Office");
  EXPECT_EQ(RegistryProbe::number(kDriverKey, u"ConfigType"), 2u);
  EXPECT_EQ(RegistryProbe::number(kBaseKey, u"Cur_conf"), 2u);
  // The name is kept twice, as Config02 in the list and as ConfigName in the profile's own key,
  // and both must agree.
  EXPECT_EQ(RegistryProbe::text(profile_key(2), u"ConfigName"), u"Office");
  EXPECT_EQ(RegistryProbe::text(profile_key(2), u"DesiredSSID"), u"CorpNet");
  EXPECT_EQ(RegistryProbe::number(profile_key(2), u"OwnChannel"), 6u);
  // The setter and the store pass 2 through unchanged; the range rule is applied on load, which is
  // why the same value reads 0 further down.
  EXPECT_EQ(RegistryProbe::number(profile_key(2), u"PMEnabled"), 2u);
  // The key text is stored although this test sets no key.
  EXPECT_EQ(RegistryProbe::text(profile_key(2), u"Encryption")->size(), 102u);
  // A driver-scope field is stored only by an activation.
  EXPECT_EQ(RegistryProbe::type_of(profile_key(2), u"DriverEnable"), std::nullopt);

  // A new session finds it; power management 2 loads back as 0.
  ASSERT_EQ(RZInitializeProfiles(), RZ_SUCCESS);
  ASSERT_EQ(RZCurrentProfileGet(2), RZ_SUCCESS);
  EXPECT_EQ(profile_name(), u"Office");
  std::int32_t v = -1;
  RZCurrentProfileChannelGet(&v);
  EXPECT_EQ(v, 6);
  RZCurrentProfilePMEnabledGet(&v);
  EXPECT_EQ(v, 0);
}

TEST_F(ProfileStore, LoadingAnUnnamedHandleKeepsTheCurrentNumber) {
  RegistryProbe::set_text(kBaseKey, u"Config01", u"Home");
  RegistryProbe::set_number(kDriverKey, u"ConfigType", 1);
  RegistryProbe::set_text(profile_key(1), u"DesiredSSID", u"HomeNet");
  ASSERT_EQ(RZInitializeProfiles(), RZ_SUCCESS);
  // Handle 9 has no name. The call still succeeds, but it loads the profile that is already
  // current, so the record receives the settings of profile 1.
  ASSERT_EQ(RZCurrentProfileGet(9), RZ_SUCCESS);
  std::uint32_t current = 0;
  RZCurrentProfileNumberGet(&current);
  EXPECT_EQ(current, 1u);
  RZCHAR text[256];
  // In: room in the buffer. Out: length of the text, which the comparison below uses instead of
  // looking for a terminator.
  std::uint32_t size = 256;
  ASSERT_EQ(RZCurrentProfileDesiredSSIDGet(text, &size), RZ_SUCCESS);
  EXPECT_EQ(std::u16string(text, size), u"HomeNet");
}

TEST_F(ProfileStore, UndecodableStoredTextIsReported) {
  RegistryProbe::set_text(kBaseKey, u"Config01", u"Home");
  RegistryProbe::set_number(kDriverKey, u"ConfigType", 1);
  // One character is not a valid stored key, so decoding fails after the settings have been read,
  // and the load as a whole reports failure with the decode step as the last check.
  RegistryProbe::set_text(profile_key(1), u"Encryption", u"M");
  ASSERT_EQ(RZInitializeProfiles(), RZ_SUCCESS);
  EXPECT_EQ(RZCurrentProfileGet(1), RZ_DATA_NOT_AVAILABLE);
  EXPECT_EQ(
      last_check(),
      "0 == WEPDecode ( CRYPT_CODE, &recRezonInfo.recEncryption, recRezonInfo.szEncryption )");
}

TEST_F(ProfileStore, DeletingTheCurrentProfile) {
  RegistryProbe::set_text(kBaseKey, u"Config01", u"Home");
  RegistryProbe::set_text(kBaseKey, u"Config03", u"Lab");
  RegistryProbe::set_text(profile_key(3), u"ConfigName", u"Lab");
  RegistryProbe::set_text(profile_key(3), u"Encryption", rz::keycodec::default_stored_key_text());
  RegistryProbe::set_number(kDriverKey, u"ConfigType", 3);
  ASSERT_EQ(RZInitializeProfiles(), RZ_SUCCESS);
  // Loads profile 3 into the record first, so that the delete has a current record whose name it
  // must replace.
  ASSERT_EQ(RZCurrentProfileGet(3), RZ_SUCCESS);

  ASSERT_EQ(RZProfileDel(3), RZ_SUCCESS);
  EXPECT_FALSE(RegistryProbe::has_key(profile_key(3)));
  EXPECT_EQ(RegistryProbe::type_of(kBaseKey, u"Config03"), std::nullopt);
  // The deleted number stays current, both in the registry and in memory.
  EXPECT_EQ(RegistryProbe::number(kDriverKey, u"ConfigType"), 3u);
  std::uint32_t current = 0;
  RZCurrentProfileNumberGet(&current);
  EXPECT_EQ(current, 3u);
  EXPECT_EQ(profile_name(), u"CONFIG DELETED");

  // The name lookup mirrors the record's name back into the slot, so the
  // next list store writes it again.
  EXPECT_EQ(config_name(3), u"CONFIG DELETED");
  ASSERT_EQ(RZCurrentProfileSet(), RZ_SUCCESS);
  EXPECT_EQ(RegistryProbe::text(kBaseKey, u"Config03"), u"CONFIG DELETED");
}

TEST_F(ProfileStore, DeletingAProfileThatDoesNotExist) {
  ASSERT_EQ(RZInitializeProfiles(), RZ_SUCCESS);
  // Deleting an unused number is a success, not an error.
  EXPECT_EQ(RZProfileDel(7), RZ_SUCCESS);
  EXPECT_FALSE(RegistryProbe::has_key(profile_key(7)));
  // The delete also stores the list, which is how "Default" gets from memory into the registry
  // here.
  EXPECT_EQ(RegistryProbe::text(kBaseKey, u"Config01"), u"Default");
}

TEST_F(ProfileStore, ActiveConfigurationComesFromTheDriverKey) {
  RegistryProbe::set_number(kDriverKey, u"OwnChannel", 4);
  RegistryProbe::set_text(kDriverKey, u"DesiredSSID", u"Active");
  ASSERT_EQ(RZInitializeProfiles(), RZ_SUCCESS);
  // Sets a five-character key in memory before the load, so that its length can show afterwards
  // whether the load replaced it.
  ASSERT_EQ(RZCurrentProfileEncryptionKeySet(0, RZ_KEYASC, "abcde", 5), RZ_SUCCESS);
  std::uint32_t h = kSentinel;
  ASSERT_EQ(RZActiveProfileGet(&h), RZ_SUCCESS);
  // The active configuration has handle 15, one above the highest profile number, because its
  // settings come from the driver key and not from a profile key.
  EXPECT_EQ(h, 15u);
  std::int32_t channel = -1;
  RZCurrentProfileChannelGet(&channel);
  EXPECT_EQ(channel, 4);
  // The stored text is not decoded: the key record keeps its key.
  std::uint32_t form = kSentinel;
  char key[32];
  // In: size of the buffer. Out: length of the key.
  std::uint32_t len = sizeof key;
  ASSERT_EQ(RZCurrentProfileEncryptionKeyGet(0, &form, key, &len), RZ_SUCCESS);
  EXPECT_EQ(len, 5u);
}

TEST_F(ProfileStore, RegistryIdentity) {
  RegistryProbe::set_number(kDriverKey, u"DriverVariant", 1);
  RegistryProbe::set_number(kDriverKey, u"DriverMajor", 7);
  RegistryProbe::set_number(kDriverKey, u"DriverMinor", 62);
  IdentityBuffer id{{IdentityBufferType, sizeof(IdentityBuffer)}, kSentinel, 0, 0, 0};
  ASSERT_EQ(RZREGIdentityGet(&id), RZ_SUCCESS);
  // The identity call fills Variant, Major and Minor from the driver key and leaves the caller's
  // ComponentId as it was.
  EXPECT_EQ(id.ComponentId, kSentinel);
  EXPECT_EQ(id.Variant, 1u);
  EXPECT_EQ(id.Major, 7u);
  EXPECT_EQ(id.Minor, 62u);
}

TEST_F(ProfileStore, RegistryFileIsPrivate) {
  ASSERT_EQ(RZInitializeProfiles(), RZ_SUCCESS);
  // Includes a store, so the mode is checked on a file that profile data has been written to.
  ASSERT_EQ(RZCurrentProfileSet(), RZ_SUCCESS);
  struct stat st {};
  ASSERT_EQ(::stat((root_ / "registry.db").c_str(), &st), 0);
  // The mask drops the file type bits. What remains must be read and write for the owner and
  // nothing for group or others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace rz::profiles::testing
