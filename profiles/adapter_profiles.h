#pragma once
// The profiles of an adapter entry, on the entry's profile base key: profile
// n exists when n is at most 14 and its "ConfigName" reads non-empty.

#include <cstdint>

#include "profiles/adapter_entry.h"
#include "api/profiles/profile_record.h"

namespace rz::adapters {

bool AdapterProfileExists(const AdapterEntry& entry, std::uint32_t n);
// The name of profile n (empty for a number above 14 or a missing profile).
void AdapterProfileName(const AdapterEntry& entry, std::uint32_t n, rz::profiles::TextField& name);
// The lowest existing profile, else 15.
std::uint32_t AdapterProfileFirst(const AdapterEntry& entry);
// The lowest existing profile above n up to 14, else 15.
std::uint32_t AdapterProfileNext(const AdapterEntry& entry, std::uint32_t n);
// The first existing profile whose name equals name exactly, else 15.
std::uint32_t AdapterProfileFind(const AdapterEntry& entry, const char16_t* name);
// The lowest number from 1 to 14 without a profile, else 15.
std::uint32_t AdapterProfileFree(const AdapterEntry& entry);

// Makes n the entry's profile and loads its settings (defaults for a
// missing profile). false for 15, which changes nothing.
bool AdapterSelectProfile(AdapterEntry& entry, std::uint32_t n);

// Stores the entry's record as its current profile (nothing for 15), and
// writes "Configured" = 1, "DriverEnable" = 1 and "OwnName" into every
// driver instance key of the list.
void AdapterStoreProfile(AdapterEntry& entry);

}  // namespace rz::adapters
