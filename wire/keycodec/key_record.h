#pragma once
// The 76-byte key record of a profile (recEncryption). Offsets 8 to 75 have
// the layout of the card's default-keys record, which is why the record
// carries a length word and a record type of its own. Little-endian; the
// same layout in memory, scrambled in the registry and on the way to the
// driver.

#include <bit>
#include <cstddef>
#include <cstdint>

#include "wire/keycodec/key_codec.h"

namespace rz::keycodec {

inline constexpr std::size_t kNumKeys = 4;
inline constexpr std::size_t kKeyDataSize = 14;
inline constexpr std::uint16_t kKeyRecordLength = 33;  // words, counting the type word
inline constexpr std::uint16_t kDefaultKeysRecordType = 0xFCB0;

#pragma pack(push, 1)
struct KeyEntry {
  std::uint16_t length;  // bytes of key data in use: 0, 5 or 13
  std::uint8_t data[kKeyDataSize];
};

struct EncryptionRecord {
  std::uint32_t tag;      // kEncryptionTag
  std::uint16_t key_id;   // key used for sending, 0..3
  std::uint16_t enabled;  // 1 when encryption is on
  std::uint16_t length;   // kKeyRecordLength
  std::uint16_t type;     // kDefaultKeysRecordType
  KeyEntry keys[kNumKeys];
};
#pragma pack(pop)

static_assert(std::endian::native == std::endian::little, "the record layout is little-endian");
static_assert(sizeof(KeyEntry) == 16);
static_assert(sizeof(EncryptionRecord) == kEncryptionRecordSize);
static_assert(offsetof(EncryptionRecord, key_id) == 4);
static_assert(offsetof(EncryptionRecord, enabled) == 6);
static_assert(offsetof(EncryptionRecord, length) == 8);
static_assert(offsetof(EncryptionRecord, type) == 10);
static_assert(offsetof(EncryptionRecord, keys) == 12);

}  // namespace rz::keycodec
