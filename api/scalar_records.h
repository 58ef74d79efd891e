#pragma once
// The one-word records (scalar_members.def): one data table and one read
// and one write implementation that walk it. A read stores the record's
// value zero-extended (0 to 65535); a write checks the member's range, then
// sends the low 16 bits.

#include <cstddef>
#include <cstdint>

#include "api/export_table.h"
#include "rzapi.h"
#include "wire/record_types.h"

namespace rz::api {

namespace rec = rz::wire::rec;

enum class ScalarRead : std::uint8_t {
  kPlain,
  kRadioStatus,   // reads the radio status record 0x0825 instead of the row's
  kCurrentState,  // ends with the nested port-status read
};
enum class ScalarWrite : std::uint8_t {
  kNone,       // a status record: no write
  kPlain,
  kWaitAfter,  // one second after the write, whatever it returned
};

struct ScalarMember {
  const char* read_name;   // export name of the read
  const char* read_trace;  // name in the read's trace lines
  const char* write_name;  // null for a status record
  std::uint16_t record_type;
  std::int32_t low;  // the closed range a write accepts
  std::int32_t high;
  std::uint16_t read_ordinal;
  std::uint16_t write_ordinal;  // 0 for a status record
  ScalarRead read_kind;
  ScalarWrite write_kind;
};

inline constexpr ScalarMember kScalarMembers[] = {
#define RZ_SCALAR_RW(get, set, type, low, high, read_kind, write_kind)                     \
  {#get, #get, #set, type, low, high, ordinal_of(#get), ordinal_of(#set), ScalarRead::read_kind, \
   ScalarWrite::write_kind},
#define RZ_SCALAR_RO(get, traced, type, read_kind) \
  {#get, traced, nullptr, type, 0, 0, ordinal_of(#get), 0, ScalarRead::read_kind, ScalarWrite::kNone},
#include "api/scalar_members.def"
#undef RZ_SCALAR_RW
#undef RZ_SCALAR_RO
};

// Row numbers of the table, by read name.
enum class Scalar : std::size_t {
#define RZ_SCALAR_RW(get, ...) get,
#define RZ_SCALAR_RO(get, ...) get,
#include "api/scalar_members.def"
#undef RZ_SCALAR_RW
#undef RZ_SCALAR_RO
};

inline constexpr const ScalarMember& scalar_member(Scalar row) {
  return kScalarMembers[static_cast<std::size_t>(row)];
}

RZRESULT scalar_read(const ScalarMember& member, std::int32_t* Val);
RZRESULT scalar_write(const ScalarMember& member, std::int32_t Val);

}  // namespace rz::api
