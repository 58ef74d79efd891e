#pragma once
// Ltv: the caller's view of one driver record, 16-bit little-endian words.
// Word 0 is the length (words that follow, counting the type word), word 1
// the record type, then length - 1 data words in the caller's storage.
//
// Before a read the caller sets length to the capacity of its storage. After
// a read the length word holds what the driver reported, which may exceed
// that capacity; only the capacity was filled.

#include <cstddef>
#include <cstdint>

namespace rz::driver {

struct Ltv {
  std::uint16_t length;
  std::uint16_t type;
  // followed by the data words
};
static_assert(sizeof(Ltv) == 4);

// Storage for a record of N data words; ltv() is what the channel takes.
template <std::size_t N>
struct LtvBuffer {
  static_assert(N >= 1);
  Ltv head{static_cast<std::uint16_t>(N + 1), 0};
  std::uint16_t data[N] = {};

  LtvBuffer() = default;
  explicit LtvBuffer(std::uint16_t type) : head{static_cast<std::uint16_t>(N + 1), type} {}
  Ltv* ltv() { return &head; }
  const Ltv* ltv() const { return &head; }
};

// The data words of a record held in any storage that starts with an Ltv.
inline std::uint16_t* ltv_data(Ltv* record) {
  return reinterpret_cast<std::uint16_t*>(reinterpret_cast<std::uint8_t*>(record) + sizeof(Ltv));
}
inline const std::uint16_t* ltv_data(const Ltv* record) {
  return reinterpret_cast<const std::uint16_t*>(reinterpret_cast<const std::uint8_t*>(record) +
                                                sizeof(Ltv));
}

}  // namespace rz::driver

namespace rz::driver {
static_assert(offsetof(LtvBuffer<1>, data) == sizeof(Ltv), "data words follow the header");
static_assert(sizeof(LtvBuffer<5>) == 14);
}  // namespace rz::driver
