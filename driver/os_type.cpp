/*
 * Caches the answer of a platform version query: GetOSType fills both globals and the getters
 * return them without asking again.
 */
#include "driver/os_type.h"

#include "platform/os/version.h"
#include "platform/text/wide_format.h"
#include "platform/text/wide_string.h"

namespace rz::driver {
namespace {

std::int32_t g_os_type = OS_UNKNOWN;
char16_t g_os_name[kOsNameUnits] = {};

}  // namespace

std::int32_t GetOSType(char16_t* os_name) {
  rz::os::OsVersionInfo info{};
  info.size = sizeof info;
  if (rz::os::get_version(&info)) {
    // The minor number is padded to two digits: 5 and 2 give "WINCE Versie 5.02".
    rz::text::wformat(g_os_name, kOsNameUnits, u"WINCE Versie %ld.%02ld",
                      static_cast<long>(info.major), static_cast<long>(info.minor));
    g_os_type = OS_WINCE;
  } else {
    rz::text::wcopy(g_os_name, kOsNameUnits, u"Unknown OS!");
    g_os_type = OS_UNKNOWN;
  }
  if (os_name != nullptr) rz::text::wcopy(os_name, kOsNameUnits, g_os_name);
  return g_os_type;
}

std::int32_t current_os_type() { return g_os_type; }
// Points at the shared buffer, so the next GetOSType call changes the text under a held pointer.
const char16_t* current_os_name() { return g_os_name; }

}  // namespace rz::driver
