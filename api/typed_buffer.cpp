/*
 * Reads driver records into caller-owned typed buffers, or fills such buffers from library data,
 * once the header at the front matches the expected kind. A record read runs in two nested call
 * frames, the outer for the export and the inner for check, driver read and conversion. Filling
 * comes last, after a successful read.
 */
#include "api/typed_buffer.h"

#include <cstring>

#include "api/call_frame.h"
#include "api/connection.h"
#include "api/port_status.h"
#include "api/record_storage.h"

namespace rz::api {
namespace {

// *checked tells whether the buffer passed its checks (and the driver was asked).
RZRESULT inner_read(const TypedRecordRead& member, void* buffer, bool* checked) {
  const CallFrame frame = member.inner_entry ? CallFrame(member.inner)
                                             : CallFrame::exit_only(member.inner);
  if (const char* mismatch = typed_buffer_mismatch(buffer, member.kind)) {
    return frame.leave(RZ_INVALID_PARAMETER, mismatch);
  }
  *checked = true;
  HeapRecord record(static_cast<std::size_t>(member.data_words) * 2, member.record_type);
  if (!record.ok()) return frame.leave(RZ_NO_MEMORY);
  const RZRESULT result = generic_read(record.ltv());
  if (result == RZ_SUCCESS) {
    if (member.fill != nullptr) {
      member.fill(buffer, record.ltv());
    } else {
      words_to_fields(buffer, record.ltv(), member.fill_words);
    }
  }
  return frame.leave(result);
}

}  // namespace

// Type is compared before size, so a buffer with both wrong reports the type. A non-null buffer
// must have a whole RZTypeSize readable, as the header is copied out before anything is known
// about it.
const char* typed_buffer_mismatch(const void* buffer, const BufferKind& kind) {
  if (buffer == nullptr) return "Val == NULL";
  RZTypeSize header;
  std::memcpy(&header, buffer, sizeof header);
  if (header.Type != kind.type) return kind.type_check;
  if (header.Size != kind.size) return kind.size_check;
  return nullptr;
}

RZRESULT typed_record_read(const TypedRecordRead& member, void* buffer) {
  const CallFrame frame(member.function);
  bool checked = false;
  // The inner frame has ended by the time this returns, so the port-status read nests in the
  // export's frame, not in the inner one.
  const RZRESULT result = inner_read(member, buffer, &checked);
  // A refused buffer makes no driver traffic at all.
  const char* check =
      member.current_state && checked ? nested_port_status_read(result) : nullptr;
  return frame.leave(result, check);
}

RZRESULT library_buffer_read(const char* function, const BufferKind& kind,
                             void (*fill)(void* buffer), void* buffer) {
  const CallFrame frame(function);
  if (const char* mismatch = typed_buffer_mismatch(buffer, kind)) {
    return frame.leave(RZ_INVALID_PARAMETER, mismatch);
  }
  fill(buffer);
  return frame.leave(RZ_SUCCESS);
}

// Word i lands 4 * i bytes past TS, and 0xFFFF becomes 0x0000FFFF, not -1. The caller keeps count
// within the record and the buffer.
void words_to_fields(void* buffer, const rz::driver::Ltv* record, std::size_t count) {
  const std::uint16_t* words = rz::driver::ltv_data(record);
  auto* fields = static_cast<std::uint8_t*>(buffer) + sizeof(RZTypeSize);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t value = words[i];
    std::memcpy(fields + 4 * i, &value, sizeof value);
  }
}

}  // namespace rz::api
