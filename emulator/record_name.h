#pragma once
// Record types as people write them: "0xFD21", "FD21" or the record's name
// from the record table ("STASupRange", any case).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rz::emu {

std::optional<std::uint16_t> parse_record_type(std::string_view text);
// "0xFD21 STASupRange" (the name when the table has one).
std::string describe_record_type(std::uint16_t type);

}  // namespace rz::emu
