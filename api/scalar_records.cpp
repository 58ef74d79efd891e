/*
 * Turns one table row into one driver exchange. Both entry points open a CallFrame, check their
 * argument before any traffic, and leave through the frame with the driver's result. The row's
 * kind selects the extra steps around the exchange: another record, a nested read or a wait.
 */
#include "api/scalar_records.h"

#include "api/call_frame.h"
#include "api/check_text.h"
#include "api/connection.h"
#include "api/port_status.h"
#include "api/value_dump.h"
#include "driver/ltv.h"
#include "platform/os/clock.h"

namespace rz::api {
namespace {

constexpr std::uint16_t kRadioStatusRecord = rec::kRadioStatus;
constexpr std::size_t kRadioStatusWords = 14;
constexpr std::size_t kRadioStatusWord = 10;
// A status word of 0xC001 gives 1; 0x8000 or 0x4000 alone gives 0, hence the comparison with the
// whole mask.
constexpr std::uint16_t kRadioOnBits = 0xC000;  // bits 15 and 14 both set: the radio is on
constexpr std::uint32_t kRadioSettleMs = 1000;

// 1 when the radio is on; no value dump, as the status read never had one.
RZRESULT read_radio_status(std::int32_t* Val) {
  rz::driver::LtvBuffer<kRadioStatusWords> record(kRadioStatusRecord);
  const RZRESULT result = generic_read(record.ltv());
  if (result == RZ_SUCCESS) {
    *Val = (record.data[kRadioStatusWord] & kRadioOnBits) == kRadioOnBits ? 1 : 0;
  }
  return result;
}

RZRESULT read_value(const ScalarMember& member, std::int32_t* Val) {
  rz::driver::LtvBuffer<1> record(member.record_type);
  const RZRESULT result = generic_read(record.ltv());
  if (result == RZ_SUCCESS) {
    *Val = record.data[0];
    dump_int(*Val);
  }
  return result;
}

}  // namespace

RZRESULT scalar_read(const ScalarMember& member, std::int32_t* Val) {
  const CallFrame frame(member.read_trace);
  if (Val == nullptr) return frame.leave(RZ_INVALID_PARAMETER, "Val == NULL");
  if (member.read_kind == ScalarRead::kRadioStatus) return frame.leave(read_radio_status(Val));
  const RZRESULT result = read_value(member, Val);
  const char* check = nullptr;
  // The nested read is given the result but can only add check text; the code returned stays that
  // of the value read.
  if (member.read_kind == ScalarRead::kCurrentState) check = nested_port_status_read(result);
  return frame.leave(result, check);
}

RZRESULT scalar_write(const ScalarMember& member, std::int32_t Val) {
  const CallFrame frame(member.write_name);
  if (Val < member.low || Val > member.high) {
    return frame.leave(RZ_INVALID_PARAMETER, IntervalText(member.low, member.high).c_str());
  }
  dump_int(Val);
  rz::driver::LtvBuffer<1> record(member.record_type);
  // The range check has to come first: 65536 would be sent as 0 here, 65535 goes out as 0xFFFF.
  record.data[0] = static_cast<std::uint16_t>(Val);
  const RZRESULT result = generic_write(record.ltv());
  if (member.write_kind == ScalarWrite::kWaitAfter) rz::os::sleep_ms(kRadioSettleMs);
  return frame.leave(result);
}

}  // namespace rz::api
