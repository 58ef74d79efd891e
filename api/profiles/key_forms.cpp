#include "api/profiles/key_forms.h"

#include <algorithm>
#include <cstring>

#include "api/call_frame.h"

namespace rz::profiles::api {
namespace {

using rz::api::CallFrame;
using rz::api::exit_trace;
using rz::keycodec::KeyEntry;

constexpr std::uint32_t kLongestKey = 13;  // bytes of a valid key
constexpr char kHexDigits[] = "0123456789ABCDEF";

// Printable by the C character classes: letters, digits, punctuation, blank.
bool printable(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 0x20 && u <= 0x7E;
}

bool hex_digit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::uint8_t digit_value(char c) {
  const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  const char* at = std::strchr(kHexDigits, upper);
  return at ? static_cast<std::uint8_t>(at - kHexDigits) : 0;
}

// The stored bytes a key entry holds: a corrupt length word never reads past
// the entry's data.
std::uint32_t stored_bytes(const KeyEntry& entry) {
  return std::min<std::uint32_t>(entry.length, sizeof entry.data);
}

static_assert(2 * sizeof(KeyEntry::data) <= sizeof(::KeyEntry::Keypos),
              "every stored key fits a key buffer entry in hex");

// Writes the key's characters into out (room for 2 * 14), returns how many.
// A corrupt length comes out whole (up to the entry's data), so that the
// validity check sees it.
std::uint32_t write_key_text(std::uint32_t form, const KeyEntry& entry, char* out) {
  const std::uint32_t n = stored_bytes(entry);
  if (form == RZ_KEYASC) {
    std::memcpy(out, entry.data, n);
    return n;
  }
  for (std::uint32_t i = 0; i < n; ++i) {
    out[2 * i] = kHexDigits[entry.data[i] >> 4];
    out[2 * i + 1] = kHexDigits[entry.data[i] & 15];
  }
  return 2 * n;
}

}  // namespace

RZRESULT IsAsc(const char* key, std::uint32_t len) {
  if (!((len == 0) || (len == 5) || (len == 13))) {
    return exit_trace("IsAsc", "!((len == 0) || (len == 5) || (len == 13))", RZ_INVALID_PARAMETER);
  }
  for (std::uint32_t i = 0; i < len; ++i) {
    if (!printable(key[i]))
      return exit_trace("IsAsc", "_istprint (key [i]) == 0", RZ_INVALID_PARAMETER);
  }
  return RZ_SUCCESS;
}

RZRESULT IsHex(const char* key, std::uint32_t len) {
  if (!((len == 0) || (len == 10) || (len == 26))) {
    return exit_trace("IsHex", "!((len == 0) || (len == 10) || (len == 26))", RZ_INVALID_PARAMETER);
  }
  for (std::uint32_t i = 0; i < len; ++i) {
    if (!hex_digit(key[i]))
      return exit_trace("IsHex", "_istxdigit (key [i]) == 0", RZ_INVALID_PARAMETER);
  }
  return RZ_SUCCESS;
}

RZRESULT check_key_form(std::uint32_t form, const char* key, std::uint32_t len) {
  return form == RZ_KEYASC ? IsAsc(key, len) : IsHex(key, len);
}

void store_key(std::uint32_t form, const char* key, std::uint32_t len, KeyEntry& entry) {
  // No bytes of a longer previous key stay behind.
  wipe(entry.data, sizeof entry.data);
  if (form == RZ_KEYASC) {
    std::memcpy(entry.data, key, len);
    entry.length = static_cast<std::uint16_t>(len);
    return;
  }
  const std::uint32_t n = len / 2;
  for (std::uint32_t i = 0; i < n; ++i) {
    entry.data[i] =
        static_cast<std::uint8_t>(digit_value(key[2 * i]) << 4 | digit_value(key[2 * i + 1]));
  }
  entry.length = static_cast<std::uint16_t>(n);
}

std::uint32_t key_text_length(std::uint32_t form, const KeyEntry& entry) {
  const std::uint32_t n = std::min(stored_bytes(entry), kLongestKey);
  return form == RZ_KEYASC ? n : 2 * n;
}

std::uint32_t shown_form(const KeyEntry& entry) {
  // A stored length above 14 fails the length test before any byte is read.
  return IsAsc(reinterpret_cast<const char*>(entry.data), entry.length) == RZ_SUCCESS ? RZ_KEYASC
                                                                                      : RZ_KEYHEX;
}

RZRESULT ValidEncryptionData(const KeyBuffer& buf) {
  const CallFrame frame("ValidEncryptionData");
  if (!((buf.AsciiHex == RZ_KEYASC) || (buf.AsciiHex == RZ_KEYHEX))) {
    return frame.leave(RZ_INVALID_PARAMETER,
                       "!((Val->AsciiHex == RZ_KEYASC) || (Val->AsciiHex == RZ_KEYHEX))");
  }
  if (buf.KeyId >= MAX_NUM_KEYS) {
    return frame.leave(RZ_INVALID_PARAMETER, "!INTERVAL (0, <=, Val->KeyId, <, MAX_NUM_KEYS)");
  }
  for (const ::KeyEntry& key : buf.Key) {
    if (check_key_form(buf.AsciiHex, key.Keypos, key.Len) != RZ_SUCCESS) {
      return frame.leave(RZ_INVALID_PARAMETER, "asc_hex (Key->Keypos, Key->Len) != RZ_SUCCESS");
    }
  }
  return frame.leave(RZ_SUCCESS);
}

void GetEncryptionData(KeyBuffer& buf, const rz::keycodec::EncryptionRecord& rec) {
  const CallFrame frame("GetEncryptionData");
  buf.AsciiHex = RZ_KEYASC;
  buf.KeyId = rec.key_id;
  for (const auto& key : rec.keys) {
    if (shown_form(key) == RZ_KEYHEX) {
      buf.AsciiHex = RZ_KEYHEX;
      break;
    }
  }
  for (std::size_t k = 0; k < MAX_NUM_KEYS; ++k) {
    buf.Key[k].Len = write_key_text(buf.AsciiHex, rec.keys[k], buf.Key[k].Keypos);
  }
  frame.leave(RZ_SUCCESS);
}

void SetEncryptionData(const KeyBuffer& buf, rz::keycodec::EncryptionRecord& rec,
                       std::uint16_t enabled) {
  const CallFrame frame("SetEncryptionData");
  wipe(&rec, sizeof rec);
  rec.tag = rz::keycodec::kEncryptionTag;
  rec.key_id = static_cast<std::uint16_t>(buf.KeyId & 0xFFFF);
  rec.enabled = enabled;
  rec.length = rz::keycodec::kKeyRecordLength;
  rec.type = rz::keycodec::kDefaultKeysRecordType;
  for (std::size_t k = 0; k < MAX_NUM_KEYS; ++k) {
    store_key(buf.AsciiHex, buf.Key[k].Keypos, buf.Key[k].Len, rec.keys[k]);
  }
  frame.leave(RZ_SUCCESS);
}

void wipe(void* p, std::size_t n) {
  volatile auto* bytes = static_cast<volatile unsigned char*>(p);
  for (std::size_t i = 0; i < n; ++i) bytes[i] = 0;
}

}  // namespace rz::profiles::api
