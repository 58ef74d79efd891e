#pragma once
// The station monitor's list of driver instances (one per process): built
// once at start-up by AdapterListLoad, released at exit by AdapterListFree,
// entries in discovery order. One entry is the current adapter, whose
// connection the adapter agent uses for all driver traffic.
//
// Everything runs on the monitor's main thread.

#include <cstdint>

#include "profiles/adapter_entry.h"

namespace rz::adapters {

inline constexpr std::uint32_t kMaxAdapters = 10;
inline constexpr std::uint32_t kBaseKeyUnits = 256;

// Detects the OS type, adds an entry per driver instance found with the OEM
// code, selects each entry's profile, picks the current adapter (the last
// fresh entry, else the first present one, else the first), and, when the
// current adapter is fresh, imports the profiles of its driver key into the
// store. Returns the number of entries.
std::uint32_t AdapterListLoad(const char16_t* profile_base_key, const char16_t* oem_code);

// Closes every entry's connection and frees the entries; no current adapter
// afterwards.
void AdapterListFree();

AdapterEntry* CurrentAdapter();
AdapterEntry* AdapterFirst();
// The entry after entry, or null at the end.
AdapterEntry* AdapterNext(const AdapterEntry* entry);
// Makes entry the current adapter when it is in the list; none otherwise.
void SetCurrentAdapter(AdapterEntry* entry);

// A missing entry gives null / changes nothing.
rz::driver::AdapterContext* AdapterConnection(const AdapterEntry* entry);
void AdapterConnectionSet(AdapterEntry* entry, rz::driver::AdapterContext* connection);
const char16_t* AdapterInstanceKey(const AdapterEntry* entry);

}  // namespace rz::adapters
