// Records that hold one MAC address (6 bytes in transmission order, record
// length 4). One read and one write implementation; the members differ in
// record type, the group-address check and the nested port-status read.

#include <cstdint>
#include <cstring>

#include "api/call_frame.h"
#include "api/connection.h"
#include "api/export_table.h"
#include "api/port_status.h"
#include "api/value_dump.h"
#include "driver/ltv.h"
#include "rzapi.h"

namespace rz::api {
namespace {

constexpr std::size_t kAddressBytes = 6;
using AddressRecord = rz::driver::LtvBuffer<kAddressBytes / 2>;

struct AddressRead {
  const char* name;
  std::uint16_t record_type;
  bool current_state;  // ends with the nested port-status read
};

struct AddressWrite {
  const char* name;
  std::uint16_t record_type;
  bool refuses_group;  // the station's own addresses cannot be group addresses
};

constexpr AddressRead kOwnMacAddressGet{"RZOwnMACAddressGet", 0xFC01, false};
constexpr AddressRead kWdsAddressGet{"RZWDSAddressGet", 0xFC08, false};
constexpr AddressRead kCurrentBssidGet{"RZCurrentBSSIDGet", 0xFD42, true};
constexpr AddressRead kOwnMacAdrGet{"RZOwnMACAdrGet", 0xFFF7, false};
constexpr AddressWrite kOwnMacAddressSet{"RZOwnMACAddressSet", 0xFC01, true};
constexpr AddressWrite kWdsAddressSet{"RZWDSAddressSet", 0xFC08, true};
constexpr AddressWrite kOwnMacAdrSet{"RZOwnMACAdrSet", 0xFFF7, false};

RZRESULT address_read(const AddressRead& member, std::uint8_t* Val) {
  const CallFrame frame(member.name);
  if (Val == nullptr) return frame.leave(RZ_INVALID_PARAMETER, "Val == NULL");
  AddressRecord record(member.record_type);
  const RZRESULT result = generic_read(record.ltv());
  if (result == RZ_SUCCESS) {
    std::memcpy(Val, record.data, kAddressBytes);
    dump_address(Val);
  }
  const char* check = member.current_state ? nested_port_status_read(result) : nullptr;
  return frame.leave(result, check);
}

RZRESULT address_write(const AddressWrite& member, const std::uint8_t* Val) {
  const CallFrame frame(member.name);
  if (Val == nullptr) return frame.leave(RZ_INVALID_PARAMETER, "Val == NULL");
  if (member.refuses_group && (Val[0] & 1) == 1) {
    return frame.leave(RZ_INVALID_PARAMETER, "(Val [0] & 1) == 1");
  }
  dump_address(Val);
  AddressRecord record(member.record_type);
  std::memcpy(record.data, Val, kAddressBytes);
  return frame.leave(generic_write(record.ltv()));
}

}  // namespace
}  // namespace rz::api

using rz::api::address_read;
using rz::api::address_write;

extern "C" RZRESULT RZOwnMACAddressGet(std::uint8_t* Val) {
  return address_read(rz::api::kOwnMacAddressGet, Val);
}
RZ_API_ORDINAL(RZOwnMACAddressGet)
extern "C" RZRESULT RZOwnMACAddressSet(const std::uint8_t* Val) {
  return address_write(rz::api::kOwnMacAddressSet, Val);
}
RZ_API_ORDINAL(RZOwnMACAddressSet)
extern "C" RZRESULT RZWDSAddressGet(std::uint8_t* Val) {
  return address_read(rz::api::kWdsAddressGet, Val);
}
RZ_API_ORDINAL(RZWDSAddressGet)
extern "C" RZRESULT RZWDSAddressSet(const std::uint8_t* Val) {
  return address_write(rz::api::kWdsAddressSet, Val);
}
RZ_API_ORDINAL(RZWDSAddressSet)
extern "C" RZRESULT RZCurrentBSSIDGet(std::uint8_t* Val) {
  return address_read(rz::api::kCurrentBssidGet, Val);
}
RZ_API_ORDINAL(RZCurrentBSSIDGet)
extern "C" RZRESULT RZOwnMACAdrGet(std::uint8_t* Val) {
  return address_read(rz::api::kOwnMacAdrGet, Val);
}
RZ_API_ORDINAL(RZOwnMACAdrGet)
extern "C" RZRESULT RZOwnMACAdrSet(const std::uint8_t* Val) {
  return address_write(rz::api::kOwnMacAdrSet, Val);
}
RZ_API_ORDINAL(RZOwnMACAdrSet)
