/*
 * Checks how settings travel between the registry and a recRezonInfo record: ranges and defaults
 * on load, the rows written on store, and the separate loads for defaults and identity. The two
 * table readers, the API library and the station monitor, are run against the same keys because
 * their rows differ. Loads mostly start from a record filled with a marker pattern, which
 * separates a field that was set from one that was left alone. The scope argument decides whether
 * the driver key or the key of profile 3 is used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/text/wide_string.h"
#include "wire/keycodec/key_codec.h"
#include "api/profiles/registry_layout.h"
#include "api/profiles/setting_table.h"
#include "api/profiles/settings_io.h"
#include "api/profiles/tests/os_type_fixture.h"
#include "api/profiles/tests/registry_probe.h"
#include "tests/support/temp_device_root.h"

namespace rz::profiles {
namespace {

using testing::RegistryProbe;

constexpr char16_t kDriverKey[] = u"Comm\\RZZEB521\\Parms";
// Must name the key that kProfileBaseKey and profile number 3 lead to, because the tests write
// here directly and then load by number.
constexpr char16_t kProfile3[] = u"Software\\Wireless LAN\\Driver\\Config03";
// Every byte of a sentinel record is 0xEF: a number field nobody wrote reads
// kSentinel, a text field 0xEFEF units.
constexpr std::uint32_t kSentinel = 0xEFEFEFEF;

// Filling the bytes with memset requires the record to stay trivially copyable, with no strings or
// other owning members.
recRezonInfo sentinel_record() {
  recRezonInfo rec;
  std::memset(&rec, 0xEF, sizeof rec);
  return rec;
}

std::u16string str(const char16_t* s) { return s; }

// A new device root for each test, plus control over the reported OS type, which decides how
// numbers are stored.
class ProfileSettings : public ::testing::Test {
 protected:
  rz::testing::TempDeviceRoot root_;
  testing::OsTypeFixture os_;
};

// One stored value and the field it should end up in. The pointer to member lets a single loop
// check different fields; as_text stores the number as decimal text instead of a kDword.
struct LoadCase {
  SettingTableReader who;
  const char16_t* key;  // kDriverKey or kProfile3
  const char16_t* name;
  bool as_text;
  std::uint32_t stored;
  std::uint32_t recRezonInfo::*field;
  std::uint32_t expected;
};

constexpr SettingTableReader A = SettingTableReader::kApiLibrary;
constexpr SettingTableReader M = SettingTableReader::kStationMonitor;

// An out-of-range value is replaced by the default, not moved to the nearest limit: channel 15
// loads as 10, while 14 is kept. The readers differ for RTSThreshold: a stored 500 gives 2347 for
// the API library but 500 for the monitor, which in turn rejects 0 and 3000. Zero is valid for
// OwnChannel but not for PortType, so it cannot be treated as "missing" in general.
constexpr LoadCase kLoadCases[] = {
    {A, kProfile3, u"RTSThreshold", false, 500, &recRezonInfo::dwRTSThreshold, 2347},
    {M, kProfile3, u"RTSThreshold", false, 500, &recRezonInfo::dwRTSThreshold, 500},
    {A, kProfile3, u"RTSThreshold", false, 0, &recRezonInfo::dwRTSThreshold, 2347},
    {M, kProfile3, u"RTSThreshold", false, 0, &recRezonInfo::dwRTSThreshold, 2347},
    {A, kProfile3, u"RTSThreshold", false, 3000, &recRezonInfo::dwRTSThreshold, 2347},
    {M, kProfile3, u"RTSThreshold", false, 3000, &recRezonInfo::dwRTSThreshold, 2347},
    {M, kProfile3, u"RTSThreshold", false, 1, &recRezonInfo::dwRTSThreshold, 1},
    {A, kProfile3, u"OwnChannel", false, 0, &recRezonInfo::dwOwnChannel, 0},
    {A, kProfile3, u"OwnChannel", false, 15, &recRezonInfo::dwOwnChannel, 10},
    {A, kProfile3, u"OwnChannel", false, 14, &recRezonInfo::dwOwnChannel, 14},
    {A, kDriverKey, u"IoBaseAddress", false, 0x50, &recRezonInfo::dwIoBaseAddress, 0x400},
    {A, kDriverKey, u"IoBaseAddress", false, 0x300, &recRezonInfo::dwIoBaseAddress, 0x300},
    {A, kDriverKey, u"InterruptNumber", false, 16, &recRezonInfo::dwInterruptNumber, 10},
    {A, kProfile3, u"PortType", true, 2, &recRezonInfo::dwPortType, 2},
    {A, kProfile3, u"PortType", false, 0, &recRezonInfo::dwPortType, 1},
    {A, kProfile3, u"SystemScale", false, 4, &recRezonInfo::dwSystemScale, 1},
    {A, kProfile3, u"PMEnabled", false, 2, &recRezonInfo::dwPMEnabled, 0},
    {A, kProfile3, u"APMode", false, 5, &recRezonInfo::dwAPMode, 5},
    {A, kProfile3, u"NetworkType", false, 9, &recRezonInfo::dwNetworkType, 9},
    {A, kProfile3, u"NetworkType", false, 10, &recRezonInfo::dwNetworkType, 0},
};

TEST_F(ProfileSettings, LoadAppliesRangesAndDefaults) {
  for (const auto& c : kLoadCases) {
    SCOPED_TRACE(std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name)) + " " +
                 std::to_string(c.stored) + (c.who == A ? " api" : " monitor"));
    if (c.as_text) {
      RegistryProbe::set_text(c.key, c.name, rz::text::widen(std::to_string(c.stored)));
    } else {
      RegistryProbe::set_number(c.key, c.name, c.stored);
    }
    // Starts from the marker pattern, so an expected 0 proves that the load wrote the field.
    recRezonInfo rec = sentinel_record();
    // Compares the text of the key, not the pointer. Driver rows are read only under the driver
    // scope, so the scope has to match the key the case wrote to.
    const std::uint32_t scope = str(c.key) == kDriverKey ? SCOPE_DRIVER : SCOPE_PROFILE;
    // The cases share one registry. Values from earlier cases remain, but each case has just
    // overwritten the one it checks.
    SettingsLoad(c.who, scope, kDriverKey, kProfileBaseKey, 3, rec);
    EXPECT_EQ(rec.*c.field, c.expected);
  }
}

TEST_F(ProfileSettings, EmptyProfileLoadsDefaults) {
  for (SettingTableReader who : {A, M}) {
    SCOPED_TRACE(who == A ? "api" : "monitor");
    recRezonInfo rec = sentinel_record();
    SettingsLoad(who, SCOPE_PROFILE, kDriverKey, kProfileBaseKey, 3, rec);
    EXPECT_EQ(rec.dwSystemScale, 1u);
    EXPECT_EQ(rec.dwRTSThreshold, 2347u);
    EXPECT_EQ(rec.dwOwnChannel, 10u);
    EXPECT_EQ(rec.dwPortType, 1u);
    // A missing key text is replaced by a valid default text, not by an empty string.
    EXPECT_EQ(str(rec.szEncryption), str(rz::keycodec::default_stored_key_text()));
    // The two readers have different defaults for a missing name.
    EXPECT_EQ(str(rec.szConfigName), who == A ? u"" : u"Default");
    EXPECT_EQ(str(rec.szDesiredSSID), u"");
    // Driver-scope and never-read fields are not touched by a profile load.
    EXPECT_EQ(rec.dwIoBaseAddress, kSentinel);
    EXPECT_EQ(rec.dwDriverEnable, kSentinel);
    EXPECT_EQ(rec.szOwnName[0], 0xEFEF);
    // Only the API library has a network address row.
    if (who == A) {
      EXPECT_EQ(rec.szNetworkAddress[0], 0);
    } else {
      EXPECT_EQ(rec.szNetworkAddress[0], 0xEFEF);
    }
  }
}

TEST_F(ProfileSettings, StoredTextsLoadBack) {
  RegistryProbe::set_text(kProfile3, u"DesiredSSID", u"Office");
  RegistryProbe::set_text(kProfile3, u"ConfigName", u"Work");
  RegistryProbe::set_text(kProfile3, u"Encryption", u"MMMM");
  recRezonInfo rec = sentinel_record();
  // The key text is copied as stored. Decoding is not part of this load, so the text comes back
  // unchanged.
  SettingsLoad(M, SCOPE_PROFILE, kDriverKey, kProfileBaseKey, 3, rec);
  EXPECT_EQ(str(rec.szDesiredSSID), u"Office");
  EXPECT_EQ(str(rec.szConfigName), u"Work");
  EXPECT_EQ(str(rec.szEncryption), u"MMMM");
}

TEST_F(ProfileSettings, ActiveScopeReadsEverythingFromTheDriverKey) {
  RegistryProbe::set_number(kDriverKey, u"OwnChannel", 3);
  RegistryProbe::set_number(kDriverKey, u"DriverEnable", 0);
  // A decoy: under the active scope the channel must come from the driver key (3), although
  // profile 3 has its own (7).
  RegistryProbe::set_number(kProfile3, u"OwnChannel", 7);
  recRezonInfo rec = sentinel_record();
  SettingsLoad(A, SCOPE_ACTIVE, kDriverKey, kProfileBaseKey, 3, rec);
  EXPECT_EQ(rec.dwOwnChannel, 3u);
  // A stored 0 is kept and not taken for a missing value; the default would be 1.
  EXPECT_EQ(rec.dwDriverEnable, 0u);
  EXPECT_EQ(rec.dwIoBaseAddress, 0x400u);
}

// Starts from the API defaults and then sets fields to values that differ from them, such as
// channel 6 instead of 10, so a store that wrote defaults would be noticed. Tests that need the
// network address stored set dwSoftexPcmcia back to 0.
recRezonInfo filled_record() {
  recRezonInfo rec{};
  ProfileDefaults(A, rec);
  rz::text::wcopy(rec.szConfigName, kTextUnits, u"Work");
  rz::text::wcopy(rec.szDesiredSSID, kTextUnits, u"Office");
  rz::text::wcopy(rec.szNetworkAddress, kTextUnits, u"02-00-00-00-00-01");
  rz::text::wcopy(rec.szOwnName, kTextUnits, u"Pocket");
  rec.dwOwnChannel = 6;
  rec.dwPortType = 3;
  rec.dwSoftexPcmcia = 1;
  rec.dwConfigured = 1;
  return rec;
}

TEST_F(ProfileSettings, ActiveStoreWithSoftexLeavesOutNetworkAddressAndReadOnlyRows) {
  os_.set_device_os(true);
  SettingsStore(A, SCOPE_ACTIVE, kDriverKey, kProfileBaseKey, 3, filled_record());
  auto names = RegistryProbe::value_names(kDriverKey);
  std::sort(names.begin(), names.end());
  std::vector<std::u16string> expected;
  // The expected names come from the table itself, so a new row is expected here automatically. A
  // new row that is not written by this store must be added to the exceptions below.
  for (const SettingRow& row : setting_rows()) {
    const std::u16string n = row.value_name;
    if (n == u"NetworkAddress" || n == u"IoBaseAddress" || n == u"InterruptNumber" ||
        n == u"SoftexPcmcia")
      continue;
    expected.push_back(n);
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);
  // An active store goes to the driver key alone and does not even create the profile key.
  EXPECT_FALSE(RegistryProbe::has_key(kProfile3));
  EXPECT_EQ(RegistryProbe::number(kDriverKey, u"OwnChannel"), 6u);
  EXPECT_EQ(RegistryProbe::text(kDriverKey, u"OwnName"), u"Pocket");
}

TEST_F(ProfileSettings, ProfileStoreWritesProfileRowsIntoTheProfileKey) {
  os_.set_device_os(true);
  recRezonInfo rec = filled_record();
  // With this flag at 0 the network address is among the rows stored, unlike in the active store
  // above.
  rec.dwSoftexPcmcia = 0;
  SettingsStore(A, SCOPE_PROFILE, kDriverKey, kProfileBaseKey, 3, rec);
  // A profile store leaves the driver key alone. The driver-scope rows, DriverEnable and OwnName
  // among them, are written to neither key.
  EXPECT_TRUE(RegistryProbe::value_names(kDriverKey).empty());
  EXPECT_EQ(RegistryProbe::text(kProfile3, u"NetworkAddress"), u"02-00-00-00-00-01");
  EXPECT_EQ(RegistryProbe::type_of(kProfile3, u"DriverEnable"), std::nullopt);
  EXPECT_EQ(RegistryProbe::type_of(kProfile3, u"OwnName"), std::nullopt);

  // Reads the key back into a marked record, so the values compared below can only come from the
  // registry.
  recRezonInfo back = sentinel_record();
  SettingsLoad(A, SCOPE_PROFILE, kDriverKey, kProfileBaseKey, 3, back);
  EXPECT_EQ(str(back.szConfigName), u"Work");
  EXPECT_EQ(str(back.szDesiredSSID), u"Office");
  EXPECT_EQ(back.dwOwnChannel, 6u);
  EXPECT_EQ(back.dwPortType, 3u);
}

TEST_F(ProfileSettings, MonitorStoreHasNoNetworkAddress) {
  os_.set_device_os(true);
  recRezonInfo rec = filled_record();
  // Cleared so that the missing address is due to the monitor's rows and not to this flag.
  rec.dwSoftexPcmcia = 0;
  SettingsStore(M, SCOPE_PROFILE, kDriverKey, kProfileBaseKey, 3, rec);
  EXPECT_EQ(RegistryProbe::type_of(kProfile3, u"NetworkAddress"), std::nullopt);
  EXPECT_EQ(RegistryProbe::text(kProfile3, u"DesiredSSID"), u"Office");
}

// Numbers are written as kDword under the device OS and as decimal text otherwise, and a load
// accepts both. Channel 6 is stored as the number 6 or as the text "6" and reads back as 6 either
// way.
TEST_F(ProfileSettings, NumberFormFollowsTheOsType) {
  struct Case {
    bool device_os;
    std::uint32_t type;
  };
  for (const Case c : {Case{true, rz::reg::kDword}, Case{false, rz::reg::kSz}}) {
    SCOPED_TRACE(c.device_os);
    os_.set_device_os(c.device_os);
    // The second case writes over the first in the same key, so the store has to change the type
    // of an existing value as well as its data.
    SettingsStore(A, SCOPE_PROFILE, kDriverKey, kProfileBaseKey, 3, filled_record());
    EXPECT_EQ(RegistryProbe::type_of(kProfile3, u"OwnChannel"), c.type);
    if (!c.device_os) {
      EXPECT_EQ(RegistryProbe::text(kProfile3, u"OwnChannel"), u"6");
    }
    recRezonInfo back = sentinel_record();
    SettingsLoad(A, SCOPE_PROFILE, kDriverKey, kProfileBaseKey, 3, back);
    EXPECT_EQ(back.dwOwnChannel, 6u);
  }
}

TEST_F(ProfileSettings, ProfileDefaultsResetsOnlyTheProfileFields) {
  for (SettingTableReader who : {A, M}) {
    SCOPED_TRACE(who == A ? "api" : "monitor");
    recRezonInfo rec = sentinel_record();
    ProfileDefaults(who, rec);
    EXPECT_EQ(rec.dwSystemScale, 1u);
    EXPECT_EQ(rec.dwRTSThreshold, 2347u);
    EXPECT_EQ(rec.dwPMEnabled, 0u);
    EXPECT_EQ(rec.dwMicroWaveRobustness, 0u);
    EXPECT_EQ(rec.dwAPMode, 0u);
    EXPECT_EQ(rec.dwPortType, 1u);
    EXPECT_EQ(rec.dwOwnChannel, 10u);
    EXPECT_EQ(rec.dwNetworkType, 0u);
    EXPECT_EQ(rec.dwCreateIBSS, 0u);
    EXPECT_EQ(rec.dwTCPIPBehavior, 0u);
    // DriverEnable is reset here too, although a profile load does not touch it.
    EXPECT_EQ(rec.dwDriverEnable, 1u);
    EXPECT_EQ(str(rec.szConfigName), who == A ? u"" : u"Default");
    EXPECT_EQ(str(rec.szOwnSSID), u"");
    EXPECT_EQ(str(rec.szDesiredSSID), u"");
    EXPECT_EQ(str(rec.szEncryption), str(rz::keycodec::default_stored_key_text()));
    // Hardware, identity and Configured fields are outside the defaults and must keep what the
    // record held before.
    for (std::uint32_t v :
         {rec.dwConfigured, rec.dwIoBaseAddress, rec.dwInterruptNumber, rec.dwSoftexPcmcia,
          rec.dwDriverVariant, rec.dwDriverMajor, rec.dwDriverMinor}) {
      EXPECT_EQ(v, kSentinel);
    }
    // The defaults replace the stored key text but not the decoded key record, so the two can
    // disagree until the text is decoded.
    EXPECT_EQ(rec.recEncryption.tag, kSentinel);
    EXPECT_EQ(rec.szOwnName[0], 0xEFEF);
  }
}

// Unlike SettingsLoad, the identity load puts in no defaults: a field whose value is missing keeps
// its previous content.
TEST_F(ProfileSettings, IdentityLoadLeavesMissingValues) {
  recRezonInfo rec = sentinel_record();
  IdentityLoad(kDriverKey, rec);
  EXPECT_EQ(rec.dwDriverVariant, kSentinel);
  EXPECT_EQ(rec.dwConfigured, kSentinel);
  EXPECT_EQ(rec.szOwnName[0], 0xEFEF);

  // The device name comes from the separate Ident key, not from the driver key that is passed in.
  RegistryProbe::set_text(u"Ident", u"Name", u"Pocket");
  RegistryProbe::set_number(kDriverKey, u"DriverVariant", 1);
  RegistryProbe::set_number(kDriverKey, u"DriverMajor", 7);
  // Stored as text on purpose: "62" must load as the number 62, just like a kDword.
  RegistryProbe::set_text(kDriverKey, u"DriverMinor", u"62");
  RegistryProbe::set_number(kDriverKey, u"Configured", 1);
  IdentityLoad(kDriverKey, rec);
  EXPECT_EQ(str(rec.szOwnName), u"Pocket");
  EXPECT_EQ(rec.dwDriverVariant, 1u);
  EXPECT_EQ(rec.dwDriverMajor, 7u);
  EXPECT_EQ(rec.dwDriverMinor, 62u);
  EXPECT_EQ(rec.dwConfigured, 1u);
}

TEST_F(ProfileSettings, OverlongTextLoadsAsMissing) {
  // A text of 300 units is not cut to fit. The load treats it as missing and puts in the default,
  // which is empty for this field.
  RegistryProbe::set_text(kProfile3, u"DesiredSSID", std::u16string(300, u'x'));
  recRezonInfo rec = sentinel_record();
  SettingsLoad(A, SCOPE_PROFILE, kDriverKey, kProfileBaseKey, 3, rec);
  EXPECT_EQ(str(rec.szDesiredSSID), u"");
}

}  // namespace
}  // namespace rz::profiles
