#pragma once
// Little-endian access to record and frame bytes. Records on the wire are
// 16-bit words; frames and descriptors are bytes. All accessors are bounds
// checked by the caller's span (an out-of-range offset is a programming error
// and asserts).

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>

namespace rz::emu::le {

inline std::uint16_t get16(std::span<const std::uint8_t> b, std::size_t at) {
  assert(at + 2 <= b.size());
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

inline std::uint32_t get32(std::span<const std::uint8_t> b, std::size_t at) {
  assert(at + 4 <= b.size());
  return std::uint32_t{b[at]} | (std::uint32_t{b[at + 1]} << 8) | (std::uint32_t{b[at + 2]} << 16) |
         (std::uint32_t{b[at + 3]} << 24);
}

inline void put16(std::span<std::uint8_t> b, std::size_t at, std::uint16_t v) {
  assert(at + 2 <= b.size());
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

inline void put32(std::span<std::uint8_t> b, std::size_t at, std::uint32_t v) {
  assert(at + 4 <= b.size());
  for (std::size_t i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace rz::emu::le
