#pragma once
// Records that hold one MAC address (address_members.def): 6 bytes in
// transmission order, record length 4. One read and one write
// implementation walk the rows.

#include <cstdint>

#include "rzapi.h"

namespace rz::api {

enum class AddressRead : std::uint8_t {
  kPlain,
  kCurrentState,  // ends with the nested port-status read
};
enum class AddressWrite : std::uint8_t {
  kPlain,
  kNoGroup,  // refuses a group address
};

struct AddressGetMember {
  const char* name;
  std::uint16_t record_type;
  AddressRead kind;
};

struct AddressSetMember {
  const char* name;
  std::uint16_t record_type;
  AddressWrite kind;
};

RZRESULT address_read(const AddressGetMember& member, std::uint8_t* Val);
RZRESULT address_write(const AddressSetMember& member, const std::uint8_t* Val);

}  // namespace rz::api
