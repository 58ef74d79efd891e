#pragma once
// How the typed-buffer records of typed_buffer_members.def that are more
// than consecutive words fill the caller's buffer from a record read
// successfully.

#include "driver/ltv.h"

namespace rz::api {

// SupportedDataRateBuffer: a count, then one byte per rate.
void fill_rates(void* buffer, const rz::driver::Ltv* record);
// TalliesBuffer: 32-bit counters.
void fill_tallies(void* buffer, const rz::driver::Ltv* record);
// CommunicationsQualityBuffer: levels in dBm and a quality level of 1 to 5.
void fill_quality(void* buffer, const rz::driver::Ltv* record);

}  // namespace rz::api
