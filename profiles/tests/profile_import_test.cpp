// Importing the profiles placed into a fresh driver key, over a real
// registry (no device: the instance is not present, and is current as the
// only entry).

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/os/clock.h"
#include "profiles/adapter_list.h"
#include "profiles/adapter_profiles.h"
#include "platform/registry/transaction.h"
#include "platform/text/wide_string.h"
#include "regaccess/reg_access.h"
#include "api/profiles/registry_layout.h"
#include "api/profiles/tests/export_reader.h"
#include "api/profiles/tests/registry_probe.h"
#include "tests/support/temp_device_root.h"

namespace rz::adapters {
namespace {

using rz::profiles::testing::ExportReader;
using rz::profiles::testing::RegistryMoment;
using rz::profiles::testing::RegistryProbe;

// Builds a fresh driver key and a profile store in a temporary registry, lets AdapterListLoad run
// the import, and compares both sides afterwards. The import is not called directly; it follows
// from the instance being fresh. The last test alternates import and reset while a reader exports
// the registry, then checks each exported moment.
const std::u16string kBase = rz::profiles::kProfileBaseKey;
const std::u16string kDriverKey = u"Comm\\RZZEB521\\Parms";

// Two digits, zero padded, for n from 0 to 99: 4 gives Config04 and 14 gives Config14.
std::u16string config(int n) {
  return u"Config" + std::u16string(1, static_cast<char16_t>(u'0' + n / 10)) + std::u16string(1, static_cast<char16_t>(u'0' + n % 10));
}

// A stored profile carries its name twice, as the list value under kBase and as ConfigName in its
// own subkey.
void store_profile(int n, const std::u16string& name) {
  RegistryProbe::set_text(kBase, config(n), name);
  RegistryProbe::set_text(kBase + u"\\" + config(n), u"ConfigName", name);
}

// The network is derived from the name, so a check can tell whose settings arrived: Office brings
// Office-net.
void driver_key_profile(int n, const std::u16string& name, std::uint32_t channel) {
  RegistryProbe::set_text(kDriverKey + u"\\" + config(n), u"ConfigName", name);
  RegistryProbe::set_text(kDriverKey + u"\\" + config(n), u"DesiredSSID", name + u"-net");
  RegistryProbe::set_number(kDriverKey + u"\\" + config(n), u"OwnChannel", channel);
  RegistryProbe::set_text(kDriverKey, config(n), name);
}

class ProfileImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegistryProbe::set_number(kDriverKey, u"BusType", 8);  // fresh: no "APMode"
    // Storing a profile has to bring this name back as OwnName in the driver key.
    RegistryProbe::set_text(u"Ident", u"Name", u"handheld-7");
  }
  void TearDown() override { AdapterListFree(); }
  rz::testing::TempDeviceRoot root_;
  rz::os::ScopedTestClock clock_;
};

// Office finds 1 and 3 taken and lands in 2. Home is already in the store and stays behind. lab
// does not match Lab and, with 1 to 3 now taken, gets 4.
TEST_F(ProfileImportTest, NewNamesMoveIntoTheLowestFreeProfiles) {
  store_profile(1, u"Home");
  store_profile(3, u"Lab");
  driver_key_profile(1, u"Office", 4);
  driver_key_profile(2, u"Home", 9);
  driver_key_profile(4, u"lab", 11);  // differs only in case: a new profile
  RegistryProbe::set_number(kDriverKey, u"ConfigType", 3);

  ASSERT_EQ(AdapterListLoad(kBase.c_str(), u"ZEB"), 1u);
  const AdapterEntry& c = *CurrentAdapter();
  // The import selects each target number on this entry in turn, so the 3 from ConfigType has to
  // be put back afterwards.
  EXPECT_EQ(c.profile_number, 3u);  // kept

  EXPECT_EQ(RegistryProbe::text(kBase, u"Config02"), u"Office");
  EXPECT_EQ(RegistryProbe::text(kBase + u"\\Config02", u"ConfigName"), u"Office");
  EXPECT_EQ(RegistryProbe::text(kBase + u"\\Config02", u"DesiredSSID"), u"Office-net");
  EXPECT_EQ(RegistryProbe::number(kBase + u"\\Config02", u"OwnChannel"), 4u);
  EXPECT_EQ(RegistryProbe::text(kBase + u"\\Config04", u"ConfigName"), u"lab");
  EXPECT_EQ(RegistryProbe::number(kBase + u"\\Config04", u"OwnChannel"), 11u);
  EXPECT_EQ(RegistryProbe::text(kBase + u"\\Config01", u"ConfigName"), u"Home");  // untouched

  EXPECT_FALSE(RegistryProbe::has_key(kDriverKey + u"\\Config01"));
  EXPECT_EQ(RegistryProbe::type_of(kDriverKey, u"Config01"), std::nullopt);
  EXPECT_FALSE(RegistryProbe::has_key(kDriverKey + u"\\Config04"));
  EXPECT_TRUE(RegistryProbe::has_key(kDriverKey + u"\\Config02"));  // the store has "Home"
  EXPECT_EQ(RegistryProbe::number(kDriverKey, u"Configured"), 1u);
  EXPECT_EQ(RegistryProbe::number(kDriverKey, u"DriverEnable"), 1u);
  EXPECT_EQ(RegistryProbe::text(kDriverKey, u"OwnName"), u"handheld-7");
  // The import writes neither current-profile value.
  EXPECT_EQ(RegistryProbe::number(kDriverKey, u"ConfigType"), 3u);
  EXPECT_EQ(RegistryProbe::type_of(kBase, u"Cur_conf"), std::nullopt);
}

