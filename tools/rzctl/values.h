#pragma once
// Values given on the command line. Each parser accepts the whole text or
// nothing, so a typo never reaches the library as some other value.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rzctl {

// Decimal with an optional sign, or 0x hexadecimal; within 32-bit signed.
std::optional<std::int32_t> parse_int32(std::string_view text);
// Decimal, within [min, max].
std::optional<std::uint32_t> parse_count(std::string_view text, std::uint32_t min,
                                         std::uint32_t max);

using Mac = std::array<std::uint8_t, 6>;
// Six hexadecimal byte pairs separated by '-' or ':' (or none).
std::optional<Mac> parse_mac(std::string_view text);

// Hexadecimal byte pairs; blanks, ':', '-' and ',' between bytes are ignored.
std::optional<std::vector<std::uint8_t>> parse_hex_bytes(std::string_view text);

// A UTF-8 argument as device text: every character up to U+00FF becomes the
// UTF-16 unit of the same value; nullopt when one does not fit in 8 bits.
std::optional<std::u16string> device_text(std::string_view utf8);

}  // namespace rzctl
