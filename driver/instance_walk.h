#pragma once
// Discovery of the installed instances of the card's driver. Each instance
// is registered below "Comm" in the local-machine hive under the name
// RZ<OEM code>52<n>, n from 1 to 9: either with a parameter key
// Comm\RZ..\Parms holding "BusType", or with a service key Comm\RZ..
// holding "DisplayName", "Group" or "ImagePath".
//
// A walk reads the nine instances once and keeps what it found while the
// registry stays unchanged (rz::reg::change_stamp): a write committed by any
// process is seen by the next walk.

#include <cstdint>

#include "driver/adapter_context.h"

namespace rz::driver {

inline constexpr std::int32_t kLastInstanceNumber = 9;
inline constexpr std::uint32_t kInstanceNameUnits = 32;

// The registry names of instance `number` of the driver with `oem_code`.
void format_instance_name(char16_t* out, std::uint32_t units, const char16_t* oem_code,
                          std::int32_t number);
void format_parameter_key(char16_t* out, std::uint32_t units, const char16_t* oem_code,
                          std::int32_t number);
void format_service_key(char16_t* out, std::uint32_t units, const char16_t* oem_code,
                        std::int32_t number);

// Walk state, owned by the caller for the walk's duration.
struct InstanceWalk {
  std::int32_t number = 0;                  // 0 before the first step
  char16_t key[kInstanceKeyUnits] = {};     // parameter or service key of the instance found
  char16_t name[kInstanceNameUnits] = {};   // its instance name
};

// Steps to the next installed instance above walk.number; false when there
// is none (walk.key and walk.name then keep the previous instance).
bool find_next_instance(InstanceWalk& walk, const char16_t* oem_code);

// Called with (instance key, instance name, user) for each instance; returns
// nonzero to go on, 0 to stop.
using InstanceCallback = std::int32_t (*)(const char16_t* instance_key,
                                          const char16_t* instance_name, void* user);

// Visits the installed instances in rising number, as the registry showed
// them when the walk began. Returns how many calls of the callback returned
// nonzero.
std::int32_t walk_instances(InstanceCallback callback, const char16_t* oem_code,
                            void* user = nullptr);

}  // namespace rz::driver
