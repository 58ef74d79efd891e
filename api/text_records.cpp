// The one read and one write implementation of the short-text records
// (text_records.h); the members differ in record type, size limits and
// their codes.

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "api/call_frame.h"
#include "api/connection.h"
#include "api/library_reset.h"
#include "api/port_status.h"
#include "api/printable.h"
#include "api/text_records.h"
#include "api/value_dump.h"
#include "driver/ltv.h"
#include "rzapi.h"

namespace rz::api {
namespace {

constexpr std::uint32_t kTextBytes = 32;
constexpr std::size_t kTextBufferSize = 64;
using TextRecord = rz::driver::LtvBuffer<1 + kTextBytes / 2>;

// Every text record passes through this one buffer.
char g_text[kTextBufferSize];
void reset_text_buffer() { std::memset(g_text, 0, sizeof g_text); }
const ResetHook kReset{&reset_text_buffer};

std::uint8_t* text_bytes(TextRecord& record) {
  return reinterpret_cast<std::uint8_t*>(&record.data[1]);
}

// The text buffer after a read: the record's text (a length word claiming
// more than the record holds is cut to its 32 bytes), or empty.
RZRESULT take_text(TextRecord& record, RZRESULT read, std::uint32_t* Size) {
  const std::uint32_t length = std::min<std::uint32_t>(record.data[0], kTextBytes);
  if (read == RZ_SUCCESS && length != 0) {
    if (length > *Size) return RZ_INPUT_BUFFER_INSUFFICIENT;
    std::memcpy(g_text, text_bytes(record), length);
    g_text[length] = 0;
    *Size = length;
    dump_text(g_text, length);
  } else {
    g_text[0] = 0;
    *Size = 0;
  }
  return read;
}

}  // namespace

RZRESULT text_read(const TextGetMember& member, RZCHAR* Val, std::uint32_t* Size) {
  const CallFrame frame(member.name);
  if (Val == nullptr) return frame.leave(RZ_INVALID_PARAMETER, "Val == NULL");
  if (Size == nullptr) return frame.leave(RZ_INVALID_PARAMETER, "Size == NULL");
  if (*Size < member.min_size) return frame.leave(member.too_small, member.too_small_check);
  TextRecord record(member.record_type);
  const RZRESULT read = generic_read(record.ltv());
  const RZRESULT result = take_text(record, read, Size);
  const char* check =
      member.kind == TextRead::kCurrentState ? nested_port_status_read(result) : nullptr;
  if (result != read) return frame.leave(result, check);
  // Val gets the text and a terminator: one character more than *Size.
  std::size_t i = 0;
  for (; g_text[i] != 0; ++i) Val[i] = static_cast<unsigned char>(g_text[i]);
  Val[i] = 0;
  return frame.leave(result, check);
}

RZRESULT text_write(const TextSetMember& member, const RZCHAR* Val, std::uint32_t Size) {
  const CallFrame frame(member.name);
  if (Val == nullptr) return frame.leave(RZ_INVALID_PARAMETER, "Val == NULL");
  if (Size > kTextBytes) return frame.leave(member.too_long, "Size > 32");
  if (member.kind == TextWrite::kPrintableOnly && !is_printable_text(Val, Size)) {
    return frame.leave(RZ_INVALID_PARAMETER, "RZIsPrintString (Val, Size) != 1");
  }
  // Narrowing stops at the text's terminator; the rest of the buffer is zero.
  std::memset(g_text, 0, sizeof g_text);
  for (std::uint32_t i = 0; i < Size && Val[i] != 0; ++i) g_text[i] = static_cast<char>(Val[i]);
  dump_text(g_text, Size);
  TextRecord record(member.record_type);
  record.data[0] = static_cast<std::uint16_t>(Size);
  std::memcpy(text_bytes(record), g_text, Size);
  return frame.leave(generic_write(record.ltv()));
}

}  // namespace rz::api
