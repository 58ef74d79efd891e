// The one read and one write implementation of the MAC-address records
// (address_records.h); the members differ in record type, the group-address
// check and the nested port-status read.

#include <cstdint>
#include <cstring>

#include "api/address_records.h"
#include "api/call_frame.h"
#include "api/connection.h"
#include "api/port_status.h"
#include "api/value_dump.h"
#include "driver/ltv.h"
#include "rzapi.h"

namespace rz::api {
namespace {

// LtvBuffer counts 16-bit words, so 6 bytes become 3 data words.
constexpr std::size_t kAddressBytes = 6;
using AddressRecord = rz::driver::LtvBuffer<kAddressBytes / 2>;

}  // namespace

RZRESULT address_read(const AddressGetMember& member, std::uint8_t* Val) {
  const CallFrame frame(member.name);
  if (Val == nullptr) return frame.leave(RZ_INVALID_PARAMETER, "Val == NULL");
  AddressRecord record(member.record_type);
  const RZRESULT result = generic_read(record.ltv());
  // Val is written only after a successful read; on failure the caller's bytes stay as they were.
  if (result == RZ_SUCCESS) {
    std::memcpy(Val, record.data, kAddressBytes);
    dump_address(Val);
  }
  // This runs after a failed read too. It can change only the check text of the exit line, since
  // leave still returns result.
  const char* check =
      member.kind == AddressRead::kCurrentState ? nested_port_status_read(result) : nullptr;
  return frame.leave(result, check);
}

RZRESULT address_write(const AddressSetMember& member, const std::uint8_t* Val) {
  const CallFrame frame(member.name);
  if (Val == nullptr) return frame.leave(RZ_INVALID_PARAMETER, "Val == NULL");
  // The lowest bit of the first byte marks a group address: 0x01 and 0xFF are refused, 0x02
  // passes.
  if (member.kind == AddressWrite::kNoGroup && (Val[0] & 1) == 1) {
    return frame.leave(RZ_INVALID_PARAMETER, "(Val [0] & 1) == 1");
  }
  dump_address(Val);
  AddressRecord record(member.record_type);
  std::memcpy(record.data, Val, kAddressBytes);
  return frame.leave(generic_write(record.ltv()));
}

}  // namespace rz::api
