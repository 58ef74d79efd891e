#include "profiles/profile_api/store_transaction.h"

#include <algorithm>
#include <cstring>

#include "platform/registry/registry.h"
#include "platform/registry/transaction.h"
#include "platform/text/wide_string.h"
#include "profiles/keycodec/key_codec.h"
#include "profiles/profile_api/profile_state.h"
#include "profiles/setting_merge.h"
#include "profiles/settings_io.h"

namespace rz::profiles::api {
namespace {

constexpr StoreOutcome kDone{RZ_SUCCESS, nullptr};
constexpr StoreOutcome kDeletedMeanwhile{
    RZ_DATA_NOT_WRITEABLE, "the profile was deleted by another program since it was loaded"};
constexpr StoreOutcome kNoFreeNumber{RZ_DATA_NOT_WRITEABLE,
                                     "another program took the last free profile number"};
constexpr StoreOutcome kStoreFailed{RZ_DATA_NOT_WRITEABLE,
                                    "the registry transaction did not begin or commit"};

// fn returns kDone to commit; anything else rolls back. The library's state
// goes back to what it was when the registry does.
StoreOutcome in_transaction(StoreOutcome (*fn)(ProfileApiState&, std::uint32_t),
                            std::uint32_t arg) {
  ProfileApiState& s = state();
  const ProfileApiState before = s;
  StoreOutcome out = kStoreFailed;
  const std::int32_t rc = rz::reg::with_transaction([&] {
    out = fn(s, arg);
    return out.code == RZ_SUCCESS ? rz::reg::kSuccess : rz::reg::kInvalidParameter;
  });
  if (out.code == RZ_SUCCESS && rc != rz::reg::kSuccess) out = kStoreFailed;
  if (out.code != RZ_SUCCESS) s = before;
  return out;
}

bool same_keys(const recRezonInfo& a, const recRezonInfo& b) {
  return std::memcmp(&a.recEncryption, &b.recEncryption, sizeof a.recEncryption) == 0;
}

void copy_text(const TextField& from, TextField& to) {
  std::copy(std::begin(from), std::end(from), to);
}

// The name slot follows the record's name, as the name lookup has it.
void mirror_name(ProfileApiState& s) {
  const std::uint32_t n = s.list.current;
  if (ValidHandle(n) && s.rec.szConfigName[0] != 0) copy_text(s.rec.szConfigName, s.list.slots[n]);
}

// A name this process gave slot m and has not stored yet (such as the
// "Default" of a fresh store).
bool pending_name(const ProfileList& list, std::uint32_t m) {
  return list.slots[m][0] != 0 && !same_text(list.slots[m], list.stored[m]);
}

// An inserted profile whose number is taken moves to the lowest one that is
// free in the store and not claimed by a name of this process.
bool move_to_free_number(ProfileApiState& s, const TextField (&now)[kNameSlots]) {
  const std::uint32_t n = s.list.current;
  for (std::uint32_t m = kFirstProfile; m <= kLastProfile; ++m) {
    if (m == n || now[m][0] != 0 || pending_name(s.list, m)) continue;
    copy_text(s.list.slots[n], s.list.slots[m]);
    copy_text(s.list.stored[n], s.list.slots[n]);  // number n is the other program's
    s.list.current = m;
    return true;
  }
  return false;
}

// Settings this process did not change take what the store holds now; the
// key record counts as changed only when the record itself differs (its
// stored text is encoded afresh on every store).
void merge_with_store(ProfileApiState& s) {
  recRezonInfo fresh = s.rec;
  SettingsLoad(kTableReader, SCOPE_PROFILE, driver_key(), base_key(), s.list.current, fresh);
  const bool keys_changed = !same_keys(s.rec, s.base);
  if (!keys_changed) copy_text(s.base.szEncryption, s.rec.szEncryption);
  SettingsMerge(kTableReader, SCOPE_PROFILE, s.base, fresh, s.rec);
  if (!keys_changed) {
    rz::keycodec::WEPDecode(rz::keycodec::crypt_code(),
                            reinterpret_cast<std::uint8_t*>(&s.rec.recEncryption),
                            s.rec.szEncryption);
  }
}

StoreOutcome store(ProfileApiState& s, std::uint32_t) {
  TextField now[kNameSlots];
  ProfileNamesRead(base_key(), now);
  const std::uint32_t n = s.list.current;
  if (ValidHandle(n)) {
    const bool taken = now[n][0] != 0;
    if (s.inserted && taken && !move_to_free_number(s, now)) return kNoFreeNumber;
    if (!s.inserted && s.list.stored[n][0] != 0 && !taken) return kDeletedMeanwhile;
    if (!s.inserted && taken) merge_with_store(s);
  }
  SettingsStore(kTableReader, SCOPE_PROFILE, driver_key(), base_key(), s.list.current, s.rec);
  mirror_name(s);
  ProfileListMerge(driver_key(), base_key(), s.list, 0);
  mark_current_record_loaded();
  s.inserted = false;
  return kDone;
}

StoreOutcome remove(ProfileApiState& s, std::uint32_t n) {
  ProfileKeyDelete(base_key(), n, s.list, s.rec);
  ProfileListMerge(driver_key(), base_key(), s.list, n);
  return kDone;
}

StoreOutcome load(ProfileApiState& s, std::uint32_t) {
  SettingsLoad(kTableReader, SCOPE_PROFILE, driver_key(), base_key(), s.list.current, s.rec);
  return kDone;
}

}  // namespace

void load_current_profile() {
  // A load that cannot begin its transaction reads without one.
  if (in_transaction(load, 0).code != RZ_SUCCESS) load(state(), 0);
}

StoreOutcome store_current_profile() { return in_transaction(store, 0); }

StoreOutcome delete_profile(std::uint32_t n) { return in_transaction(remove, n); }

}  // namespace rz::profiles::api
