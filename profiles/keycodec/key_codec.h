#pragma once
// The stored-key codec: a profile's 76-byte key record is never written to
// the registry in clear but as a 102-character text scrambled with the key
// code. The same text is what an activated profile hands to the driver, so
// the driver side (the card emulator) decodes with this code too.

#include <cstddef>
#include <cstdint>

namespace rz::keycodec {

inline constexpr std::size_t kEncryptionRecordSize = 76;   // recEncryption
inline constexpr std::size_t kStoredTextLength = 102;      // characters, without terminator
inline constexpr std::uint32_t kEncryptionTag = 0x48576877;

// The key code in force: the setting's value where one is configured, else
// the built-in default (see key_code.cpp for where the setting lives).
const char16_t* crypt_code();

// Record -> text. out needs 4 * ceil(count / 3) + 1 units. Returns the
// characters written (0 only for count 0).
std::uint32_t WEPCode(const char16_t* key_code, char16_t* out, const std::uint8_t* bytes,
                      std::uint32_t count);

// Text -> record. out_record receives at most kEncryptionRecordSize bytes.
// Returns the bytes written (0 for a text of fewer than two characters).
std::uint32_t WEPDecode(const char16_t* key_code, std::uint8_t* out_record, const char16_t* text);

// The default stored-key text: the default key record encoded with the
// built-in key code.
const char16_t* default_stored_key_text();

}  // namespace rz::keycodec