TEST_F(ProfileImportTest, AFullStoreIsLeftUnchanged) {
  // Takes all numbers the import could hand out, with the names Pb to Po.
  for (int n = 1; n <= 14; ++n) store_profile(n, u"P" + std::u16string(1, static_cast<char16_t>(u'a' + n)));
  // A setting besides the name, so that an overwritten record shows up too.
  RegistryProbe::set_number(kBase + u"\\Config05", u"OwnChannel", 2);
  // Office matches no stored name and finds no free number, which ends the import at once: Pb and
  // Cafe are not even looked at.
  driver_key_profile(1, u"Office", 4);
  driver_key_profile(2, u"Pb", 9);  // the store's profile 1 has this name
  driver_key_profile(3, u"Cafe", 6);

  ASSERT_EQ(AdapterListLoad(kBase.c_str(), u"ZEB"), 1u);
  for (int n = 1; n <= 14; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(RegistryProbe::text(kBase + u"\\" + config(n), u"ConfigName"),
              u"P" + std::u16string(1, static_cast<char16_t>(u'a' + n)));
  }
  EXPECT_EQ(RegistryProbe::number(kBase + u"\\Config05", u"OwnChannel"), 2u);
  for (int n = 1; n <= 3; ++n) EXPECT_TRUE(RegistryProbe::has_key(kDriverKey + u"\\" + config(n)));
  // Storing a profile would have written Configured, so its absence shows that nothing was stored.
  EXPECT_EQ(RegistryProbe::type_of(kDriverKey, u"Configured"), std::nullopt);
}

TEST_F(ProfileImportTest, AConfiguredDriverKeyIsNotImported) {
  RegistryProbe::set_number(kDriverKey, u"APMode", 0);
  driver_key_profile(1, u"Office", 4);
  ASSERT_EQ(AdapterListLoad(kBase.c_str(), u"ZEB"), 1u);
  EXPECT_EQ(CurrentAdapter()->fresh, 0);
  EXPECT_TRUE(RegistryProbe::has_key(kDriverKey + u"\\Config01"));
  EXPECT_FALSE(RegistryProbe::has_key(kBase + u"\\Config01"));
}

TEST_F(ProfileImportTest, StoringTheCurrentProfileWritesEveryInstanceKey) {
  const std::u16string kSecond = u"Comm\\RZZEB522\\Parms";
  RegistryProbe::set_number(kSecond, u"BusType", 8);
  RegistryProbe::set_number(kSecond, u"APMode", 0);
  RegistryProbe::set_number(kDriverKey, u"APMode", 0);
  ASSERT_EQ(AdapterListLoad(kBase.c_str(), u"ZEB"), 2u);
  AdapterEntry& c = *CurrentAdapter();
  // Profile 6 is not in the store yet; selecting it succeeds all the same, and storing creates it.
  ASSERT_TRUE(AdapterSelectProfile(c, 6));
  std::u16string name = u"Roaming";
  std::copy(name.begin(), name.end(), c.profile.szConfigName);
  // std::copy brings no terminator, and without one the tail of a longer earlier name would
  // remain.
  c.profile.szConfigName[name.size()] = 0;
  c.profile.dwOwnChannel = 3;
  AdapterStoreProfile(c);
  EXPECT_EQ(RegistryProbe::text(kBase, u"Config06"), u"Roaming");
  EXPECT_EQ(RegistryProbe::number(kBase + u"\\Config06", u"OwnChannel"), 3u);
  for (const auto& key : {kDriverKey, kSecond}) {
    EXPECT_EQ(RegistryProbe::number(key, u"Configured"), 1u);
    EXPECT_EQ(RegistryProbe::number(key, u"DriverEnable"), 1u);
    EXPECT_EQ(RegistryProbe::text(key, u"OwnName"), u"handheld-7");
  }
  EXPECT_FALSE(AdapterSelectProfile(c, 15));
  EXPECT_EQ(c.profile_number, 6u);
}

