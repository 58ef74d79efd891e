// The exported compatibility ranges that the card's firmware and the driver
// supply or use, and the library's own supplied range: one function per row
// of range_members.def.

#include <cstdint>

#include "api/call_frame.h"
#include "api/compatibility_range.h"
#include "api/connection.h"
#include "api/export_table.h"
#include "api/typed_buffer.h"
#include "rzapi.h"
#include "wire/record_types.h"

namespace rec = rz::wire::rec;  // the rows name their records

namespace rz::api {
namespace {

// "RZCompatibilityRangeBufferGet": checks, the read of a record of length
// 63, and its conversion. A failed read leaves the buffer as it was.
RZRESULT range_buffer_get(std::uint16_t record_type, CompatibilityRangeBuffer* Val) {
  const CallFrame frame("RZCompatibilityRangeBufferGet");
  if (const char* mismatch = typed_buffer_mismatch(Val, kRangeBufferKind)) {
    return frame.leave(RZ_INVALID_PARAMETER, mismatch);
  }
  RangeRecord record(record_type);
  const RZRESULT read = generic_read(record.ltv());
  if (read != RZ_SUCCESS) return frame.leave(read);
  return frame.leave(compatibility_range_ltv_to_buffer(Val, record));
}

RZRESULT range_read(const char* function, std::uint16_t record_type,
                    CompatibilityRangeBuffer* Val) {
  const CallFrame frame(function);
  return frame.leave(range_buffer_get(record_type, Val));
}

}  // namespace
}  // namespace rz::api

using rz::api::fill_as;

#define RZ_RANGE_GET(name, record_type)                                      \
  extern "C" RZRESULT name(CompatibilityRangeBuffer* Val) {                  \
    return rz::api::range_read(#name, record_type, Val);                     \
  }                                                                          \
  RZ_API_ORDINAL(name)
#define RZ_RANGE_OF_LIBRARY(name, fill)                                      \
  extern "C" RZRESULT name(CompatibilityRangeBuffer* Val) {                  \
    return rz::api::library_buffer_read(                                     \
        #name, rz::api::kRangeBufferKind,                                    \
        &fill_as<CompatibilityRangeBuffer, &rz::api::fill>, Val);            \
  }                                                                          \
  RZ_API_ORDINAL(name)
#include "api/range_members.def"
#undef RZ_RANGE_GET
#undef RZ_RANGE_OF_LIBRARY
