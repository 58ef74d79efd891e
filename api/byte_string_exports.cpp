// The exported functions of the byte-string records, one per row of
// byte_string_members.def.

#include <cstdint>

#include "api/byte_string_records.h"
#include "api/export_table.h"
#include "wire/record_types.h"

namespace rec = rz::wire::rec;  // the rows name their records

using rz::api::BytesGetMember;
using rz::api::BytesSetMember;
using rz::api::BytesWrite;
using rz::api::kAnySize;

// Size works both ways: the caller's capacity goes in, the number of bytes delivered comes out,
// and a failed driver read sets it to 0. A capacity below min_size ends the call with the row's
// check text before the driver is asked.
#define RZ_BYTES_GET(name, type, min_size, check)                               \
  extern "C" RZRESULT name(std::uint8_t* Val, std::uint32_t* Size) {            \
    static constexpr BytesGetMember kMember{#name, type, min_size, check};      \
    return rz::api::byte_string_read(kMember, Val, Size);                       \
  }                                                                             \
  RZ_API_ORDINAL(name)
// Size is passed by value here because nothing is reported back. A max_size of kAnySize sets no
// upper bound, as no 32-bit Size exceeds it.
#define RZ_BYTES_SET(name, type, min_size, max_size, check, kind)                          \
  extern "C" RZRESULT name(const std::uint8_t* Val, std::uint32_t Size) {                  \
    static constexpr BytesSetMember kMember{#name,    type,  min_size,                     \
                                            max_size, check, BytesWrite::kind};            \
    return rz::api::byte_string_write(kMember, Val, Size);                                 \
  }                                                                                        \
  RZ_API_ORDINAL(name)
#include "api/byte_string_members.def"
#undef RZ_BYTES_GET
#undef RZ_BYTES_SET
