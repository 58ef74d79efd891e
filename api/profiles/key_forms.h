#pragma once
// The two forms in which a caller gives or sees a WEP key (its own
// characters, or two hexadecimal digits per byte), their validity tests, and
// the conversion between the caller's KeyBuffer and the profile's key record.

#include <cstdint>

#include "wire/keycodec/key_record.h"
#include "rzapi.h"

namespace rz::profiles::api {

// Valid ASCII key: 0, 5 or 13 printable characters. Valid hex key: 0, 10 or
// 26 hexadecimal digits. The length is tested first, then the characters in
// order. Silent on success; a failure leaves an exit line under "IsAsc" or
// "IsHex" naming the failed test. RZ_SUCCESS or RZ_INVALID_PARAMETER.
RZRESULT IsAsc(const char* key, std::uint32_t len);
RZRESULT IsHex(const char* key, std::uint32_t len);

// IsAsc for RZ_KEYASC, IsHex for RZ_KEYHEX.
RZRESULT check_key_form(std::uint32_t form, const char* key, std::uint32_t len);

// Puts the bytes of a key given in form into entry (ASCII: the characters;
// hex: one byte per digit pair). The key must have passed check_key_form.
void store_key(std::uint32_t form, const char* key, std::uint32_t len,
               rz::keycodec::KeyEntry& entry);

// The number of characters that key entry takes in form (its bytes, or two
// digits per byte); the byte count is cut to the largest valid key.
std::uint32_t key_text_length(std::uint32_t form, const rz::keycodec::KeyEntry& entry);
// The form a key is shown in: RZ_KEYASC when its bytes are a valid ASCII
// key, else RZ_KEYHEX (the failed IsAsc test is traced).
std::uint32_t shown_form(const rz::keycodec::KeyEntry& entry);

// Traced under their own names. ValidEncryptionData: RZ_SUCCESS or
// RZ_INVALID_PARAMETER. GetEncryptionData fills form, key number and keys of
// buf from rec; SetEncryptionData rebuilds rec from buf (which must be
// valid), with the given enabled flag.
RZRESULT ValidEncryptionData(const KeyBuffer& buf);
void GetEncryptionData(KeyBuffer& buf, const rz::keycodec::EncryptionRecord& rec);
void SetEncryptionData(const KeyBuffer& buf, rz::keycodec::EncryptionRecord& rec,
                       std::uint16_t enabled);

// Overwrites memory that held key characters.
void wipe(void* p, std::size_t n);

}  // namespace rz::profiles::api
