// The adapter list over a real registry, with and without the card
// emulator serving the device.

#include "profiles/adapter_list.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/emulator_process.h"
#include "platform/os/clock.h"
#include "profiles/adapter_profiles.h"
#include "api/profiles/registry_layout.h"
#include "api/profiles/tests/registry_probe.h"
#include "tests/support/temp_device_root.h"

namespace rz::adapters {
namespace {

using rz::testing::EmulatorProcess;
using rz::profiles::testing::RegistryProbe;

// Seeds a throwaway registry with driver instances and profiles, loads the adapter list from it
// and checks the entries, the current adapter and the profile queries. One fixture has no device
// to open; the other starts the emulator on the same root so that connections open. The list is
// global, so a test that loads more than once frees it in between, and TearDown frees it while the
// root still exists.
const std::u16string kBase = rz::profiles::kProfileBaseKey;

// Appends a single digit, so n must be 0 to 9: 2 gives Comm\RZZEB522\Parms, whose middle part
// becomes the entry's instance_name.
std::u16string parms(int n) { return u"Comm\\RZZEB52" + std::u16string(1, static_cast<char16_t>(u'0' + n)) + u"\\Parms"; }

// Registers driver instance n; with_ap_mode makes its key not fresh.
void install(int n, bool with_ap_mode) {
  RegistryProbe::set_number(parms(n), u"BusType", 8);
  // The presence of APMode decides, not its value: a stored 0 already makes the key not fresh.
  if (with_ap_mode) RegistryProbe::set_number(parms(n), u"APMode", 0);
}

class AdapterListTest : public ::testing::Test {
 protected:
  void TearDown() override { AdapterListFree(); }
  rz::testing::TempDeviceRoot root_;
  rz::os::ScopedTestClock clock_;
};

TEST_F(AdapterListTest, NoDriverInstance) {
  EXPECT_EQ(AdapterListLoad(kBase.c_str(), u"ZEB"), 0u);
  EXPECT_EQ(CurrentAdapter(), nullptr);
  EXPECT_EQ(AdapterFirst(), nullptr);
  EXPECT_FALSE(RegistryProbe::has_key(kBase));
}

TEST_F(AdapterListTest, WithoutDeviceTheFirstEntryIsCurrent) {
  install(2, true);
  install(5, true);
  ASSERT_EQ(AdapterListLoad(kBase.c_str(), u"ZEB"), 2u);
  AdapterEntry* first = AdapterFirst();
  ASSERT_NE(first, nullptr);
  AdapterEntry* second = AdapterNext(first);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(AdapterNext(second), nullptr);
  EXPECT_EQ(CurrentAdapter(), first);
  EXPECT_EQ(std::u16string(AdapterInstanceKey(first)), parms(2));
  EXPECT_EQ(std::u16string(first->instance_name), u"RZZEB522");
  EXPECT_EQ(std::u16string(second->instance_name), u"RZZEB525");
  // index counts positions in the list, not instance digits: instances 2 and 5 get 0 and 1.
  EXPECT_EQ(first->index, 0u);
  EXPECT_EQ(second->index, 1u);
  EXPECT_EQ(first->present, 0);
  EXPECT_EQ(first->fresh, 0);
  EXPECT_EQ(AdapterConnection(first), nullptr);  // the device did not open
  EXPECT_EQ(std::u16string(first->profile_base_key), kBase);
  EXPECT_TRUE(clock_->sleeps().empty());
}

TEST_F(AdapterListTest, ProfileNumberFromConfigType) {
  struct Case {
    int stored;  // -1: missing
    std::uint32_t number;
  };
  // A missing or zero ConfigType falls back to profile 1; 15 is kept as the number although no
  // such profile is stored.
  constexpr Case kCases[] = {{-1, 1}, {0, 1}, {3, 3}, {15, 15}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.stored);
    // A registry per case keeps the ConfigType of one case out of the next. The list is freed at
    // the end of the loop body, before this root goes away.
    rz::testing::TempDeviceRoot fresh;
    install(1, true);
    if (c.stored >= 0) RegistryProbe::set_number(parms(1), u"ConfigType", static_cast<std::uint32_t>(c.stored));
    RegistryProbe::set_text(kBase + u"\\Config03", u"ConfigName", u"Lab");
    RegistryProbe::set_number(kBase + u"\\Config03", u"OwnChannel", 7);
    ASSERT_EQ(AdapterListLoad(kBase.c_str(), u"ZEB"), 1u);
    const AdapterEntry* e = CurrentAdapter();
    EXPECT_EQ(e->profile_number, c.number);
    // Profile 3 exists and is loaded; 1 does not and gets the defaults.
    EXPECT_EQ(e->profile.dwOwnChannel, c.number == 3 ? 7u : 10u);
    EXPECT_EQ(std::u16string(e->profile.szConfigName), c.number == 3 ? u"Lab" : u"Default");
    AdapterListFree();
  }
}

TEST_F(AdapterListTest, ProfilesOfAnEntry) {
  install(1, true);
  // Only ConfigName in the subkeys is written, no list values under kBase, and the queries still
  // find the profiles.
  RegistryProbe::set_text(kBase + u"\\Config02", u"ConfigName", u"Home");
  RegistryProbe::set_text(kBase + u"\\Config05", u"ConfigName", u"home");
  RegistryProbe::set_text(kBase + u"\\Config07", u"ConfigName", u"");
  ASSERT_EQ(AdapterListLoad(kBase.c_str(), u"ZEB"), 1u);
  const AdapterEntry& e = *CurrentAdapter();
  EXPECT_EQ(AdapterProfileFirst(e), 2u);
  EXPECT_EQ(AdapterProfileNext(e, 2), 5u);
  EXPECT_EQ(AdapterProfileNext(e, 5), 15u);  // an empty name is no profile
  EXPECT_EQ(AdapterProfileFind(e, u"home"), 5u);  // exact comparison
  EXPECT_EQ(AdapterProfileFind(e, u"HOME"), 15u);
  // Config01 does not exist, so 1 is the lowest free number; 15 in the checks above is the answer
  // for no profile.
  EXPECT_EQ(AdapterProfileFree(e), 1u);
  rz::profiles::TextField name;
  AdapterProfileName(e, 15, name);
  EXPECT_EQ(name[0], 0);
}

TEST_F(AdapterListTest, SetCurrentAdapterOnlyTakesEntriesOfTheList) {
  install(1, true);
  ASSERT_EQ(AdapterListLoad(kBase.c_str(), u"ZEB"), 1u);
  AdapterEntry stranger{};
  // An entry outside the list clears the current adapter instead of leaving the previous one in
  // place.
  SetCurrentAdapter(&stranger);
  EXPECT_EQ(CurrentAdapter(), nullptr);
  SetCurrentAdapter(AdapterFirst());
  EXPECT_EQ(CurrentAdapter(), AdapterFirst());
  EXPECT_EQ(AdapterConnection(nullptr), nullptr);
  EXPECT_EQ(AdapterInstanceKey(nullptr), nullptr);
  AdapterConnectionSet(nullptr, nullptr);
}

class AdapterListEmulatorTest : public AdapterListTest {
 protected:
  // A skip or a failed assertion here keeps the test body from running, but TearDown still runs,
  // then with an emulator that may never have started.
  void SetUp() override {
    if (EmulatorProcess::binary().empty()) GTEST_SKIP() << "rzcardd is not built";
    const rz::Status started = emulator_.start(root_.path(), {"--quiet"});
    ASSERT_TRUE(started.ok()) << started.message();
  }
  // Replaces the base TearDown, so it has to free the list itself, and does so while the emulator
  // still serves the device the entries are connected to.
  void TearDown() override {
    AdapterListFree();
    emulator_.stop();
  }
  EmulatorProcess emulator_;
};

// The cases share one registry, so this must reach the wanted state from whatever the last case
// left. install can add APMode but not remove it; instance 1, for example, is not fresh in the
// first two cases and has to lose the value for the third.
void set_fresh(int n, bool fresh) {
  install(n, !fresh);
  rz::reg::HKey k = 0;
  if (fresh && rz::reg::open_key(rz::reg::kLocalMachine, parms(n).c_str(), rz::reg::kAllAccess,
                                 &k) == 0) {
    rz::reg::delete_value(k, u"APMode");
    rz::reg::close_key(k);
  }
}

// Every instance opens the same device; a fresh one takes the present flag
// from the others, and the last fresh one becomes current.
TEST_F(AdapterListEmulatorTest, PresentAndFreshPickTheCurrentAdapter) {
  struct Case {
    const char* name;
    bool fresh[3];  // instances 1 (the emulator's), 2 and 3
    std::int32_t present[3];
    int current;
  };
  constexpr Case kCases[] = {
      {"none fresh: the first present", {false, false, false}, {1, 1, 1}, 0},
      {"one fresh in the middle", {false, true, false}, {0, 1, 0}, 1},
      {"first and last fresh", {true, false, true}, {1, 0, 1}, 2},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < 3; ++i) set_fresh(1 + i, c.fresh[i]);
    ASSERT_EQ(AdapterListLoad(kBase.c_str(), u"ZEB"), 3u);
    int i = 0;
    for (AdapterEntry* e = AdapterFirst(); e; e = AdapterNext(e), ++i) {
      EXPECT_EQ(e->present, c.present[i]) << "entry " << i;
      EXPECT_EQ(e->fresh, c.fresh[i] ? 1 : 0) << "entry " << i;
      // An entry whose present flag went to a fresh one still has its connection.
      EXPECT_NE(AdapterConnection(e), nullptr) << "entry " << i;
      if (i == c.current) {
        EXPECT_EQ(CurrentAdapter(), e);
      }
    }
    AdapterListFree();
  }
}

}  // namespace
}  // namespace rz::adapters
