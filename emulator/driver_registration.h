#pragma once
// The driver registers its instance when it starts: the parameter key
// "Comm\RZZEB52<n>\Parms" with "BusType" and the driver identity values
// "DriverVariant", "DriverMajor", "DriverMinor". Other values of the key
// (the configuration) are left as they are.

#include <cstdint>
#include "emulator/scenario.h"
#include "platform/base/result.h"

namespace rz::emu {

// An error names what failed.
Status register_instance(int instance, std::uint32_t bus_type, const Identity& driver);

}  // namespace rz::emu
