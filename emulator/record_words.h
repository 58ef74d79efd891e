#pragma once
// Record contents as data words (the words after the type word), and the
// conversions between them and texts, addresses and byte strings.

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "emulator/mac_address.h"

namespace rz::emu {

using Words = std::vector<std::uint16_t>;
using RecordMap = std::map<std::uint16_t, Words>;

inline constexpr std::size_t kTextBytes = 32;

// Bytes packed two per word, little-endian; an odd count gets a zero byte.
Words words_from_bytes(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> bytes_from_words(std::span<const std::uint16_t> words);

// Text record contents: length word, then 32 bytes (cut to 32).
Words text_words(std::string_view text);
// The text of a text record (at most 32 bytes, as its length word says).
std::string text_from_words(std::span<const std::uint16_t> words);

Words address_words(const MacAddress& mac);
MacAddress address_from_words(std::span<const std::uint16_t> words);

}  // namespace rz::emu
