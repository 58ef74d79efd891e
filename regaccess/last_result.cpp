#include "regaccess/last_result.h"

#include "regaccess/reg_access.h"

namespace rz::regaccess {
namespace {
// Shared and unlocked, as on the device: callers use one thread.
std::int32_t g_last_result = 0;
}  // namespace

std::int32_t detail::record(std::int32_t code) {
  g_last_result = code;
  return code;
}

std::int32_t reg_last_result() { return g_last_result; }

}  // namespace rz::regaccess
