#pragma once
// Raw signal and noise levels of the card (0 to 255) in dBm, as the card's
// scale reads them: up to 47 is the floor of -102 dBm, from 139 on the
// ceiling of -10 dBm, in between raw - 149.

#include <cstdint>

namespace rz::api {

constexpr std::int32_t level_to_dbm(std::uint32_t raw) {
  if (raw <= 47) return -102;
  if (raw >= 139) return -10;
  return static_cast<std::int32_t>(raw) - 149;
}

static_assert(level_to_dbm(47) == -102 && level_to_dbm(48) == -101);
static_assert(level_to_dbm(138) == -11 && level_to_dbm(139) == -10);

}  // namespace rz::api
