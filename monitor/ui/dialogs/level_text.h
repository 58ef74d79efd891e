#pragma once
// How the tool dialogs write levels, addresses and counts.

#include <cstdint>
#include <string>

namespace rz::monitor::dialogs {

// A raw signal or noise level in dBm: the low byte r of raw, clamped to
// 47..139, minus 149 (so -102 to -10).
int raw_to_dbm(std::uint32_t raw);

// A 6-byte address as "%02x-%02x-%02x-%02x-%02x-%02x".
std::u16string mac_text(const std::uint8_t* address);

// A number as "%d".
std::u16string decimal_text(std::int32_t value);

}  // namespace rz::monitor::dialogs
