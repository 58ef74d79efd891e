#pragma once
// AdapterEntry: one installed instance of the card's driver as the station
// monitor sees it, with its own connection, current profile number and
// profile record. Entries are owned by the adapter list (adapter_list.h).

#include <cstdint>

#include "driver/adapter_context.h"
#include "api/profiles/profile_record.h"

namespace rz::adapters {

inline constexpr std::uint32_t kInstanceNameUnits = 64;
inline constexpr std::uint32_t kEntryKeyUnits = 128;

struct AdapterEntry {
  // The profile settings; the station monitor never uses szNetworkAddress.
  rz::profiles::recRezonInfo profile;
  // The entry's connection, or none. The adapter agent closes and replaces
  // it as driver errors come and go.
  rz::driver::AdapterContext* connection;
  // Set when opening the connection succeeded or found the driver in use.
  std::int32_t present;
  // Set when the instance key holds no "APMode" value.
  std::int32_t fresh;
  char16_t instance_name[kInstanceNameUnits];
  // The registry key of the driver instance; the entry's driver parameter
  // key.
  char16_t instance_key[kEntryKeyUnits];
  char16_t profile_base_key[kEntryKeyUnits];
  std::uint32_t index;           // position in the list, from 0
  std::uint32_t profile_number;  // current profile; 15 = none
};

}  // namespace rz::adapters
