#pragma once
// A station address: 6 bytes in transmission order.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rz::emu {

using MacAddress = std::array<std::uint8_t, 6>;

inline constexpr MacAddress kBroadcast = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// Accepts six two-digit hex bytes separated by ':' or '-', or twelve hex
// digits without separators.
std::optional<MacAddress> parse_mac(std::string_view text);

// "02-52-5a-00-00-01", the form the system shows addresses in.
std::string format_mac(const MacAddress& mac);

inline bool is_group_address(const MacAddress& mac) { return (mac[0] & 1) != 0; }

}  // namespace rz::emu
