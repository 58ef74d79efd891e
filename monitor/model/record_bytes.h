#pragma once
// Little-endian fields of records held as bytes. Records come from the
// driver and their length words can claim more than was read, so every
// reader here takes the size of the bytes it holds and stays inside it.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace rz::model {

inline std::uint16_t le16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::uint32_t le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline void put_le16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

// Record word n (0 = length, 1 = type, 2 = data word 0) of a record of
// size bytes; 0 when the record does not hold it.
inline std::uint16_t record_word(const std::uint8_t* record, std::size_t size, std::size_t n) {
  return 2 * n + 2 <= size ? le16(record + 2 * n) : 0;
}
// Data word n of a record.
inline std::uint16_t data_word(const std::uint8_t* record, std::size_t size, std::size_t n) {
  return record_word(record, size, n + 2);
}

inline constexpr std::size_t kMacSize = 6;

}  // namespace rz::model
