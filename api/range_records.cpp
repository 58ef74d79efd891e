// Compatibility ranges that the card's firmware and the driver supply or
// use, read into CompatibilityRangeBuffer, and the library's own supplied
// range.

#include <cstdint>

#include "api/call_frame.h"
#include "api/compatibility_range.h"
#include "api/connection.h"
#include "api/export_table.h"
#include "rzapi.h"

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

#define RZ_RANGE_READ(name, record_type)                                  \
  extern "C" RZRESULT name(CompatibilityRangeBuffer* Val) {               \
    return rz::api::range_read(#name, record_type, Val);                  \
  }                                                                       \
  RZ_API_ORDINAL(name)

RZ_RANGE_READ(RZPRISupRangeGet, 0xFD03)
RZ_RANGE_READ(RZCFIActRangesPRIGet, 0xFD04)
RZ_RANGE_READ(RZMFISupRangeGet, 0xFD0C)
RZ_RANGE_READ(RZCFISupRangeGet, 0xFD0D)
RZ_RANGE_READ(RZSTASupRangeGet, 0xFD21)
RZ_RANGE_READ(RZMFIActRangesGet, 0xFD22)
RZ_RANGE_READ(RZCFIActRangesSTAGet, 0xFD23)
RZ_RANGE_READ(RZDRVSupRangeGet, 0x0827)
RZ_RANGE_READ(RZHSISupRangeGet, 0xFD09)

#undef RZ_RANGE_READ

extern "C" RZRESULT RZDAISupRangeGet(CompatibilityRangeBuffer* Val) {
  const rz::api::CallFrame frame("RZDAISupRangeGet");
  if (const char* mismatch = rz::api::typed_buffer_mismatch(Val, rz::api::kRangeBufferKind)) {
    return frame.leave(RZ_INVALID_PARAMETER, mismatch);
  }
  rz::api::fill_library_supplied_range(Val);
  return frame.leave(RZ_SUCCESS);
}
RZ_API_ORDINAL(RZDAISupRangeGet)
