// The number fields of the current profile record, one exported pair per
// row of number_fields.def. A getter hands out the field; a setter takes a
// signed value inside its range. Nothing reaches the registry or the card
// until the profile is stored or activated.
//
// The setter ranges are not the load ranges of the setting table (power
// management 0..2 here, 0..1 on load; channel 1..14 here, 0..14 on load;
// network type 0..7 here, 0..9 on load): a value accepted here can still
// load back as its default.

#include <cstdint>

#include "api/call_frame.h"
#include "api/export_table.h"
#include "api/profiles/profile_state.h"
#include "rzapi.h"

using rz::api::CallFrame;
using namespace rz::profiles;
using namespace rz::profiles::api;

namespace {

struct NumberRow {
  std::uint32_t recRezonInfo::*field;
  std::int32_t low;
  std::int32_t high;
  const char* check;
};

RZRESULT number_get(const char* function, const NumberRow& row, std::int32_t* Val) {
  const CallFrame frame(function);
  if (Val == nullptr) return frame.leave(RZ_INVALID_PARAMETER, "Val == NULL");
  *Val = static_cast<std::int32_t>(state().rec.*row.field);
  return frame.leave(RZ_SUCCESS);
}

RZRESULT number_set(const char* function, const NumberRow& row, std::int32_t Val) {
  const CallFrame frame(function);
  if (Val < row.low || Val > row.high) return frame.leave(RZ_INVALID_PARAMETER, row.check);
  state().rec.*row.field = static_cast<std::uint32_t>(Val);
  return frame.leave(RZ_SUCCESS);
}

}  // namespace

#define RZ_PROFILE_NUMBER(get, set, field, low, high, check)                                      \
  namespace {                                                                                     \
  constexpr NumberRow get##_row{&recRezonInfo::field, low, high, check};                          \
  }                                                                                               \
  extern "C" RZRESULT get(std::int32_t* Val) { return number_get(#get, get##_row, Val); }         \
  RZ_API_ORDINAL(get)                                                                             \
  extern "C" RZRESULT set(std::int32_t Val) { return number_set(#set, get##_row, Val); }          \
  RZ_API_ORDINAL(set)
#include "api/profiles/number_fields.def"
#undef RZ_PROFILE_NUMBER
