/*
 * Finds, loads and stores the numbered profiles of one adapter entry. Lookups go to the registry
 * on each call through MonitorProfileName, so they see changes made there since the list was
 * loaded. Selecting sets the number that a later AdapterStoreProfile writes to.
 */
#include "profiles/adapter_profiles.h"

#include <string_view>

#include "profiles/adapter_list.h"
#include "profiles/monitor_profiles.h"
#include "api/profiles/settings_io.h"

namespace rz::adapters {

namespace {
using rz::profiles::SettingTableReader;
using rz::profiles::kFirstProfile;
using rz::profiles::kLastProfile;
using rz::profiles::kNoProfile;
using rz::profiles::TextField;
constexpr SettingTableReader kMonitor = SettingTableReader::kStationMonitor;
}  // namespace

// Number 0 is refused here, and numbers above 14 by MonitorProfileName.
bool AdapterProfileExists(const AdapterEntry& entry, std::uint32_t n) {
  TextField name;
  return n >= kFirstProfile && rz::profiles::MonitorProfileName(entry.profile_base_key, n, name);
}

void AdapterProfileName(const AdapterEntry& entry, std::uint32_t n, TextField& name) {
  name[0] = 0;
  if (n >= kFirstProfile) rz::profiles::MonitorProfileName(entry.profile_base_key, n, name);
}

// The search starts above n, so with profiles 2 and 5 stored, 0 gives 2, 2 gives 5 and 5 gives 15.
std::uint32_t AdapterProfileNext(const AdapterEntry& entry, std::uint32_t n) {
  for (std::uint32_t m = n + 1; m <= kLastProfile; ++m)
    if (AdapterProfileExists(entry, m)) return m;
  return kNoProfile;
}

std::uint32_t AdapterProfileFirst(const AdapterEntry& entry) { return AdapterProfileNext(entry, 0); }

// The comparison is case-sensitive, and of two profiles with the same name the lower number wins.
// The name must not be null.
std::uint32_t AdapterProfileFind(const AdapterEntry& entry, const char16_t* name) {
  for (std::uint32_t n = AdapterProfileFirst(entry); n != kNoProfile; n = AdapterProfileNext(entry, n)) {
    TextField known;
    AdapterProfileName(entry, n, known);
    if (std::u16string_view(known) == std::u16string_view(name)) return n;
  }
  return kNoProfile;
}

// Gaps are filled first: with profiles 1, 2 and 4 stored the result is 3.
std::uint32_t AdapterProfileFree(const AdapterEntry& entry) {
  for (std::uint32_t m = kFirstProfile; m <= kLastProfile; ++m)
    if (!AdapterProfileExists(entry, m)) return m;
  return kNoProfile;
}

bool AdapterSelectProfile(AdapterEntry& entry, std::uint32_t n) {
  if (n == kNoProfile) return false;
  // Set even when profile n does not exist yet, so that storing the record afterwards creates it
  // under this number.
  entry.profile_number = n;
  if (AdapterProfileExists(entry, n)) {
    rz::profiles::SettingsLoad(kMonitor, rz::profiles::SCOPE_DRIVER, entry.instance_key,
                               entry.profile_base_key, n, entry.profile);
    rz::profiles::SettingsLoad(kMonitor, rz::profiles::SCOPE_PROFILE, entry.instance_key,
                               entry.profile_base_key, n, entry.profile);
  } else {
    rz::profiles::ProfileDefaults(kMonitor, entry.profile);
  }
  // Runs after both branches, so the identity comes from the instance key whether the record was
  // loaded or set to defaults.
  rz::profiles::IdentityLoad(entry.instance_key, entry.profile);
  return true;
}

void AdapterStoreProfile(AdapterEntry& entry) {
  const std::uint32_t n = entry.profile_number;
  if (n == kNoProfile) return;
  rz::profiles::MonitorProfileNameStore(entry.profile_base_key, n, entry.profile.szConfigName);
  entry.profile.dwConfigured = 1;
  entry.profile.dwDriverEnable = 1;
  rz::profiles::SettingsStore(kMonitor, rz::profiles::SCOPE_PROFILE, entry.instance_key,
                              entry.profile_base_key, n, entry.profile);
  // The driver-scope settings of this record go into every instance key.
  for (AdapterEntry* e = AdapterFirst(); e; e = AdapterNext(e)) {
    entry.profile.dwConfigured = 1;
    // Only the instance key changes from round to round; the values are those of the given entry,
    // which gets them in its own key only if it is in the list.
    rz::profiles::SettingsStore(kMonitor, rz::profiles::SCOPE_DRIVER, e->instance_key,
                                entry.profile_base_key, n, entry.profile);
  }
}

}  // namespace rz::adapters
