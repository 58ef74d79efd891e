#pragma once
// The stored key text that reaches the driver (registry value "Encryption",
// or record 0x0900 when a profile is activated) and the key records it sets.
// Key bytes never leave this file in clear: callers get lengths and flags.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "wire/keycodec/key_record.h"

namespace rz::emu {

class Card;

// Decodes 8-bit text (each byte one character; a trailing zero ends it).
// nullopt unless it gives a whole key record with the right tag, header and
// key lengths of 0, 5 or 13.
std::optional<keycodec::EncryptionRecord> decode_key_text(std::span<const std::uint8_t> text);
std::optional<keycodec::EncryptionRecord> decode_key_text(std::u16string_view text);

// Puts the record into the card: default keys (0xFCB0), encryption enabled
// (0xFC20) and the key used for sending (0xFCB1).
void apply_key_record(Card& card, const keycodec::EncryptionRecord& record);

// An activated profile hands over its stored key text (record 0x0900); the
// driver takes the keys out of it at once. false when the card holds none
// that decodes (a write of it was checked, so that is only a card without).
bool apply_stored_key_text(Card& card);

}  // namespace rz::emu
