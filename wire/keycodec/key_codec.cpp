// WEPCode / WEPDecode: the bit packing of Base64 (six bits per character,
// most significant first) over an alphabet that starts at "&", with every
// byte first XORed with a running value derived from the key code.

#include "wire/keycodec/key_codec.h"

namespace rz::keycodec {
namespace {

constexpr std::uint8_t kCharBase = static_cast<std::uint8_t>(kFirstTextChar);  // 38

// Only the low 8 bits of each key code character count, so two codes that
// agree in those bits scramble identically.
std::uint8_t start_value(const char16_t* key_code) {
  std::uint8_t s = 0;
  for (std::size_t i = 0; i < kKeyCodeLength; ++i) {
    const auto c = static_cast<std::uint8_t>(key_code[i] & 0xFF);
    s = static_cast<std::uint8_t>((c ^ s) + c);
  }
  return s;
}

std::uint8_t mask(std::uint8_t s, std::uint32_t i) { return static_cast<std::uint8_t>(s + i); }

std::uint32_t value_of(std::uint32_t unit) {
  return static_cast<std::uint8_t>(((unit & 0xFF) - kCharBase) & 63);
}

// Decodes n bytes from text characters fetched through at().
template <typename At>
std::uint32_t decode(const char16_t* key_code, std::uint8_t* out, std::size_t length, At at) {
  // Characters past the 102nd would describe bytes beyond the record.
  if (length > kStoredTextLength) length = kStoredTextLength;
  const auto n = static_cast<std::uint32_t>(3 * length / 4);
  const std::uint8_t s = start_value(key_code);
  for (std::uint32_t i = 0; i < n; ++i) {
    const std::size_t g = (i / 3) * 4;
    std::uint32_t byte = 0;
    switch (i % 3) {
      case 0:
        byte = (value_of(at(g)) << 2) | (value_of(at(g + 1)) >> 4);
        break;
      case 1:
        byte = ((value_of(at(g + 1)) & 15) << 4) | (value_of(at(g + 2)) >> 2);
        break;
      default:
        byte = ((value_of(at(g + 2)) & 3) << 6) | value_of(at(g + 3));
        break;
    }
    out[i] = static_cast<std::uint8_t>(byte ^ mask(s, i));
  }
  return n;
}

}  // namespace

std::uint32_t WEPCode(const char16_t* key_code, char16_t* out, const std::uint8_t* bytes,
                      std::uint32_t count) {
  const std::uint8_t s = start_value(key_code);
  out[0] = 0;
  std::uint32_t written = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t v = bytes[i] ^ mask(s, i);
    char16_t* group = out + (i / 3) * 4;
    switch (i % 3) {
      case 0:
        group[0] = static_cast<char16_t>((v >> 2) + kCharBase);
        group[1] = static_cast<char16_t>(((v & 3) << 4) + kCharBase);
        written = (i / 3) * 4 + 2;
        break;
      case 1:
        group[1] = static_cast<char16_t>(group[1] + (v >> 4));
        group[2] = static_cast<char16_t>(((v & 15) << 2) + kCharBase);
        written = (i / 3) * 4 + 3;
        break;
      default:
        group[2] = static_cast<char16_t>(group[2] + (v >> 6));
        group[3] = static_cast<char16_t>((v & 63) + kCharBase);
        written = (i / 3) * 4 + 4;
        break;
    }
    out[written] = 0;
  }
  return written;
}

std::uint32_t WEPDecode(const char16_t* key_code, std::uint8_t* out_record, const char16_t* text) {
  std::size_t length = 0;
  while (length <= kStoredTextLength && text[length] != 0) ++length;
  return decode(key_code, out_record, length,
                [text](std::size_t k) { return std::uint32_t{text[k]}; });
}

std::uint32_t WEPDecode8(const char16_t* key_code, std::uint8_t* out_record, const char* text,
                         std::size_t length) {
  return decode(key_code, out_record, length, [text](std::size_t k) {
    return std::uint32_t{static_cast<std::uint8_t>(text[k])};
  });
}

}  // namespace rz::keycodec
