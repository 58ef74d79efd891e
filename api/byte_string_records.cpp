// Records that hold a byte string of some length (group addresses, the card
// information structure, serial number, key text, ...): record length =
// capacity in bytes / 2 + 1, the data the bytes. Callers pass a byte buffer
// and a size in bytes. One read and one write implementation; the members
// differ in record type and size rule.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "api/call_frame.h"
#include "api/connection.h"
#include "api/export_table.h"
#include "api/record_storage.h"
#include "api/value_dump.h"
#include "rzapi.h"

namespace rz::api {
namespace {

struct ByteStringRead {
  const char* name;
  std::uint16_t record_type;
  std::uint32_t min_size;  // smaller: RZ_INPUT_BUFFER_INSUFFICIENT
  const char* too_small_check;
};

struct ByteStringWrite {
  const char* name;
  std::uint16_t record_type;
  std::uint32_t min_size;  // outside min..max: RZ_INVALID_PARAMETER
  std::uint32_t max_size;
  const char* size_check;
  bool key_material;  // traced as its size only
};

constexpr std::uint32_t kAnySize = std::numeric_limits<std::uint32_t>::max();

constexpr ByteStringRead kGroupAddressesGet{"RZGroupAddressesGet", 0xFC80, 192, "*Size < 192"};
constexpr ByteStringRead kNicSerialNumberGet{"RZNICSerialNumberGet", 0xFD0A, 12, "*Size < 12"};
constexpr ByteStringRead kCisGet{"RZCISGet", 0xFD13, 480, "*Size < 480"};
constexpr ByteStringRead kReadSpGet{"RZReadSPGet", 0xFFF0, 512, "*Size < 512"};
constexpr ByteStringRead kFileNameGet{"RZFileNameGet", 0xFFFF, 30, "*Size < 30"};
constexpr ByteStringWrite kGroupAddressesSet{"RZGroupAddressesSet", 0xFC80, 0, 192, "Size > 192",
                                             false};
// The stored key text of a profile, scrambled: as good as the keys.
constexpr ByteStringWrite kEncryptionSet{"RZEncryptionSet", 0x0900, 1, kAnySize, "Size == 0",
                                         true};

RZRESULT take_bytes(HeapRecord& record, std::uint8_t* Val, std::uint32_t* Size) {
  // The length the driver reported, cut to what the record could hold.
  const std::size_t reported = (static_cast<std::size_t>(record.ltv()->length) - 1) * 2;
  if (reported > *Size) return RZ_INPUT_BUFFER_INSUFFICIENT;
  const std::uint32_t n = static_cast<std::uint32_t>(std::min(reported, record.capacity_bytes()));
  std::memcpy(Val, record.data_bytes(), n);
  if (n < *Size) Val[n] = 0;
  *Size = n;
  dump_text(reinterpret_cast<const char*>(Val), n);
  return RZ_SUCCESS;
}

RZRESULT byte_string_read(const ByteStringRead& member, std::uint8_t* Val, std::uint32_t* Size) {
  const CallFrame frame(member.name);
  if (Val == nullptr) return frame.leave(RZ_INVALID_PARAMETER, "Val == NULL");
  if (Size == nullptr) return frame.leave(RZ_INVALID_PARAMETER, "Size == NULL");
  if (*Size < member.min_size) {
    return frame.leave(RZ_INPUT_BUFFER_INSUFFICIENT, member.too_small_check);
  }
  HeapRecord record(*Size, member.record_type);
  if (!record.ok()) return frame.leave(RZ_NO_MEMORY);
  RZRESULT result = generic_read(record.ltv());
  if (result == RZ_SUCCESS) {
    result = take_bytes(record, Val, Size);
  } else if (*Size > 0) {
    Val[0] = 0;
    *Size = 0;
  }
  return frame.leave(result);
}

RZRESULT byte_string_write(const ByteStringWrite& member, const std::uint8_t* Val,
                           std::uint32_t Size) {
  const CallFrame frame(member.name);
  if (Val == nullptr) return frame.leave(RZ_INVALID_PARAMETER, "Val == NULL");
  if (Size < member.min_size || Size > member.max_size) {
    return frame.leave(RZ_INVALID_PARAMETER, member.size_check);
  }
  HeapRecord record(Size, member.record_type);
  if (!record.ok()) return frame.leave(RZ_NO_MEMORY);
  if (member.key_material) {
    dump_removed_text(Size);
  } else {
    dump_text(reinterpret_cast<const char*>(Val), Size);
  }
  // An odd size loses its last byte: the record holds whole words.
  std::memcpy(record.data_bytes(), Val, record.capacity_bytes());
  return frame.leave(generic_write(record.ltv()));
}

}  // namespace
}  // namespace rz::api

using rz::api::byte_string_read;
using rz::api::byte_string_write;

extern "C" RZRESULT RZGroupAddressesGet(std::uint8_t* Val, std::uint32_t* Size) {
  return byte_string_read(rz::api::kGroupAddressesGet, Val, Size);
}
RZ_API_ORDINAL(RZGroupAddressesGet)
extern "C" RZRESULT RZGroupAddressesSet(const std::uint8_t* Val, std::uint32_t Size) {
  return byte_string_write(rz::api::kGroupAddressesSet, Val, Size);
}
RZ_API_ORDINAL(RZGroupAddressesSet)
extern "C" RZRESULT RZNICSerialNumberGet(std::uint8_t* Val, std::uint32_t* Size) {
  return byte_string_read(rz::api::kNicSerialNumberGet, Val, Size);
}
RZ_API_ORDINAL(RZNICSerialNumberGet)
extern "C" RZRESULT RZCISGet(std::uint8_t* Val, std::uint32_t* Size) {
  return byte_string_read(rz::api::kCisGet, Val, Size);
}
RZ_API_ORDINAL(RZCISGet)
extern "C" RZRESULT RZEncryptionSet(const std::uint8_t* Val, std::uint32_t Size) {
  return byte_string_write(rz::api::kEncryptionSet, Val, Size);
}
RZ_API_ORDINAL(RZEncryptionSet)
extern "C" RZRESULT RZReadSPGet(std::uint8_t* Val, std::uint32_t* Size) {
  return byte_string_read(rz::api::kReadSpGet, Val, Size);
}
RZ_API_ORDINAL(RZReadSPGet)
extern "C" RZRESULT RZFileNameGet(std::uint8_t* Val, std::uint32_t* Size) {
  return byte_string_read(rz::api::kFileNameGet, Val, Size);
}
RZ_API_ORDINAL(RZFileNameGet)
