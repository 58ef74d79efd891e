// The exported functions of the short-text records, one per row of
// text_members.def.

#include <cstdint>

#include "api/export_table.h"
#include "api/text_records.h"
#include "wire/record_types.h"

namespace rec = rz::wire::rec;  // the rows name their records

using rz::api::TextGetMember;
using rz::api::TextRead;
using rz::api::TextSetMember;
using rz::api::TextWrite;

// A row gives its kind as a bare enumerator, which TextRead:: qualifies here, so a name outside
// that enum does not compile. #name makes the exported name the one that text_read hands to its
// CallFrame. Being constexpr, the row takes only compile-time constants.
#define RZ_TEXT_GET(name, type, min_size, too_small, check, kind)                         \
  extern "C" RZRESULT name(RZCHAR* Val, std::uint32_t* Size) {                            \
    static constexpr TextGetMember kMember{#name, type, min_size, too_small, check,       \
                                           TextRead::kind};                               \
    return rz::api::text_read(kMember, Val, Size);                                        \
  }                                                                                       \
  RZ_API_ORDINAL(name)
// Unlike a read row, this one carries no check text: text_write has the fixed "Size > 32", and
// only the code returned for it differs by row. Size counts characters here.
#define RZ_TEXT_SET(name, type, too_long, kind)                                           \
  extern "C" RZRESULT name(const RZCHAR* Val, std::uint32_t Size) {                       \
    static constexpr TextSetMember kMember{#name, type, too_long, TextWrite::kind};       \
    return rz::api::text_write(kMember, Val, Size);                                       \
  }                                                                                       \
  RZ_API_ORDINAL(name)
#include "api/text_members.def"
#undef RZ_TEXT_GET
#undef RZ_TEXT_SET
