#pragma once
// The card vendor table: the manufacturer names that AdapterInfo reports,
// indexed by the high byte of the card profile's first data word. An
// ordered list ending at the first null entry (room for 100).

#include <cstddef>

namespace rz::model {

inline constexpr std::size_t kCardVendorSlots = 100;
extern const char16_t* const kCardVendors[kCardVendorSlots];

// Entries before the first null one.
std::size_t card_vendor_count();

}  // namespace rz::model
