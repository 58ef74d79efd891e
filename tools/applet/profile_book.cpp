/*
 * Reads and writes wireless profiles through the RZ library, whose getters and setters work on one
 * current profile. load() and insert() copy the current profile's settings out; save() writes
 * settings to whichever profile is current, so it belongs after the load() or insert() of that
 * same profile. Two field tables tie each setting to its getter and setter and drive both
 * directions. save(), rename() and remove() rebuild the list in entries_ when they succeed, and
 * active_ holds the handle of the active profile, or 0.
 */
#include "tools/applet/profile_book.h"

#include <algorithm>

namespace rz::applet {
namespace {

constexpr std::uint32_t kTextUnits = 256;  // every text field of a profile
constexpr std::uint32_t kKeyUnits = 32;

using TextGet = RZRESULT (*)(RZCHAR*, uint32_t*);
using TextSet = RZRESULT (*)(const RZCHAR*, uint32_t);
using NumberGet = RZRESULT (*)(int32_t*);
using NumberSet = RZRESULT (*)(int32_t);

struct TextField {
  std::u16string ProfileSettings::*field;
  TextGet get;
  TextSet set;
  // Goes into the SaveOutcome when the setter fails, to name the call.
  const char* set_name;
};
// A row here makes both read_current() and save() handle the member.
constexpr TextField kTextFields[] = {
    {&ProfileSettings::name, RZCurrentProfileNameGet, RZCurrentProfileNameSet,
     "RZCurrentProfileNameSet"},
    {&ProfileSettings::join_network, RZCurrentProfileDesiredSSIDGet, RZCurrentProfileDesiredSSIDSet,
     "RZCurrentProfileDesiredSSIDSet"},
    {&ProfileSettings::own_network, RZCurrentProfileSSIDGet, RZCurrentProfileSSIDSet,
     "RZCurrentProfileSSIDSet"},
};

// Encryption goes last: the key used for sending and the keys are set
// before it is switched on.
struct NumberField {
  std::int32_t ProfileSettings::*field;
  NumberGet get;
  NumberSet set;
  const char* set_name;
};
constexpr NumberField kNumberFields[] = {
    {&ProfileSettings::port_type, RZCurrentProfilePortTypeGet, RZCurrentProfilePortTypeSet,
     "RZCurrentProfilePortTypeSet"},
    {&ProfileSettings::channel, RZCurrentProfileChannelGet, RZCurrentProfileChannelSet,
     "RZCurrentProfileChannelSet"},
    {&ProfileSettings::power_saving, RZCurrentProfilePMEnabledGet, RZCurrentProfilePMEnabledSet,
     "RZCurrentProfilePMEnabledSet"},
    {&ProfileSettings::send_key, RZCurrentProfileEncryptionActiveKeyGet,
     RZCurrentProfileEncryptionActiveKeySet, "RZCurrentProfileEncryptionActiveKeySet"},
    {&ProfileSettings::encryption, RZCurrentProfileEncryptionEnabledGet,
     RZCurrentProfileEncryptionEnabledSet, "RZCurrentProfileEncryptionEnabledSet"},
};

RZRESULT read_text(TextGet get, std::u16string* out) {
  std::u16string buf(kTextUnits, u'\0');
  uint32_t size = kTextUnits;
  const RZRESULT rc = get(buf.data(), &size);
  if (rc != RZ_SUCCESS) return rc;
  // The reported size is capped at 255, one below the buffer: a size of 5 keeps five characters,
  // and 300 keeps 255.
  buf.resize(std::min<std::size_t>(size, kTextUnits - 1));
  *out = std::move(buf);
  return RZ_SUCCESS;
}

// The characters put in masked are dropped; just the form and the length go out.
RZRESULT read_key(int k, StoredKey* out) {
  char masked[kKeyUnits] = {};
  uint32_t form = RZ_KEYASC;
  uint32_t length = kKeyUnits;
  const RZRESULT rc =
      RZCurrentProfileEncryptionKeyGet(static_cast<uint32_t>(k), &form, masked, &length);
  if (rc == RZ_SUCCESS) *out = StoredKey{form, length};
  return rc;
}

}  // namespace

void TypedKeys::wipe() {
  for (std::optional<TypedKey>& k : keys_) {
    if (!k) continue;
    // reset() alone would free the string without overwriting its characters.
    std::fill(k->text.begin(), k->text.end(), '\0');
    k.reset();
  }
}

RZRESULT ProfileBook::open() {
  const RZRESULT rc = RZInitializeProfiles();
  if (rc != RZ_SUCCESS) return rc;
  uint32_t current = 0;
  RZCurrentProfileNumberGet(&current);
  // The profile that is current right after initialising is taken as the active one.
  active_ = current;
  return reload_list();
}

RZRESULT ProfileBook::reload_list() {
  entries_.clear();
  uint32_t h = 0;
  RZRESULT rc = RZFirstProfileHandleGet(&h);
  while (rc == RZ_SUCCESS && h != 0) {
    ProfileEntry e{h, {}};
    std::u16string buf(kTextUnits, u'\0');
    uint32_t size = kTextUnits;
    if (RZConfigNameGet(h, buf.data(), &size) == RZ_SUCCESS) {
      buf.resize(std::min<std::size_t>(size, kTextUnits - 1));
      e.name = std::move(buf);
    }
    // An entry whose name cannot be read is still listed, with an empty name, so its handle stays
    // reachable.
    entries_.push_back(std::move(e));
    rc = RZNextProfileHandleGet(h, &h);
  }
  // Running off the end of the list is how the walk ends.
  return rc == RZ_DATA_NOT_AVAILABLE ? RZ_SUCCESS : rc;
}

RZRESULT ProfileBook::read_current(ProfileSettings* out) {
  // Filled as a local, so a failing getter leaves *out as it was.
  ProfileSettings s;
  for (const TextField& f : kTextFields) {
    if (RZRESULT rc = read_text(f.get, &(s.*f.field)); rc != RZ_SUCCESS) return rc;
  }
  for (const NumberField& f : kNumberFields) {
    if (RZRESULT rc = f.get(&(s.*f.field)); rc != RZ_SUCCESS) return rc;
  }
  for (int k = 0; k < kKeyCount; ++k) {
    if (RZRESULT rc = read_key(k, &s.keys[static_cast<std::size_t>(k)]); rc != RZ_SUCCESS)
      return rc;
  }
  *out = std::move(s);
  return RZ_SUCCESS;
}

RZRESULT ProfileBook::load(std::uint32_t handle, ProfileSettings* out) {
  // Selects the profile first, since the getters used by read_current() take no handle.
  if (RZRESULT rc = RZCurrentProfileGet(handle); rc != RZ_SUCCESS) return rc;
  return read_current(out);
}

RZRESULT ProfileBook::insert(std::uint32_t* handle, ProfileSettings* out) {
  if (RZRESULT rc = RZProfileIns(handle); rc != RZ_SUCCESS) return rc;
  return read_current(out);
}

// Texts go first, then typed keys, then numbers, and RZCurrentProfileSet() comes after all of
// them. A failing setter returns before that call with its name, plus the index for a key; the
// setters that already ran are not undone.
SaveOutcome ProfileBook::save(const ProfileSettings& s, const TypedKeys& keys) {
  for (const TextField& f : kTextFields) {
    const std::u16string& text = s.*f.field;
    if (RZRESULT rc = f.set(text.c_str(), static_cast<uint32_t>(text.size())); rc != RZ_SUCCESS)
      return {rc, f.set_name};
  }
  for (int k = 0; k < kKeyCount; ++k) {
    const std::optional<TypedKey>& t = keys.get(k);
    // No typed key means no call, so this save sends nothing in place of a stored key.
    if (!t) continue;
    const RZRESULT rc = RZCurrentProfileEncryptionKeySet(
        static_cast<uint32_t>(k), t->form, t->text.c_str(), static_cast<uint32_t>(t->text.size()));
    if (rc != RZ_SUCCESS) return {rc, "RZCurrentProfileEncryptionKeySet", k};
  }
  for (const NumberField& f : kNumberFields) {
    if (RZRESULT rc = f.set(s.*f.field); rc != RZ_SUCCESS) return {rc, f.set_name};
  }
  if (RZRESULT rc = RZCurrentProfileSet(); rc != RZ_SUCCESS) return {rc, "RZCurrentProfileSet"};
  return {reload_list(), "RZConfigNameGet"};
}

RZRESULT ProfileBook::rename(std::uint32_t handle, const std::u16string& name) {
  // This changes the library's current profile, so a save() afterwards writes to this handle and
  // not to the one loaded before.
  if (RZRESULT rc = RZCurrentProfileGet(handle); rc != RZ_SUCCESS) return rc;
  if (RZRESULT rc = RZCurrentProfileNameSet(name.c_str(), static_cast<uint32_t>(name.size()));
      rc != RZ_SUCCESS)
    return rc;
  if (RZRESULT rc = RZCurrentProfileSet(); rc != RZ_SUCCESS) return rc;
  return reload_list();
}

RZRESULT ProfileBook::remove(std::uint32_t handle) {
  if (RZRESULT rc = RZProfileDel(handle); rc != RZ_SUCCESS) return rc;
  // With profile 3 active, deleting 3 leaves 0 here, while deleting 5 leaves 3.
  if (handle == active_) active_ = 0;
  // The library keeps the deleted profile's record as its current one, and
  // its name lookup would put "CONFIG DELETED" back into the free slot on the
  // next insert or name query, to be stored again. Reading the store afresh
  // drops that record.
  const std::uint32_t active = active_;
  if (RZRESULT rc = RZInitializeProfiles(); rc != RZ_SUCCESS) return rc;
  // Set again after initialising, so the active handle from before the deletion is the one that
  // stays.
  active_ = active;
  return reload_list();
}

RZRESULT ProfileBook::activate(std::uint32_t handle) {
  if (RZRESULT rc = RZCurrentProfileGet(handle); rc != RZ_SUCCESS) return rc;
  uint32_t out = 0;
  if (RZRESULT rc = RZActiveProfileSet(&out); rc != RZ_SUCCESS) return rc;
  // Reached once both calls have succeeded; after a failure active_ still names the earlier
  // profile.
  active_ = handle;
  return RZ_SUCCESS;
}

}  // namespace rz::applet
