#pragma once
// Platform version query. The stand-in reports the device's platform version:
// 3.0 unless the setting RZ_OS_VERSION says otherwise ("MAJOR.MINOR", or
// "fail" to make the query fail so that an unknown platform can be tested).

#include <cstdint>
#include <optional>
#include <string>

namespace rz::os {

struct OsVersionInfo {
  std::uint32_t size;  // must be set to sizeof(OsVersionInfo) (276) by the caller
  std::uint32_t major;
  std::uint32_t minor;
  std::uint32_t build;
  std::uint32_t platform_id;
  char16_t service_pack[128];
};
static_assert(sizeof(OsVersionInfo) == 276);

// Fills info; false when info is null, its size field is not 276, or the
// version is configured to fail.
bool get_version(OsVersionInfo* info);

// Test hook: overrides RZ_OS_VERSION for this process ("3.0", "fail");
// nullopt goes back to the environment setting.
void set_version_override(std::optional<std::string> version);

}  // namespace rz::os
