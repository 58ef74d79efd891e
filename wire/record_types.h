#pragma once
// The record and notification types of the card and its driver, as named
// constants (rec::kPortType, ...), from the one table of wire/record_types.def.
// The system and the card emulator both name records from here.

#include <algorithm>
#include <array>
#include <cstdint>

namespace rz::wire::rec {

#define RZ_RECORD(name, type, ...) inline constexpr std::uint16_t k##name = type;
#define RZ_NOTICE(name, type) inline constexpr std::uint16_t k##name = type;
#include "wire/record_types.def"

namespace detail {

// Every type of the table, records and notices.
inline constexpr std::uint16_t kAllTypes[] = {
#define RZ_RECORD(name, type, ...) type,
#define RZ_NOTICE(name, type) type,
#include "wire/record_types.def"
};

constexpr bool each_type_once() {
  std::array<std::uint16_t, std::size(kAllTypes)> types{};
  std::copy(std::begin(kAllTypes), std::end(kAllTypes), types.begin());
  std::sort(types.begin(), types.end());
  return std::adjacent_find(types.begin(), types.end()) == types.end();
}

}  // namespace detail
static_assert(detail::each_type_once(), "each record type has one row");

}  // namespace rz::wire::rec
