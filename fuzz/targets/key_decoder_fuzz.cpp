// The stored-key decoder on texts from the registry and from the driver's
// side: any text decodes within the 76-byte record, and a record encodes to
// a text that decodes back to the same bytes.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "wire/keycodec/key_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace kc = rz::keycodec;
  const char16_t* code = kc::builtin_crypt_code();

  // 8-bit form: exactly the input, no terminator, in a block of its size.
  auto text8 = std::make_unique<char[]>(size + 1);
  std::memcpy(text8.get(), data, size);
  auto record = std::make_unique<std::uint8_t[]>(kc::kEncryptionRecordSize);
  const std::uint32_t n8 = kc::WEPDecode8(code, record.get(), text8.get(), size);
  if (n8 > kc::kEncryptionRecordSize) std::abort();

  // UTF-16 form: pairs of bytes, terminated.
  std::u16string text16(size / 2, u'\0');
  std::memcpy(text16.data(), data, text16.size() * 2);
  const std::size_t len = text16.find(u'\0');
  if (len != std::u16string::npos) text16.resize(len);
  auto heap16 = std::make_unique<char16_t[]>(text16.size() + 1);
  std::memcpy(heap16.get(), text16.c_str(), (text16.size() + 1) * 2);
  const std::uint32_t n16 = kc::WEPDecode(code, record.get(), heap16.get());
  if (n16 > kc::kEncryptionRecordSize) std::abort();

  // Round trip of the input's first bytes as a record.
  const std::uint32_t count =
      static_cast<std::uint32_t>(size < kc::kEncryptionRecordSize ? size : kc::kEncryptionRecordSize);
  if (count >= 2) {
    auto encoded = std::make_unique<char16_t[]>(4 * ((count + 2) / 3) + 1);
    kc::WEPCode(code, encoded.get(), data, count);
    std::uint8_t back[kc::kEncryptionRecordSize] = {};
    const std::uint32_t m = kc::WEPDecode(code, back, encoded.get());
    if (m < count || std::memcmp(back, data, count) != 0) std::abort();
  }
  return 0;
}
