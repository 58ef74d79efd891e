#pragma once
// The station monitor's view of the profile store. It does not read the list
// values: profile n exists when its key holds a non-empty "ConfigName", and
// that text is its name. Whenever it writes, it keeps the list value
// "Config%02d" of the base key and "ConfigName" in step.

#include <cstdint>

#include "api/profiles/profile_record.h"

namespace rz::profiles {

// The name of profile n below base_key into out (empty when there is none,
// or n is above 14). True when the profile exists.
bool MonitorProfileName(const char16_t* base_key, std::uint32_t n, TextField& out);

// Gives profile n its name in both places.
void MonitorProfileNameStore(const char16_t* base_key, std::uint32_t n, const char16_t* name);

// Removes profile n: empties its "ConfigName", deletes its key and removes
// its list value from base_key.
void MonitorProfileDelete(const char16_t* base_key, std::uint32_t n);

}  // namespace rz::profiles
