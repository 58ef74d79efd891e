// The WEP keys of the current profile record. Key characters never leave
// the library in clear: getters hand out the form, the length and "*" for
// every character; only the stored text (scrambled) carries the keys.

#include <cstdint>
#include <cstring>

#include "api/call_frame.h"
#include "api/export_table.h"
#include "api/typed_buffer.h"
#include "api/profiles/key_forms.h"
#include "api/profiles/profile_state.h"
#include "rzapi.h"

using rz::api::CallFrame;
using namespace rz::profiles;
using namespace rz::profiles::api;

namespace {

constexpr char kMask = '*';
constexpr std::uint32_t kLongestKeyText = 2 * 13;

rz::keycodec::EncryptionRecord& keys() { return state().rec.recEncryption; }

constexpr rz::api::BufferKind kKeyBufferKind = RZ_BUFFER_KIND(KeyBuffer);

}  // namespace

extern "C" RZRESULT RZCurrentProfileEncryptionEnabledGet(std::int32_t* Val) {
  const CallFrame frame("RZCurrentProfileEncryptionEnabledGet");
  if (Val == nullptr) return frame.leave(RZ_INVALID_PARAMETER, "Val == NULL");
  *Val = keys().enabled;
  return frame.leave(RZ_SUCCESS);
}
RZ_API_ORDINAL(RZCurrentProfileEncryptionEnabledGet)

extern "C" RZRESULT RZCurrentProfileEncryptionEnabledSet(std::int32_t Val) {
  const CallFrame frame("RZCurrentProfileEncryptionEnabledSet");
  if (!((Val == 0) || (Val == 1)))
    return frame.leave(RZ_INVALID_PARAMETER, "!((Val == FALSE) || (Val == TRUE))");
  keys().enabled = static_cast<std::uint16_t>(Val);
  state().enabled_copy = static_cast<std::uint16_t>(Val);
  return frame.leave(RZ_SUCCESS);
}
RZ_API_ORDINAL(RZCurrentProfileEncryptionEnabledSet)

extern "C" RZRESULT RZCurrentProfileEncryptionActiveKeyGet(std::int32_t* Val) {
  const CallFrame frame("RZCurrentProfileEncryptionActiveKeyGet");
  if (Val == nullptr) return frame.leave(RZ_INVALID_PARAMETER, "Val == NULL");
  *Val = keys().key_id;
  return frame.leave(RZ_SUCCESS);
}
RZ_API_ORDINAL(RZCurrentProfileEncryptionActiveKeyGet)

extern "C" RZRESULT RZCurrentProfileEncryptionActiveKeySet(std::int32_t Val) {
  const CallFrame frame("RZCurrentProfileEncryptionActiveKeySet");
  if (Val < 0 || Val >= MAX_NUM_KEYS) {
    return frame.leave(RZ_INVALID_PARAMETER, "!INTERVAL (0, <=, Val, <, MAX_NUM_KEYS)");
  }
  keys().key_id = static_cast<std::uint16_t>(Val);
  return frame.leave(RZ_SUCCESS);
}
RZ_API_ORDINAL(RZCurrentProfileEncryptionActiveKeySet)

extern "C" RZRESULT RZCurrentProfileEncryptionKeyGet(std::uint32_t KeyNum, std::uint32_t* AscHex,
                                                     char* KeyVal, std::uint32_t* KeyLen) {
  const CallFrame frame("RZCurrentProfileEncryptionKeyGet");
  if (KeyNum >= MAX_NUM_KEYS)
    return frame.leave(RZ_INVALID_PARAMETER, "!INTERVAL (0, <=, KeyNum, <, MAX_NUM_KEYS)");
  if (AscHex == nullptr) return frame.leave(RZ_INVALID_PARAMETER, "AscHex == NULL");
  if (KeyVal == nullptr) return frame.leave(RZ_INVALID_PARAMETER, "KeyVal == NULL");
  if (KeyLen == nullptr) return frame.leave(RZ_INVALID_PARAMETER, "KeyLen == NULL");
  if (*KeyLen < kLongestKeyText) return frame.leave(RZ_INVALID_PARAMETER, "*KeyLen < 2*13");
  const auto& key = keys().keys[KeyNum];
  *AscHex = shown_form(key);
  // The caller sees how long the key is in that form, never its characters.
  *KeyLen = key_text_length(*AscHex, key);
  std::memset(KeyVal, kMask, *KeyLen);
  return frame.leave(RZ_SUCCESS);
}
RZ_API_ORDINAL(RZCurrentProfileEncryptionKeyGet)

