#pragma once
// Texts that come from the air or the card (network and station names, the
// trace log) are 8-bit and may hold any byte. Nothing printed may let such a
// byte reach the terminal as a control sequence or break a JSON document.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace rzctl {

// For the terminal: printable ASCII as it is, a backslash doubled, every
// other byte as \xNN.
std::string terminal_text(std::string_view bytes);

// For JSON: each byte becomes the character of the same value (the device's
// own 8-bit to UTF-16 rule), encoded as UTF-8; the JSON writer escapes the
// control characters.
std::string json_text(std::string_view bytes);

// Lower-case hexadecimal digits, two per byte, no separators.
std::string hex_text(std::span<const std::uint8_t> bytes);

// A MAC address as the system shows it: "%02x-%02x-%02x-%02x-%02x-%02x".
std::string mac_text(const std::uint8_t* mac);

}  // namespace rzctl
