// The one read and one write implementation of the byte-string records
// (byte_string_records.h); the members differ in record type and size rule.

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "api/byte_string_records.h"
#include "api/call_frame.h"
#include "api/connection.h"
#include "api/record_storage.h"
#include "api/value_dump.h"
#include "rzapi.h"

namespace rz::api {
namespace {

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

}  // namespace

RZRESULT byte_string_read(const BytesGetMember& member, std::uint8_t* Val, std::uint32_t* Size) {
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

RZRESULT byte_string_write(const BytesSetMember& member, const std::uint8_t* Val,
                           std::uint32_t Size) {
  const CallFrame frame(member.name);
  if (Val == nullptr) return frame.leave(RZ_INVALID_PARAMETER, "Val == NULL");
  if (Size < member.min_size || Size > member.max_size) {
    return frame.leave(RZ_INVALID_PARAMETER, member.size_check);
  }
  HeapRecord record(Size, member.record_type);
  if (!record.ok()) return frame.leave(RZ_NO_MEMORY);
  if (member.kind == BytesWrite::kKeyMaterial) {
    dump_removed_text(Size);
  } else {
    dump_text(reinterpret_cast<const char*>(Val), Size);
  }
  // An odd size loses its last byte: the record holds whole words.
  std::memcpy(record.data_bytes(), Val, record.capacity_bytes());
  return frame.leave(generic_write(record.ltv()));
}

}  // namespace rz::api
