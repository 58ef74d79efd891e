/*
 * Formats values as trace lines and hands them to RZLog, which drops them when tracing is off. The
 * arguments are built before that is decided, so a dump costs some work even then. Widened text
 * sits in one shared buffer, hence at most one such text per line.
 */
#include "api/value_dump.h"

#include <cstddef>
#include <cstdint>

#include "api/trace_log.h"
#include "rzapi.h"

namespace rz::api {
namespace {

constexpr std::size_t kBitTextSize = 44;

// 32 bits as 0/1 digits, most significant first, in eight groups of four
// separated by one blank (39 characters).
void bit_text(std::uint32_t value, char (&out)[kBitTextSize]) {
  std::size_t pos = 0;
  for (int bit = 31; bit >= 0; --bit) {
    out[pos++] = ((value >> bit) & 1u) != 0 ? '1' : '0';
    if (bit % 4 == 0 && bit != 0) out[pos++] = ' ';
  }
  out[pos] = 0;
}

// Width and precision are passed as int: 0x80000000 would turn negative, so it is capped at
// 0x7fffffff.
int traced_size(std::uint32_t size) {
  return static_cast<int>(size > 0x7fffffffu ? 0x7fffffffu : size);
}

}  // namespace

void dump_int(std::int32_t value) {
  char bits[kBitTextSize];
  bit_text(static_cast<std::uint32_t>(value), bits);
  RZLog(u"Int has value <%d> (0x%08X) [%s]\n", value, static_cast<unsigned>(value),
        widen_for_trace(bits));
}

void dump_address(const std::uint8_t* address) {
  // The buffer's address as the device's 32-bit pointers printed it.
  RZLog(u"MACAddress at <0x%x>\n",
        static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(address)));
  // A null address still gets the line above, but has no bytes to read.
  if (address == nullptr) return;
  RZLog(u"has value <%02x.%02x.%02x.%02x.%02x.%02x>\n", address[0], address[1], address[2],
        address[3], address[4], address[5]);
}

void dump_text(const char* text, std::uint32_t size) {
  if (size == 0) return;
  const int n = traced_size(size);
  // As width, n pads a text that ends early: "ab" with size 5 gets three leading blanks.
  RZLog(u"String of size <%d> has value <%*.*s>\n", n, n, n, widen_for_trace(text, size));
}

void dump_removed_text(std::uint32_t size) {
  if (size == 0) return;
  RZLog(u"String of size <%d> has value <[REMOVED]>\n", traced_size(size));
}

}  // namespace rz::api