extern "C" RZRESULT RZCurrentProfileEncryptionKeySet(std::uint32_t KeyNum, std::uint32_t AscHex,
                                                     const char* KeyVal, std::uint32_t KeyLen) {
  const CallFrame frame("RZCurrentProfileEncryptionKeySet");
  if (KeyNum >= MAX_NUM_KEYS)
    return frame.leave(RZ_INVALID_PARAMETER, "!INTERVAL (0, <=, KeyNum, <, MAX_NUM_KEYS)");
  if (!((AscHex == RZ_KEYASC) || (AscHex == RZ_KEYHEX))) {
    return frame.leave(RZ_INVALID_PARAMETER, "!((AscHex == RZ_KEYASC) || (AscHex == RZ_KEYHEX))");
  }
  if (KeyVal == nullptr) return frame.leave(RZ_INVALID_PARAMETER, "KeyVal == NULL");
  if (check_key_form(AscHex, KeyVal, KeyLen) != RZ_SUCCESS) {
    return frame.leave(RZ_INVALID_PARAMETER, "asc_hex (KeyVal, KeyLen) != RZ_SUCCESS");
  }
  store_key(AscHex, KeyVal, KeyLen, keys().keys[KeyNum]);
  return frame.leave(RZ_SUCCESS);
}
RZ_API_ORDINAL(RZCurrentProfileEncryptionKeySet)

extern "C" RZRESULT RZCurrentProfileEncryptionGet(KeyBuffer* Val) {
  const CallFrame frame("RZCurrentProfileEncryptionGet");
  if (const char* failed = rz::api::typed_buffer_mismatch(Val, kKeyBufferKind)) {
    return frame.leave(RZ_INVALID_PARAMETER, failed);
  }
  // The keys are put together in a copy; the caller only ever receives it
  // with every key character replaced.
  KeyBuffer local;
  std::memcpy(&local, Val, sizeof local);
  GetEncryptionData(local, keys());
  const RZRESULT valid = ValidEncryptionData(local);
  for (auto& key : local.Key) {
    std::memset(key.Keypos, kMask, key.Len < sizeof key.Keypos ? key.Len : sizeof key.Keypos);
  }
  std::memcpy(Val, &local, sizeof local);
  wipe(&local, sizeof local);
  return frame.leave(valid == RZ_SUCCESS ? RZ_SUCCESS : RZ_DATA_NOT_AVAILABLE);
}
RZ_API_ORDINAL(RZCurrentProfileEncryptionGet)

extern "C" RZRESULT RZCurrentProfileEncryptionSet(const KeyBuffer* Val) {
  const CallFrame frame("RZCurrentProfileEncryptionSet");
  if (const char* failed = rz::api::typed_buffer_mismatch(Val, kKeyBufferKind)) {
    return frame.leave(RZ_INVALID_PARAMETER, failed);
  }
  if (ValidEncryptionData(*Val) != RZ_SUCCESS) {
    return frame.leave(RZ_DATA_NOT_WRITEABLE, "ValidEncryptionData (Val) != RZ_SUCCESS");
  }
  // The enabled field comes from the last RZCurrentProfileEncryptionEnabledSet
  // of this process (off when there was none), not from the buffer.
  SetEncryptionData(*Val, keys(), state().enabled_copy);
  return frame.leave(RZ_SUCCESS);
}
RZ_API_ORDINAL(RZCurrentProfileEncryptionSet)
