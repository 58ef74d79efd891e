#pragma once
// The driver compatibility check run at every open: the driver's supplier
// range record must overlap a row of the accepted-variant table.

#include <cstdint>

#include "driver/adapter_context.h"

namespace rz::driver {

inline constexpr std::uint16_t kSupplierRangeRecord = 0x0827;  // role, id, variant, bottom, top

// 0 when accepted, UIL_ERR_INCOMP_DRV 65 when no row fits, or the code of the
// failed read.
std::int32_t adapter_check_driver(AdapterContext* ctx);

}  // namespace rz::driver
