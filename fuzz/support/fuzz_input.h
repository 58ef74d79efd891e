#pragma once
// The bytes of one fuzz input, taken piece by piece. Past the end every
// take gives zeros (or an empty span), so a target never has to check
// whether the input ran out; done() tells when it has.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace rz::fuzz {

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool done() const { return pos_ >= size_; }
  std::size_t remaining() const { return done() ? 0 : size_ - pos_; }

  std::uint8_t byte();
  std::uint16_t word();   // little-endian
  std::uint32_t dword();  // little-endian
  bool flag() { return byte() & 1; }
  // At most n bytes (fewer at the end of the input).
  std::span<const std::uint8_t> bytes(std::size_t n);
  std::span<const std::uint8_t> rest() { return bytes(remaining()); }
  // A piece whose length comes first (one byte, or a word when long).
  std::vector<std::uint8_t> piece(bool long_length = false);
  // UTF-16 text of n units from pairs of bytes, terminated.
  std::u16string text16(std::size_t n);

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// Splits the input at the separator "\n--\n" (how the corpora hold several
// records in one file).
std::vector<std::span<const std::uint8_t>> split_records(const std::uint8_t* data, std::size_t size);

}  // namespace rz::fuzz
