// The text fields of the current profile record, one exported pair per row
// of text_fields.def. Every accessor has the same shape (sizes count UTF-16
// characters, a getter needs room for the whole 256-unit field); the rows
// differ in field, names, check texts and what happens around the copy.

#include <algorithm>
#include <cstdint>

#include "api/call_frame.h"
#include "api/export_table.h"
#include "platform/text/wide_string.h"
#include "wire/keycodec/key_codec.h"
#include "api/profiles/profile_state.h"
#include "rzapi.h"

using rz::api::CallFrame;
using namespace rz::profiles;
using namespace rz::profiles::api;

namespace {

struct Outcome {
  RZRESULT code;
  const char* check;
};
constexpr Outcome kDone{RZ_SUCCESS, nullptr};

// The stored text always shows the current key record.
Outcome encode_keys() {
  recRezonInfo& rec = state().rec;
  if (rz::keycodec::WEPCode(rz::keycodec::crypt_code(), rec.szEncryption,
                            reinterpret_cast<const std::uint8_t*>(&rec.recEncryption),
                            sizeof rec.recEncryption) == 0) {
    return {RZ_DATA_NOT_WRITEABLE,
            "0 == WEPCode ( CRYPT_CODE, recRezonInfo.szEncryption, &recRezonInfo.recEncryption, "
            "sizeof (recRezonInfo.recEncryption) )"};
  }
  return kDone;
}

// A stored text given by the caller becomes the key record at once.
Outcome decode_keys(const RZCHAR*) {
  recRezonInfo& rec = state().rec;
  if (rz::keycodec::WEPDecode(rz::keycodec::crypt_code(),
                              reinterpret_cast<std::uint8_t*>(&rec.recEncryption),
                              rec.szEncryption) == 0) {
    return {
        RZ_DATA_NOT_AVAILABLE,
        "0 == WEPDecode ( CRYPT_CODE, &recRezonInfo.recEncryption, recRezonInfo.szEncryption )"};
  }
  return kDone;
}

// The name goes to the record and to the current profile's slot whole (cut
// to 255 characters): the size argument only gates the call.
Outcome mirror_name(const RZCHAR* text) {
  ProfileApiState& s = state();
  std::fill(std::begin(s.rec.szConfigName), std::end(s.rec.szConfigName), char16_t{0});
  const std::u16string_view name(text, rz::text::wlen_bounded(text, kTextUnits - 1));
  rz::text::wcopy(s.rec.szConfigName, kTextUnits, name);
  if (s.list.current < kNameSlots) rz::text::wcopy(s.list.slots[s.list.current], kTextUnits, name);
  return kDone;
}

struct TextRow {
  TextField recRezonInfo::*field;
  const char* get_check;
  const char* set_check;
  Outcome (*before_get)();
  Outcome (*after_set)(const RZCHAR* text);
};

RZRESULT text_get(const char* function, const TextRow& row, RZCHAR* Val, std::uint32_t* Size) {
  const CallFrame frame(function);
  if (Val == nullptr) return frame.leave(RZ_INVALID_PARAMETER, "Val == NULL");
  // Without a size the caller's buffer cannot be known; refuse instead of guessing.
  if (Size == nullptr) return frame.leave(RZ_INVALID_PARAMETER, "Size == NULL");
  if (*Size < kTextUnits) return frame.leave(RZ_INVALID_PARAMETER, row.get_check);
  if (row.before_get) {
    const Outcome o = row.before_get();
    if (o.code != RZ_SUCCESS) return frame.leave(o.code, o.check);
  }
  *Size = kTextUnits;
  std::fill(Val, Val + kTextUnits, char16_t{0});
  const std::size_t len = rz::text::wcopy(Val, kTextUnits, state().rec.*row.field);
  *Size = static_cast<std::uint32_t>(len);
  return frame.leave(RZ_SUCCESS);
}

RZRESULT text_set(const char* function, const TextRow& row, const RZCHAR* Val, std::uint32_t Size) {
  const CallFrame frame(function);
  if (Val == nullptr) return frame.leave(RZ_INVALID_PARAMETER, "Val == NULL");
  if (Size > kTextUnits) return frame.leave(RZ_INVALID_PARAMETER, row.set_check);
  TextField& field = state().rec.*row.field;
  std::fill(std::begin(field), std::end(field), char16_t{0});
  const std::size_t len = rz::text::wlen_bounded(Val, std::min<std::size_t>(Size, kTextUnits - 1));
  std::copy(Val, Val + len, field);
  if (row.after_set) {
    const Outcome o = row.after_set(Val);
    if (o.code != RZ_SUCCESS) return frame.leave(o.code, o.check);
  }
  return frame.leave(RZ_SUCCESS);
}

}  // namespace

#define RZ_PROFILE_TEXT(get, set, field, get_check, set_check, before_get, after_set)           \
  namespace {                                                                                     \
  constexpr TextRow get##_row{&recRezonInfo::field, get_check, set_check, before_get, after_set}; \
  }                                                                                               \
  extern "C" RZRESULT get(RZCHAR* Val, std::uint32_t* Size) {                                     \
    return text_get(#get, get##_row, Val, Size);                                                  \
  }                                                                                               \
  RZ_API_ORDINAL(get)                                                                             \
  extern "C" RZRESULT set(const RZCHAR* Val, std::uint32_t Size) {                                \
    return text_set(#set, get##_row, Val, Size);                                                  \
  }                                                                                               \
  RZ_API_ORDINAL(set)
#include "api/profiles/text_fields.def"
#undef RZ_PROFILE_TEXT