// The driver key's profiles P1..Pn back in place of the store's, in one
// transaction (so the reader below never sees this step halfway).
void put_back_into_driver_key(int profiles) {
  // A failed assertion ends only this helper, not the calling test. The store is cleared in both
  // places because a leftover name would make the next import skip that profile, which would then
  // be in the driver key and the store at once.
  ASSERT_EQ(rz::reg::with_transaction([&] {
              for (int n = 1; n <= 14; ++n) {
                rz::regaccess::reg_delete_tree(rz::reg::kLocalMachine,
                                               (kBase + u"\\" + config(n)).c_str());
                rz::regaccess::reg_delete_value(rz::reg::kLocalMachine, kBase.c_str(),
                                                config(n).c_str());
              }
              for (int n = 1; n <= profiles; ++n) {
                driver_key_profile(n, u"P" + rz::text::widen(std::to_string(n)),
                                   static_cast<std::uint32_t>(n));
              }
              return rz::reg::kSuccess;
            }),
            rz::reg::kSuccess);
}

// How a moment shows profile Pn: in the driver key, in the store with its
// settings and its list value, or otherwise (a problem, in words).
std::string where(const RegistryMoment& m, int n) {
  // The export puts text in quotes, so they are part of the value compared.
  const std::string name = "\"P" + std::to_string(n) + "\"";
  char channel[20];
  // Numbers are exported as eight hex digits: channel 10 is dword:0000000a.
  std::snprintf(channel, sizeof channel, "dword:%08x", static_cast<unsigned>(n));
  int in_driver_key = 0, in_store = 0;
  std::string problem;
  for (const auto& [key, values] : m) {
    const auto found = values.find("ConfigName");
    if (found == values.end() || found->second != name) continue;
    // rfind at position 0 is a starts-with test. A profile in the driver key is only counted, its
    // settings are not checked; any other key with this name counts as the store.
    if (key.rfind("Comm\\", 0) == 0) {
      ++in_driver_key;
      continue;
    }
    ++in_store;
    // The last eight characters, such as Config04, also name the list value that must hold the
    // same profile name.
    const std::string number = key.substr(key.size() - 8);  // ConfigNN
    const auto list = m.find("Software\\Wireless LAN\\Driver");
    if (list == m.end() || !list->second.count(number) || list->second.at(number) != name)
      problem += " not in the list";
    if (!values.count("DesiredSSID") || values.at("DesiredSSID") != "\"P" + std::to_string(n) + "-net\"")
      problem += " without its network";
    if (!values.count("OwnChannel") || values.at("OwnChannel") != channel)
      problem += " without its channel";
  }
  // 0 means the profile was in neither place at that moment, 2 that the copy showed before the
  // original was gone.
  if (in_driver_key + in_store != 1) {
    return std::to_string(in_driver_key) + " times in the driver key and " +
           std::to_string(in_store) + " in the store";
  }
  return problem.empty() ? "whole" : "in the store" + problem;
}

// Another program reads the whole registry while the monitor imports: every
// moment it sees has each profile once, in the driver key or whole in the
// store, and no profile of the store that is none of them.
TEST_F(ProfileImportTest, AReaderSeesTheImportWholeOrNotAtAll) {
  // Ten profiles fit into the 14 numbers of the emptied store, so one import can move them all.
  constexpr int kProfiles = 10;
  constexpr std::size_t kMoments = 12;
  put_back_into_driver_key(kProfiles);
  ExportReader reader("HKLM");
  int rounds = 0;
  while (reader.count() < kMoments) {
    ExportReader::paced([] {
      ASSERT_EQ(AdapterListLoad(kBase.c_str(), u"ZEB"), 1u);
      AdapterListFree();
    });
    // kProfiles needs no capture because it is a constant passed by value; a reference parameter
    // would need one.
    ExportReader::paced([] { put_back_into_driver_key(kProfiles); });
    ++rounds;
  }
  std::size_t bad = 0;
  for (const RegistryMoment& m : reader.stop()) {
    std::string problems;
    for (int n = 1; n <= kProfiles; ++n) {
      if (const std::string w = where(m, n); w != "whole") problems += " P" + std::to_string(n) + ": " + w;
    }
    const auto list = m.find("Software\\Wireless LAN\\Driver");
    // The conditional yields a copy of the list, or an empty map when this moment lacks the key;
    // the copy lives until the loop ends.
    for (const auto& [value, text] : list != m.end() ? list->second : std::map<std::string, std::string>{}) {
      // The import writes the default name under a new number before the real one. A reader
      // between these steps would see a list text that does not start with P.
      if (value.rfind("Config", 0) == 0 && text.rfind("\"P", 0) != 0) problems += " listed " + text;
    }
    // Only the first bad moment is described; later ones are just counted for the final check.
    if (!problems.empty() && ++bad == 1) ADD_FAILURE() << "a moment halfway:" << problems;
  }
  EXPECT_EQ(bad, 0u) << "in " << rounds << " imports";
}

}  // namespace
}  // namespace rz::adapters
