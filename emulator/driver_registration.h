#pragma once
// The driver registers its instance when it starts: the parameter key
// "Comm\RZZEB52<n>\Parms" with "BusType" and the driver identity values
// "DriverVariant", "DriverMajor", "DriverMinor". Other values of the key
// (the configuration) are left as they are.

#include <cstdint>
#include <string>

#include "emulator/scenario.h"

namespace rz::emu {

// false with a message naming what failed.
bool register_instance(int instance, std::uint32_t bus_type, const Identity& driver,
                       std::string* error);

}  // namespace rz::emu
