// The profile store and list functions of the API library: initialisation,
// the handle walk, insert and delete, loading and storing the current
// profile, reading the active configuration, and the driver identity kept
// in the registry.

#include <algorithm>
#include <cstdint>

#include "api/call_frame.h"
#include "api/export_table.h"
#include "driver/driver_param_key.h"
#include "driver/os_type.h"
#include "platform/text/wide_string.h"
#include "wire/keycodec/key_codec.h"
#include "api/profiles/profile_state.h"
#include "api/profiles/store_transaction.h"
#include "regaccess/reg_access.h"
#include "api/profiles/registry_layout.h"
#include "api/profiles/settings_io.h"
#include "rzapi.h"

using rz::api::CallFrame;
using namespace rz::profiles;
using namespace rz::profiles::api;

namespace {

// Plug-and-play identifiers of the supported card models; only the list's
// being non-empty matters to the supported-card test.
const char16_t* const kSupportedCards[] = {u"RZ-ZEB-PCCARD-0001", u"RZ-ZEB-PCCARD-0002",
                                           u"RZ-ZEB-CF-0003", u"RZ-ZEB-CF-0004", nullptr};

constexpr char kWepDecodeCheck[] =
    "0 == WEPDecode ( CRYPT_CODE, &recRezonInfo.recEncryption, recRezonInfo.szEncryption )";
constexpr char kWepCodeCheck[] =
    "0 == WEPCode ( CRYPT_CODE, recRezonInfo.szEncryption, &recRezonInfo.recEncryption, "
    "sizeof (recRezonInfo.recEncryption) )";

// Lowest profile number from `from` to 14 whose slot holds a name; 0 for none.
// The walk reads the slots directly, without the name lookup.
std::uint32_t next_named(std::uint32_t from) {
  for (std::uint32_t n = from; n <= kLastProfile; ++n) {
    if (state().list.slots[n][0] != 0) return n;
  }
  return 0;
}

RZRESULT handle_result(std::uint32_t found, std::uint32_t* Val) {
  *Val = found;
  return found != 0 ? RZ_SUCCESS : RZ_DATA_NOT_AVAILABLE;
}

}  // namespace

extern "C" RZRESULT RZInitializeProfiles(void) {
  const CallFrame frame("RZInitializeProfiles");
  if (rz::driver::GetOSType(nullptr) == rz::driver::OS_UNKNOWN) {
    return frame.leave(RZ_DATA_NOT_AVAILABLE, "GetOSType (NULL) == OS_UNKNOWN");
  }
  ProfileApiState& s = state();
  reset_current_record();
  s.inserted = false;
  if (rz::driver::is_supported_card(kSupportedCards) == 1) {
    rz::regaccess::reg_write_number(kRoot, driver_key(), kValueDriverEnable, 1);
  }
  RZLog(u"Registry path <%s>\n", driver_key());
  ProfileListLoad(driver_key(), base_key(), s.list);
  IdentityLoad(driver_key(), s.rec);
  return frame.leave(RZ_SUCCESS);
}
RZ_API_ORDINAL(RZInitializeProfiles)

extern "C" RZRESULT RZCurrentProfileNumberGet(std::uint32_t* Val) {
  const CallFrame frame("RZCurrentProfileNumberGet");
  if (Val == nullptr) return frame.leave(RZ_INVALID_PARAMETER, "Val == NULL");
  *Val = state().list.current;
  return frame.leave(RZ_SUCCESS);
}
RZ_API_ORDINAL(RZCurrentProfileNumberGet)

extern "C" RZRESULT RZFirstProfileHandleGet(std::uint32_t* Val) {
  const CallFrame frame("RZFirstProfileHandleGet");
  if (Val == nullptr) return frame.leave(RZ_INVALID_PARAMETER, "Val == NULL");
  return frame.leave(handle_result(next_named(kFirstProfile), Val));
}
RZ_API_ORDINAL(RZFirstProfileHandleGet)

extern "C" RZRESULT RZNextProfileHandleGet(std::uint32_t Cur, std::uint32_t* Val) {
  const CallFrame frame("RZNextProfileHandleGet");
  if (!ValidHandle(Cur)) return frame.leave(RZ_INVALID_PARAMETER, "!ValidHandle (Cur)");
  if (Val == nullptr) return frame.leave(RZ_INVALID_PARAMETER, "Val == NULL");
  return frame.leave(handle_result(next_named(Cur + 1), Val));
}
RZ_API_ORDINAL(RZNextProfileHandleGet)

extern "C" RZRESULT RZConfigNameGet(std::uint32_t Cur, RZCHAR* Val, std::uint32_t* Size) {
  const CallFrame frame("RZConfigNameGet");
  if (!ValidHandle(Cur)) return frame.leave(RZ_INVALID_PARAMETER, "!ValidHandle (Cur)");
  if (Val == nullptr) return frame.leave(RZ_INVALID_PARAMETER, "Val == NULL");
  // Without a size the caller's buffer cannot be known; refuse instead of guessing.
  if (Size == nullptr) return frame.leave(RZ_INVALID_PARAMETER, "Size == NULL");
  if (*Size < kTextUnits) {
    return frame.leave(RZ_INVALID_PARAMETER, "*Size < SIZEOF (recRezonInfo.szConfigName)");
  }
  *Size = kTextUnits;
  const char16_t* name = profile_name(Cur);
  std::fill(Val, Val + kTextUnits, char16_t{0});
  const std::size_t len = rz::text::wcopy(Val, kTextUnits, name);
  *Size = static_cast<std::uint32_t>(len);
  return frame.leave(RZ_SUCCESS);
}
RZ_API_ORDINAL(RZConfigNameGet)

