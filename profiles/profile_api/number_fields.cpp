// The number fields of the current profile record. A getter hands out the
// field; a setter takes a signed value inside its range. Nothing reaches the
// registry or the card until the profile is stored or activated.
//
// The setter ranges are not the load ranges of the setting table (power
// management 0..2 here, 0..1 on load; channel 1..14 here, 0..14 on load;
// network type 0..7 here, 0..9 on load): a value accepted here can still
// load back as its default.

#include <cstdint>

#include "api/call_frame.h"
#include "api/export_table.h"
#include "profiles/profile_api/profile_state.h"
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

enum Row {
  kPortType,
  kChannel,
  kPMEnabled,
  kRadioStatus,
  kCreateIBSS,
  kNetworkType,
  kTCPIPBehavior
};

constexpr NumberRow kRows[] = {
    {&recRezonInfo::dwPortType, 1, 3, "!INTERVAL (1, <=, Val, <=, 3)"},
    {&recRezonInfo::dwOwnChannel, 1, 14, "!INTERVAL (1, <=, Val, <=, 14)"},
    {&recRezonInfo::dwPMEnabled, 0, 2, "!INTERVAL (0, <=, Val, <=, 2)"},
    // A driver-scope field: only an activation stores it.
    {&recRezonInfo::dwDriverEnable, 0, 1, "!INTERVAL (0, <=, Val, <=, 1)"},
    {&recRezonInfo::dwCreateIBSS, 0, 1, "!INTERVAL (0, <=, Val, <=, 1)"},
    {&recRezonInfo::dwNetworkType, 0, MAX_INFRASTRUCTURE - 1,
     "!INTERVAL (0, <=, Val, <, MAX_INFRASTRUCTURE)"},
    {&recRezonInfo::dwTCPIPBehavior, 0, 1, "!INTERVAL (0, <=, Val, <=, 1)"},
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

#define RZ_NUMBER_ACCESSORS(row, get, set)                                                 \
  extern "C" RZRESULT get(std::int32_t* Val) { return number_get(#get, kRows[row], Val); } \
  RZ_API_ORDINAL(get)                                                                      \
  extern "C" RZRESULT set(std::int32_t Val) { return number_set(#set, kRows[row], Val); }  \
  RZ_API_ORDINAL(set)

RZ_NUMBER_ACCESSORS(kPortType, RZCurrentProfilePortTypeGet, RZCurrentProfilePortTypeSet)
RZ_NUMBER_ACCESSORS(kChannel, RZCurrentProfileChannelGet, RZCurrentProfileChannelSet)
RZ_NUMBER_ACCESSORS(kPMEnabled, RZCurrentProfilePMEnabledGet, RZCurrentProfilePMEnabledSet)
RZ_NUMBER_ACCESSORS(kRadioStatus, RZCurrentProfileRadioStatusGet, RZCurrentProfileRadioStatusSet)
RZ_NUMBER_ACCESSORS(kCreateIBSS, RZCurrentProfileCreateIBSSGet, RZCurrentProfileCreateIBSSSet)
RZ_NUMBER_ACCESSORS(kNetworkType, RZCurrentProfileNetworkTypeGet, RZCurrentProfileNetworkTypeSet)
RZ_NUMBER_ACCESSORS(kTCPIPBehavior, RZCurrentProfileTCPIPBehaviorGet,
                    RZCurrentProfileTCPIPBehaviorSet)
