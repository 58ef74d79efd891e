// Where the key code comes from. The codec's key is a constant of the
// product, but keeping it as a setting (environment RZ_CRYPT_CODE, read by
// every program of the device alike) lets an installation choose its own
// instead of relying on the one compiled in. A value that is not exactly 12
// hexadecimal digits is ignored in favour of the built-in one, so a typo can
// never produce texts that nothing else can decode.

#include <cstdlib>
#include <cstring>

#include "wire/keycodec/key_codec.h"
#include "wire/keycodec/key_record.h"

namespace rz::keycodec {
namespace {

constexpr char16_t kBuiltinCode[kKeyCodeLength + 1] = u"5A3C91E07B2D";
constexpr const char* kCodeSetting = "RZ_CRYPT_CODE";

bool is_hex_digit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool valid_code(const char* v) {
  if (v == nullptr || std::strlen(v) != kKeyCodeLength) return false;
  for (std::size_t i = 0; i < kKeyCodeLength; ++i) {
    if (!is_hex_digit(v[i])) return false;
  }
  return true;
}

}  // namespace

const char16_t* builtin_crypt_code() { return kBuiltinCode; }

const char16_t* crypt_code() {
  thread_local char16_t code[kKeyCodeLength + 1];
  const char* v = std::getenv(kCodeSetting);
  if (!valid_code(v)) return kBuiltinCode;
  for (std::size_t i = 0; i < kKeyCodeLength; ++i) code[i] = static_cast<char16_t>(v[i]);
  code[kKeyCodeLength] = 0;
  return code;
}

void default_key_record(std::uint8_t (&out)[kEncryptionRecordSize]) {
  EncryptionRecord rec{};
  rec.tag = kEncryptionTag;
  rec.key_id = 0;
  rec.enabled = 0;
  rec.length = kKeyRecordLength;
  rec.type = kDefaultKeysRecordType;
  std::memcpy(out, &rec, sizeof rec);
}

// Derived from the default record rather than written out, so it always
// matches the key code in force.
const char16_t* default_stored_key_text() {
  thread_local char16_t text[kStoredTextLength + 1];
  std::uint8_t record[kEncryptionRecordSize];
  default_key_record(record);
  WEPCode(crypt_code(), text, record, kEncryptionRecordSize);
  return text;
}

}  // namespace rz::keycodec