extern "C" RZRESULT RZProfileIns(std::uint32_t* Val) {
  const CallFrame frame("RZProfileIns");
  if (Val == nullptr) return frame.leave(RZ_INVALID_PARAMETER, "Val == NULL");
  for (std::uint32_t n = kFirstProfile; n <= kLastProfile; ++n) {
    if (profile_name(n)[0] != 0) continue;
    // Only the memory changes: the profile reaches the registry when it is
    // named and stored.
    state().list.current = n;
    state().inserted = true;
    reset_current_record();
    *Val = n;
    return frame.leave(RZ_SUCCESS);
  }
  *Val = 0;
  return frame.leave(RZ_DATA_NOT_WRITEABLE);
}
RZ_API_ORDINAL(RZProfileIns)

extern "C" RZRESULT RZProfileDel(std::uint32_t Cur) {
  const CallFrame frame("RZProfileDel");
  if (!ValidHandle(Cur)) return frame.leave(RZ_INVALID_PARAMETER, "!ValidHandle (Cur)");
  // The current number stays, even when it names the deleted profile.
  if (const StoreOutcome out = delete_profile(Cur); out.code != RZ_SUCCESS) {
    return frame.leave(out.code, out.check);
  }
  return frame.leave(RZ_SUCCESS);
}
RZ_API_ORDINAL(RZProfileDel)

extern "C" RZRESULT RZCurrentProfileGet(std::uint32_t Cur) {
  const CallFrame frame("RZCurrentProfileGet");
  if (!ValidHandle(Cur)) return frame.leave(RZ_INVALID_PARAMETER, "!ValidHandle (Cur)");
  ProfileApiState& s = state();
  if (profile_name(Cur)[0] != 0) {
    s.list.current = Cur;
    s.inserted = false;
  }
  load_current_profile();
  const bool decoded = rz::keycodec::WEPDecode(
                           rz::keycodec::crypt_code(),
                           reinterpret_cast<std::uint8_t*>(&s.rec.recEncryption),
                           s.rec.szEncryption) != 0;
  if (!decoded) return frame.leave(RZ_DATA_NOT_AVAILABLE, kWepDecodeCheck);
  return frame.leave(RZ_SUCCESS);
}
RZ_API_ORDINAL(RZCurrentProfileGet)

extern "C" RZRESULT RZCurrentProfileSet(void) {
  const CallFrame frame("RZCurrentProfileSet");
  ProfileApiState& s = state();
  if (rz::keycodec::WEPCode(rz::keycodec::crypt_code(), s.rec.szEncryption,
                            reinterpret_cast<const std::uint8_t*>(&s.rec.recEncryption),
                            sizeof s.rec.recEncryption) == 0) {
    return frame.leave(RZ_DATA_NOT_WRITEABLE, kWepCodeCheck);
  }
  if (const StoreOutcome out = store_current_profile(); out.code != RZ_SUCCESS) {
    return frame.leave(out.code, out.check);
  }
  return frame.leave(RZ_SUCCESS);
}
RZ_API_ORDINAL(RZCurrentProfileSet)

extern "C" RZRESULT RZActiveProfileGet(std::uint32_t* Val) {
  const CallFrame frame("RZActiveProfileGet");
  if (Val == nullptr) return frame.leave(RZ_INVALID_PARAMETER, "Val == NULL");
  // The stored text is not decoded: the key record keeps what it held.
  load_active_configuration();
  *Val = kNoProfile;
  return frame.leave(RZ_SUCCESS);
}
RZ_API_ORDINAL(RZActiveProfileGet)

extern "C" RZRESULT RZREGIdentityGet(IdentityBuffer* Val) {
  const CallFrame frame("RZREGIdentityGet");
  if (Val == nullptr) return frame.leave(RZ_INVALID_PARAMETER, "Val == NULL");
  if (Val->TS.Type != IdentityBufferType) {
    return frame.leave(RZ_INVALID_PARAMETER, "Val->TS.Type != IdentityBufferType");
  }
  if (Val->TS.Size != sizeof(IdentityBuffer)) {
    return frame.leave(RZ_INVALID_PARAMETER, "Val->TS.Size != sizeof (IdentityBuffer)");
  }
  if (RZInitializeProfiles() != RZ_SUCCESS) {
    return frame.leave(RZ_DATA_NOT_AVAILABLE, "RZInitializeProfiles () != RZ_SUCCESS");
  }
  Val->Variant = state().rec.dwDriverVariant;
  Val->Major = state().rec.dwDriverMajor;
  Val->Minor = state().rec.dwDriverMinor;
  return frame.leave(RZ_SUCCESS);
}
RZ_API_ORDINAL(RZREGIdentityGet)
