#include "driver/driver_check.h"

#include "driver/ltv.h"
#include "driver/requests.h"
#include "driver/uil_codes.h"

namespace rz::driver {
namespace {

struct AcceptedVariant {
  std::uint16_t variant;
  std::uint16_t bottom;
  std::uint16_t top;
};

// The driver variants this host software works with, and the supplier
// range of each that it understands.
constexpr AcceptedVariant kAcceptedVariants[] = {
    {41, 1, 99}, {46, 1, 99}, {48, 1, 99}, {51, 1, 99}, {52, 1, 99},
};

// Supplier range record words.
enum RangeWord { kRole, kId, kVariant, kBottom, kTop, kRangeWords };

bool accepted(std::uint16_t variant, std::uint16_t bottom, std::uint16_t top) {
  for (const AcceptedVariant& row : kAcceptedVariants) {
    if (row.variant == variant && row.bottom <= top && row.top >= bottom) return true;
  }
  return false;
}

}  // namespace

std::int32_t adapter_check_driver(AdapterContext* ctx) {
  LtvBuffer<kRangeWords> range(kSupplierRangeRecord);
  const std::int32_t read = adapter_get(ctx, range.ltv());
  if (read != UIL_SUCCESS) return read;
  return accepted(range.data[kVariant], range.data[kBottom], range.data[kTop])
             ? UIL_SUCCESS
             : UIL_ERR_INCOMP_DRV;
}

}  // namespace rz::driver
