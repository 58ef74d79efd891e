/*
 * Converts record contents between data words and the byte strings, texts and addresses they
 * carry. words_from_bytes and bytes_from_words fix the byte order, low byte first, and the text
 * and address functions are built on that pair, so a change there alters them all.
 */
#include "emulator/record_words.h"

#include <algorithm>

namespace rz::emu {

Words words_from_bytes(std::span<const std::uint8_t> bytes) {
  // Rounding up gives an odd last byte its own word: bytes 01 02 03 become 0x0201 and 0x0003.
  Words w((bytes.size() + 1) / 2, 0);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    w[i / 2] = static_cast<std::uint16_t>(w[i / 2] | (bytes[i] << (8 * (i % 2))));
  }
  return w;
}

std::vector<std::uint8_t> bytes_from_words(std::span<const std::uint16_t> words) {
  std::vector<std::uint8_t> b;
  b.reserve(words.size() * 2);
  for (std::uint16_t w : words) {
    b.push_back(static_cast<std::uint8_t>(w));
    b.push_back(static_cast<std::uint8_t>(w >> 8));
  }
  return b;
}

// The result has 17 words whatever the text's length: the byte count, then 16 words of zero-padded
// text.
Words text_words(std::string_view text) {
  const std::size_t n = std::min(text.size(), kTextBytes);
  std::vector<std::uint8_t> bytes(kTextBytes, 0);
  std::copy_n(text.begin(), n, bytes.begin());
  Words w{static_cast<std::uint16_t>(n)};
  const Words body = words_from_bytes(bytes);
  w.insert(w.end(), body.begin(), body.end());
  return w;
}

std::string text_from_words(std::span<const std::uint16_t> words) {
  if (words.empty()) return {};
  const std::vector<std::uint8_t> bytes = bytes_from_words(words.subspan(1));
  // The length word may claim more than is there, so the text stops at the smallest of the claim,
  // 32 and the bytes present.
  const std::size_t n = std::min<std::size_t>({words[0], kTextBytes, bytes.size()});
  return std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
}

Words address_words(const MacAddress& mac) { return words_from_bytes(mac); }

MacAddress address_from_words(std::span<const std::uint16_t> words) {
  // Zeroed first, so too few words leave the remaining address bytes zero; extra words are
  // ignored.
  MacAddress mac{};
  const std::vector<std::uint8_t> bytes = bytes_from_words(words);
  std::copy_n(bytes.begin(), std::min(bytes.size(), mac.size()), mac.begin());
  return mac;
}

}  // namespace rz::emu
