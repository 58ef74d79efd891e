/*
 * Keeps one process-wide key text that follows the OS type found by the last GetOSType call. That
 * call has to come first: until then the type is OS_UNKNOWN and a build empties the key.
 */
#include "driver/driver_param_key.h"

#include "driver/adapter_context.h"
#include "driver/instance_walk.h"
#include "driver/os_type.h"

namespace rz::driver {
namespace {

constexpr char16_t kDriverOemCode[] = u"ZEB";
char16_t g_driver_param_key[kInstanceKeyUnits] = {};

}  // namespace

std::int32_t build_driver_param_key() {
  if (current_os_type() != OS_WINCE) {
    g_driver_param_key[0] = u'\0';
    return 0;
  }
  format_parameter_key(g_driver_param_key, kInstanceKeyUnits, kDriverOemCode, 1);
  return 1;
}

const char16_t* driver_param_key() { return g_driver_param_key; }

std::int32_t is_supported_card(const char16_t* const* pnp_ids) {
  if (pnp_ids == nullptr) return 0;
  for (const char16_t* const* id = pnp_ids; *id != nullptr; ++id) {
    // An empty list skips the build and leaves the key as it was.
    if (build_driver_param_key() == 1 && current_os_type() == OS_WINCE) return 1;
  }
  return 0;
}

}  // namespace rz::driver
