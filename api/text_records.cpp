// Records that hold a short 8-bit text: record length 18, data word 0 the
// text length in bytes (0 to 32), then 32 bytes of text. Callers pass UTF-16
// text with a size in characters. One read and one write implementation;
// the members differ in record type, size limits and their codes.

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "api/call_frame.h"
#include "api/connection.h"
#include "api/export_table.h"
#include "api/library_reset.h"
#include "api/port_status.h"
#include "api/printable.h"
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

struct TextRead {
  const char* name;
  std::uint16_t record_type;
  std::uint32_t min_size;  // smallest *Size accepted
  RZRESULT too_small;      // the code for a smaller one
  const char* too_small_check;
  bool current_state;  // ends with the nested port-status read
};

struct TextWrite {
  const char* name;
  std::uint16_t record_type;
  RZRESULT too_long;  // the code for Size above 32
  bool printable_only;
};

constexpr TextRead kSsidGet{"RZSSIDGet", 0xFC04, 32, RZ_INVALID_PARAMETER, "*Size < 32", false};
constexpr TextRead kOwnNameGet{"RZOwnNameGet", 0xFC0E, 32, RZ_INPUT_BUFFER_INSUFFICIENT,
                               "*Size < 32", false};
constexpr TextRead kDesiredSsidGet{"RZDesiredSSIDGet", 0xFC02, 32, RZ_INVALID_PARAMETER,
                                   "*Size < 32", false};
constexpr TextRead kScanSsidGet{"RZScanSSIDGet", 0xFCB2, 32, RZ_INVALID_PARAMETER, "*Size < 32",
                                false};
constexpr TextRead kRegulatoryDomainsGet{"RZRegulatoryDomainsGet", 0xFD11, 10,
                                         RZ_INPUT_BUFFER_INSUFFICIENT, "*Size < 10", false};
constexpr TextRead kCurrentSsidGet{"RZCurrentSSIDGet", 0xFD41, 32, RZ_INPUT_BUFFER_INSUFFICIENT,
                                   "*Size < 32", true};

constexpr TextWrite kSsidSet{"RZSSIDSet", 0xFC04, RZ_INVALID_PARAMETER, false};
constexpr TextWrite kOwnNameSet{"RZOwnNameSet", 0xFC0E, RZ_INVALID_PARAMETER, true};
constexpr TextWrite kDesiredSsidSet{"RZDesiredSSIDSet", 0xFC02, RZ_INPUT_BUFFER_INSUFFICIENT,
                                    false};
constexpr TextWrite kScanSsidSet{"RZScanSSIDSet", 0xFCB2, RZ_INVALID_PARAMETER, false};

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

RZRESULT text_read(const TextRead& member, RZCHAR* Val, std::uint32_t* Size) {
  const CallFrame frame(member.name);
  if (Val == nullptr) return frame.leave(RZ_INVALID_PARAMETER, "Val == NULL");
  if (Size == nullptr) return frame.leave(RZ_INVALID_PARAMETER, "Size == NULL");
  if (*Size < member.min_size) return frame.leave(member.too_small, member.too_small_check);
  TextRecord record(member.record_type);
  const RZRESULT read = generic_read(record.ltv());
  const RZRESULT result = take_text(record, read, Size);
  const char* check = member.current_state ? nested_port_status_read(result) : nullptr;
  if (result != read) return frame.leave(result, check);
  // Val gets the text and a terminator: one character more than *Size.
  std::size_t i = 0;
  for (; g_text[i] != 0; ++i) Val[i] = static_cast<unsigned char>(g_text[i]);
  Val[i] = 0;
  return frame.leave(result, check);
}

RZRESULT text_write(const TextWrite& member, const RZCHAR* Val, std::uint32_t Size) {
  const CallFrame frame(member.name);
  if (Val == nullptr) return frame.leave(RZ_INVALID_PARAMETER, "Val == NULL");
  if (Size > kTextBytes) return frame.leave(member.too_long, "Size > 32");
  if (member.printable_only && !is_printable_text(Val, Size)) {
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

}  // namespace
}  // namespace rz::api

using rz::api::text_read;
using rz::api::text_write;

extern "C" RZRESULT RZSSIDGet(RZCHAR* Val, std::uint32_t* Size) {
  return text_read(rz::api::kSsidGet, Val, Size);
}
RZ_API_ORDINAL(RZSSIDGet)
extern "C" RZRESULT RZSSIDSet(const RZCHAR* Val, std::uint32_t Size) {
  return text_write(rz::api::kSsidSet, Val, Size);
}
RZ_API_ORDINAL(RZSSIDSet)
extern "C" RZRESULT RZOwnNameGet(RZCHAR* Val, std::uint32_t* Size) {
  return text_read(rz::api::kOwnNameGet, Val, Size);
}
RZ_API_ORDINAL(RZOwnNameGet)
extern "C" RZRESULT RZOwnNameSet(const RZCHAR* Val, std::uint32_t Size) {
  return text_write(rz::api::kOwnNameSet, Val, Size);
}
RZ_API_ORDINAL(RZOwnNameSet)
extern "C" RZRESULT RZDesiredSSIDGet(RZCHAR* Val, std::uint32_t* Size) {
  return text_read(rz::api::kDesiredSsidGet, Val, Size);
}
RZ_API_ORDINAL(RZDesiredSSIDGet)
extern "C" RZRESULT RZDesiredSSIDSet(const RZCHAR* Val, std::uint32_t Size) {
  return text_write(rz::api::kDesiredSsidSet, Val, Size);
}
RZ_API_ORDINAL(RZDesiredSSIDSet)
extern "C" RZRESULT RZScanSSIDGet(RZCHAR* Val, std::uint32_t* Size) {
  return text_read(rz::api::kScanSsidGet, Val, Size);
}
RZ_API_ORDINAL(RZScanSSIDGet)
extern "C" RZRESULT RZScanSSIDSet(const RZCHAR* Val, std::uint32_t Size) {
  return text_write(rz::api::kScanSsidSet, Val, Size);
}
RZ_API_ORDINAL(RZScanSSIDSet)
extern "C" RZRESULT RZRegulatoryDomainsGet(RZCHAR* Val, std::uint32_t* Size) {
  return text_read(rz::api::kRegulatoryDomainsGet, Val, Size);
}
RZ_API_ORDINAL(RZRegulatoryDomainsGet)
extern "C" RZRESULT RZCurrentSSIDGet(RZCHAR* Val, std::uint32_t* Size) {
  return text_read(rz::api::kCurrentSsidGet, Val, Size);
}
RZ_API_ORDINAL(RZCurrentSSIDGet)
