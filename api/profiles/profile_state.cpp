#include "api/profiles/profile_state.h"

#include <cstring>

#include "api/library_reset.h"
#include "driver/driver_param_key.h"
#include "platform/text/wide_string.h"
#include "wire/keycodec/key_codec.h"
#include "api/profiles/registry_layout.h"
#include "api/profiles/settings_io.h"

namespace rz::profiles::api {
namespace {

ProfileApiState g_state{};

void reset_profile_state() { std::memset(&g_state, 0, sizeof g_state); }
const rz::api::ResetHook kReset{&reset_profile_state};

}  // namespace

ProfileApiState& state() { return g_state; }

const char16_t* driver_key() { return rz::driver::driver_param_key(); }
const char16_t* base_key() { return kProfileBaseKey; }

void reset_current_record() {
  ProfileApiState& s = state();
  ProfileDefaults(kTableReader, s.rec);
  std::uint8_t record[rz::keycodec::kEncryptionRecordSize];
  rz::keycodec::default_key_record(record);
  std::memcpy(&s.rec.recEncryption, record, sizeof record);
}

const char16_t* profile_name(std::uint32_t h) {
  if (h > kLastProfile) return u"";
  ProfileApiState& s = state();
  if (h == s.list.current && s.rec.szConfigName[0] != 0) {
    rz::text::wcopy(s.list.slots[h], kTextUnits, s.rec.szConfigName);
  }
  return s.list.slots[h];
}

}  // namespace rz::profiles::api
