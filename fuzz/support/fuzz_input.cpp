/*
 * Hands out one fuzz input through a single cursor that only moves forward. The wider reads are
 * built on byte() and bytes(), so the end of input is handled in those two. split_records works on
 * the raw bytes without a cursor, and its spans point into the caller's data.
 */
#include "fuzz/support/fuzz_input.h"

#include <algorithm>
#include <cstring>

namespace rz::fuzz {

std::uint8_t FuzzInput::byte() { return done() ? 0 : data_[pos_++]; }

std::uint16_t FuzzInput::word() {
  // The low byte is read in its own statement because the operands of | have no fixed evaluation
  // order.
  const std::uint16_t lo = byte();
  return static_cast<std::uint16_t>(lo | (byte() << 8));
}

std::uint32_t FuzzInput::dword() {
  const std::uint32_t lo = word();
  return lo | (static_cast<std::uint32_t>(word()) << 16);
}

std::span<const std::uint8_t> FuzzInput::bytes(std::size_t n) {
  const std::size_t take = std::min(n, remaining());
  const std::span<const std::uint8_t> out(data_ + std::min(pos_, size_), take);
  pos_ += take;
  return out;
}

std::vector<std::uint8_t> FuzzInput::piece(bool long_length) {
  const std::size_t n = long_length ? word() : byte();
  const auto b = bytes(n);
  return {b.begin(), b.end()};
}

std::u16string FuzzInput::text16(std::size_t n) {
  std::u16string s;
  for (std::size_t i = 0; i < n && !done(); ++i) s.push_back(static_cast<char16_t>(word()));
  return s;
}

std::vector<std::span<const std::uint8_t>> split_records(const std::uint8_t* data, std::size_t size) {
  static constexpr std::uint8_t kSeparator[] = {'\n', '-', '-', '\n'};
  std::vector<std::span<const std::uint8_t>> out;
  std::size_t start = 0;
  for (std::size_t i = 0; i + sizeof kSeparator <= size; ++i) {
    if (std::memcmp(data + i, kSeparator, sizeof kSeparator) != 0) continue;
    out.emplace_back(data + start, i - start);
    start = i + sizeof kSeparator;
    // The loop's increment then lands on start, so separators cannot overlap.
    i = start - 1;
  }
  // The tail is added even when empty, so empty input yields one empty record.
  out.emplace_back(data + start, size - start);
  return out;
}

}  // namespace rz::fuzz
