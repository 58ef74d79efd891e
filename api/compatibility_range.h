#pragma once
// Identities and compatibility ranges: the buffer kinds, the library's own
// identity and supplied range, and the three traced operations that move a
// range between its driver record and the caller's buffer.
//
// A range record: data word 0 role, word 1 interface id, then one triple
// (variant, bottom, top) per entry; at most MAX_NUM_VARIANTS entries, so
// length 63 at most.

#include <cstdint>

#include "api/typed_buffer.h"
#include "driver/ltv.h"
#include "rzapi.h"

namespace rz::api {

inline constexpr BufferKind kIdentityBufferKind = RZ_BUFFER_KIND(IdentityBuffer);
inline constexpr BufferKind kRangeBufferKind = RZ_BUFFER_KIND(CompatibilityRangeBuffer);

inline constexpr std::uint16_t kRangeHeaderWords = 2;  // role, id
inline constexpr std::uint16_t kRangeRecordWords = kRangeHeaderWords + 3 * MAX_NUM_VARIANTS;
using RangeRecord = rz::driver::LtvBuffer<kRangeRecordWords>;
static_assert(sizeof(RangeRecord) == 4 + 2 * 62, "a range record of length 63");

// The library's own identity (component 46, variant 1, version 7.62) into
// the fields after TS; the header is the caller's.
void fill_library_identity(IdentityBuffer* Val);
// The library's own supplied range (role supplier, id 7, one entry 1, 1..1):
// Role, Id, Num and the first entry; the other entries are left as they are.
void fill_library_supplied_range(CompatibilityRangeBuffer* Val);

// "ValidCompatibilityRangeBuffer": header, Num, Role, then each entry's
// variant, bottom, top and order, in that order. RZ_SUCCESS or
// RZ_INVALID_PARAMETER with the failed check in the exit line.
RZRESULT valid_compatibility_range_buffer(const CompatibilityRangeBuffer* Val);

// "CompatibilityRangeLtvToBuffer": Num from the record's length word (in
// unsigned arithmetic, so a record of length 2 or less is refused as a huge
// count, which Num then shows), then Role, Id and Num entries, and the
// validity check decides.
RZRESULT compatibility_range_ltv_to_buffer(CompatibilityRangeBuffer* Val,
                                           const RangeRecord& record);

// "CompatibilityRangeBufferToLtv": a valid buffer as a record of length
// 3 * Num + 3, each field as 16 bits; the type word is not touched.
RZRESULT compatibility_range_buffer_to_ltv(RangeRecord* record,
                                           const CompatibilityRangeBuffer* Val);

}  // namespace rz::api
