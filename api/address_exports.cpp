// The exported functions of the MAC-address records, one per row of
// address_members.def.

#include <cstdint>

#include "api/address_records.h"
#include "api/export_table.h"
#include "wire/record_types.h"

namespace rec = rz::wire::rec;  // the rows name their records

using rz::api::AddressGetMember;
using rz::api::AddressRead;
using rz::api::AddressSetMember;
using rz::api::AddressWrite;

// Each get row becomes a C-linkage function that only hands its constant kMember to address_read,
// so behaviour the getters share belongs there. #name turns the row's function name into the text
// that the entry and exit lines show.
#define RZ_ADDRESS_GET(name, type, kind)                                       \
  extern "C" RZRESULT name(std::uint8_t* Val) {                                \
    static constexpr AddressGetMember kMember{#name, type, AddressRead::kind}; \
    return rz::api::address_read(kMember, Val);                                \
  }                                                                            \
  RZ_API_ORDINAL(name)
// The set rows take a const Val and pick from AddressWrite: a kNoGroup row makes address_write
// refuse a group address before it builds a record.
#define RZ_ADDRESS_SET(name, type, kind)                                        \
  extern "C" RZRESULT name(const std::uint8_t* Val) {                           \
    static constexpr AddressSetMember kMember{#name, type, AddressWrite::kind}; \
    return rz::api::address_write(kMember, Val);                                \
  }                                                                             \
  RZ_API_ORDINAL(name)
#include "api/address_members.def"
#undef RZ_ADDRESS_GET
#undef RZ_ADDRESS_SET
