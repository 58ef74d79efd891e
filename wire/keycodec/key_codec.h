#pragma once
// The stored-key codec: a profile's 76-byte key record is never written to
// the registry in clear but as a 102-character text scrambled with the key
// code. The same text is what an activated profile hands to the driver, so
// the driver side (the card emulator) decodes with this code too.

#include <cstddef>
#include <cstdint>

namespace rz::keycodec {

inline constexpr std::size_t kEncryptionRecordSize = 76;  // recEncryption
inline constexpr std::size_t kStoredTextLength = 102;     // characters, without terminator
inline constexpr std::uint32_t kEncryptionTag = 0x48576877;
inline constexpr std::size_t kKeyCodeLength = 12;  // hexadecimal digits

// Characters of a stored text: six-bit values shifted up to "&".."e".
inline constexpr char16_t kFirstTextChar = u'&';
inline constexpr char16_t kLastTextChar = u'e';

// The key code in force: the value of the environment setting RZ_CRYPT_CODE
// when it holds exactly 12 hexadecimal digits, else the built-in default.
// Every program of the device (the API library, the station monitor, the
// card emulator) reads the same setting, so what one encodes another decodes.
// The returned text stays valid on the calling thread until its next call.
const char16_t* crypt_code();

// The built-in key code (used when RZ_CRYPT_CODE is unset or malformed).
const char16_t* builtin_crypt_code();

// Record -> text. out needs 4 * ceil(count / 3) + 1 units. Returns the
// characters written (0 only for count 0).
std::uint32_t WEPCode(const char16_t* key_code, char16_t* out, const std::uint8_t* bytes,
                      std::uint32_t count);

// Text -> record. out_record receives at most kEncryptionRecordSize bytes:
// a text of more than 102 characters decodes its first 102 only, since
// the rest would describe bytes beyond the record. Returns the bytes
// written (0 for a text of fewer than two characters).
std::uint32_t WEPDecode(const char16_t* key_code, std::uint8_t* out_record, const char16_t* text);

// The same for a text of 8-bit characters of the given length (the form in
// which an activated profile reaches the driver); each byte is one character.
std::uint32_t WEPDecode8(const char16_t* key_code, std::uint8_t* out_record, const char* text,
                         std::size_t length);

// The default key record: tag, key 0 for sending, encryption off, the
// default-keys record header and four empty keys.
void default_key_record(std::uint8_t (&out)[kEncryptionRecordSize]);

// The default stored-key text: the default key record encoded with the key
// code in force. Valid on the calling thread until its next call.
const char16_t* default_stored_key_text();

}  // namespace rz::keycodec
