#include "api/profiles/store_transaction.h"

#include <algorithm>

#include "platform/registry/registry.h"
#include "platform/registry/transaction.h"
#include "platform/text/wide_string.h"
#include "api/profiles/profile_state.h"
#include "api/profiles/settings_io.h"

namespace rz::profiles::api {
namespace {

constexpr StoreOutcome kDone{RZ_SUCCESS, nullptr};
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

void copy_text(const TextField& from, TextField& to) {
  std::copy(std::begin(from), std::end(from), to);
}

// The name slot follows the record's name, as the name lookup has it.
void mirror_name(ProfileApiState& s) {
  const std::uint32_t n = s.list.current;
  if (ValidHandle(n) && s.rec.szConfigName[0] != 0) copy_text(s.rec.szConfigName, s.list.slots[n]);
}

// The list and the profile's key name a profile alike whenever they are
// written. A record loaded after another program deleted the profile's key
// has no name of its own; it takes the one the profile is listed under.
void name_record_as_listed(ProfileApiState& s) {
  const std::uint32_t n = s.list.current;
  if (ValidHandle(n) && s.rec.szConfigName[0] == 0) copy_text(s.list.slots[n], s.rec.szConfigName);
}

// A name this process gave slot m and has not stored yet (such as the
// "Default" of a fresh store).
bool pending_name(const ProfileList& list, std::uint32_t m) {
  return list.slots[m][0] != 0 && !same_text(list.slots[m], list.stored[m]);
}

// An inserted profile whose number is taken moves to the lowest one that is
// free in the store and not claimed by a name of this process. Its name
// goes with it when slot n holds this process's name, not the other's.
bool move_to_free_number(ProfileApiState& s, const TextField (&now)[kNameSlots]) {
  const std::uint32_t n = s.list.current;
  const TextField none{};
  for (std::uint32_t m = kFirstProfile; m <= kLastProfile; ++m) {
    if (m == n || now[m][0] != 0 || pending_name(s.list, m)) continue;
    copy_text(pending_name(s.list, n) ? s.list.slots[n] : none, s.list.slots[m]);
    copy_text(now[n], s.list.slots[n]);  // number n is the other program's
    s.list.current = m;
    return true;
  }
  return false;
}

// The record goes in whole, as this process loaded and changed it: for one
// profile the last writer wins. Its name goes into the list with it, even
// when another program deleted the profile meanwhile (the user saved it);
// every other slot is merged with the store.
StoreOutcome store(ProfileApiState& s, std::uint32_t) {
  TextField now[kNameSlots];
  ProfileNamesRead(base_key(), now);
  const std::uint32_t n = s.list.current;
  if (ValidHandle(n) && s.inserted && now[n][0] != 0 && !move_to_free_number(s, now)) {
    return kNoFreeNumber;
  }
  name_record_as_listed(s);
  SettingsStore(kTableReader, SCOPE_PROFILE, driver_key(), base_key(), s.list.current, s.rec);
  mirror_name(s);
  ProfileListMerge(driver_key(), base_key(), s.list, s.list.current);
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

StoreOutcome activate(ProfileApiState& s, std::uint32_t) {
  SettingsStore(kTableReader, SCOPE_ACTIVE, driver_key(), base_key(), s.list.current, s.rec);
  return kDone;
}

StoreOutcome load_active(ProfileApiState& s, std::uint32_t) {
  SettingsLoad(kTableReader, SCOPE_ACTIVE, driver_key(), base_key(), s.list.current, s.rec);
  return kDone;
}

// A read that cannot begin its transaction reads without one.
void read_at_once(StoreOutcome (*fn)(ProfileApiState&, std::uint32_t)) {
  if (in_transaction(fn, 0).code != RZ_SUCCESS) fn(state(), 0);
}

}  // namespace

void load_current_profile() { read_at_once(load); }

StoreOutcome store_current_profile() { return in_transaction(store, 0); }

StoreOutcome store_active_configuration() { return in_transaction(activate, 0); }

void load_active_configuration() { read_at_once(load_active); }

StoreOutcome delete_profile(std::uint32_t n) { return in_transaction(remove, n); }

}  // namespace rz::profiles::api
