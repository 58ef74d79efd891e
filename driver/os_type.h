#pragma once
// Detection of the platform the system runs on. The OS type and name are
// process-wide and recomputed by every GetOSType call; unlocked.

#include <cstdint>

namespace rz::driver {

inline constexpr std::int32_t OS_UNKNOWN = 0;
inline constexpr std::int32_t OS_WINCE = 16;
inline constexpr std::uint32_t kOsNameUnits = 128;  // 127 characters + terminator

// Queries the platform version: name "WINCE Versie M.mm" and type OS_WINCE,
// or "Unknown OS!" and OS_UNKNOWN when the query fails. The name is copied
// into os_name when given (room for kOsNameUnits). Returns the OS type.
std::int32_t GetOSType(char16_t* os_name);

// The values of the last GetOSType call (0 and empty before the first).
std::int32_t current_os_type();
const char16_t* current_os_name();

}  // namespace rz::driver
