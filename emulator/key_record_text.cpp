#include "emulator/key_record_text.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "emulator/card.h"
#include "emulator/record_types.h"
#include "wire/keycodec/key_codec.h"

namespace rz::emu {
namespace {

// Key ids run from 0 to 3. Lengths of 5 and 13 bytes are the secret parts of 40-bit and 104-bit
// WEP keys.
bool plausible(const keycodec::EncryptionRecord& r) {
  if (r.tag != keycodec::kEncryptionTag || r.length != keycodec::kKeyRecordLength ||
      r.type != keycodec::kDefaultKeysRecordType || r.key_id > 3 || r.enabled > 1) {
    return false;
  }
  return std::all_of(std::begin(r.keys), std::end(r.keys), [](const keycodec::KeyEntry& k) {
    return k.length == 0 || k.length == 5 || k.length == 13;
  });
}

std::optional<keycodec::EncryptionRecord> finish(const std::uint8_t* bytes, std::uint32_t n) {
  if (n < keycodec::kEncryptionRecordSize) return std::nullopt;
  keycodec::EncryptionRecord r;
  // Copied rather than cast, since a byte buffer need not be aligned for the record.
  std::memcpy(&r, bytes, sizeof r);
  if (!plausible(r)) return std::nullopt;
  return r;
}

}  // namespace

std::optional<keycodec::EncryptionRecord> decode_key_text(std::span<const std::uint8_t> text) {
  const auto end = std::find(text.begin(), text.end(), std::uint8_t{0});
  const std::string chars(text.begin(), end);
  std::uint8_t out[keycodec::kEncryptionRecordSize] = {};
  const std::uint32_t n =
      keycodec::WEPDecode8(keycodec::crypt_code(), out, chars.data(), chars.size());
  return finish(out, n);
}

std::optional<keycodec::EncryptionRecord> decode_key_text(std::u16string_view text) {
  // WEPDecode gets no length, so it needs a terminated copy; a view need not end in a zero.
  const std::u16string terminated(text.substr(0, text.find(u'\0')));
  std::uint8_t out[keycodec::kEncryptionRecordSize] = {};
  const std::uint32_t n = keycodec::WEPDecode(keycodec::crypt_code(), out, terminated.c_str());
  return finish(out, n);
}

void apply_key_record(Card& card, const keycodec::EncryptionRecord& record) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(record.keys);
  card.set(rec::kDefaultKeys, words_from_bytes({p, sizeof record.keys}));
  card.set(rec::kEncryptionEnabled, {record.enabled});
  card.set(rec::kTxKeyId, {record.key_id});
}

bool apply_stored_key_text(Card& card) {
  const Words* text = card.stored(rec::kStoredKeyText);
  if (!text) return false;
  const auto keys = decode_key_text(bytes_from_words(*text));
  if (!keys) return false;
  apply_key_record(card, *keys);
  return true;
}

}  // namespace rz::emu
