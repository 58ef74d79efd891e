#pragma once
// Loading and storing a profile's settings by the setting table, the reset
// of a fresh profile, and the identity values. Registry reads never fail
// loudly (a missing value takes the row's default) and write results are not
// examined; none of these report an error.
//
// driver_key: the driver parameter key path; base_key: the profile base key;
// number: the profile whose key the profile-scope rows use.

#include <cstdint>

#include "api/profiles/profile_record.h"

namespace rz::profiles {

// Fills the fields of the rows whose read scope shares a bit with scope.
void SettingsLoad(SettingTableReader d, std::uint32_t scope, const char16_t* driver_key,
                  const char16_t* base_key, std::uint32_t number, recRezonInfo& rec);

// Writes the rows whose write scope shares a bit with scope. Numbers are
// written as 32-bit values on the device's OS, as decimal text while the OS
// type is unknown; both read back alike.
void SettingsStore(SettingTableReader d, std::uint32_t scope, const char16_t* driver_key,
                   const char16_t* base_key, std::uint32_t number, const recRezonInfo& rec);

// Resets the fields of a fresh profile; the key record, the own name, the
// driver-only values and the identity values stay as they are.
void ProfileDefaults(SettingTableReader d, recRezonInfo& rec);

// Reads the device name and the driver identity values; a missing value
// leaves its field unchanged.
void IdentityLoad(const char16_t* driver_key, recRezonInfo& rec);

}  // namespace rz::profiles
