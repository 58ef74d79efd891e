#include "tools/rzctl/profile_store.h"

#include "platform/registry/registry.h"
#include "platform/registry/store_error.h"
#include "rzapi.h"
#include "tools/rzctl/failure.h"
#include "tools/rzctl/profile_fields.h"
#include "tools/rzctl/values.h"

namespace rzctl {
namespace {

constexpr std::uint32_t kNameCapacity = 256;
constexpr std::uint32_t kLastProfile = kLastProfileNumber;

std::string config_name(std::uint32_t number) {
  RZCHAR text[kNameCapacity + 1] = {};
  std::uint32_t size = kNameCapacity;
  // A name that cannot be read becomes empty; the profile still appears in the list.
  if (RZConfigNameGet(number, text, &size) != RZ_SUCCESS) return {};
  return narrow(text, size);
}

// The active configuration is read without its key record (the library
// leaves that record as it was), so the fields kept there do not count.
bool same_settings(const Json& a, const Json& b) {
  // The name is compared along with the settings. A field absent on both sides counts as equal, as
  // both give null.
  for (const ProfileField& f : profile_fields()) {
    if (!f.in_key_record && a.value(f.name, Json()) != b.value(f.name, Json())) return false;
  }
  return true;
}

}  // namespace

// Loads the profile as a side effect, so unsaved changes in the record are lost.
std::string desired_network(std::uint32_t number) {
  if (RZCurrentProfileGet(number) != RZ_SUCCESS) return {};
  return loaded_desired_network();
}

std::string loaded_desired_network() {
  RZCHAR text[kNameCapacity + 1] = {};
  std::uint32_t size = kNameCapacity;
  if (RZCurrentProfileDesiredSSIDGet(text, &size) != RZ_SUCCESS) return {};
  return narrow(text, size);
}

bool store_usable() {
  const bool usable = rz::reg::probe_store() == rz::reg::kSuccess;
  // The probe's connection is this program's own copy of the registry code;
  // closed at once, so that the library's is the only one that stays open.
  rz::reg::reset();
  return usable;
}

int open_profiles(const Invocation& call) {
  // The library's profile calls read a registry they cannot use as an empty
  // one (defaults): the store says first whether it can be used.
  if (!store_usable()) return refused(call, rz::reg::last_store_error());
  if (const RZRESULT rc = RZInitializeProfiles(); rc != RZ_SUCCESS) {
    return refused(call, failed_call("RZInitializeProfiles", rc));
  }
  return kExitOk;
}

std::vector<ProfileEntry> list_profiles() {
  std::vector<ProfileEntry> out;
  std::uint32_t h = 0;
  for (RZRESULT rc = RZFirstProfileHandleGet(&h); rc == RZ_SUCCESS && h != 0;
       rc = RZNextProfileHandleGet(h, &h)) {
    out.push_back({h, config_name(h)});
    // Ends the walk at 14 without asking for a further handle.
    if (h >= kLastProfile) break;
  }
  return out;
}

std::uint32_t current_profile_number() {
  std::uint32_t n = 0;
  if (RZCurrentProfileNumberGet(&n) != RZ_SUCCESS) return 0;
  // Deleting the current profile leaves its number behind.
  return profile_name(n) ? n : 0;
}

std::uint32_t active_profile_number(const std::vector<ProfileEntry>& profiles,
                                    std::uint32_t current) {
  std::uint32_t unused = 0;
  Json active;
  const ProfileField* failed = nullptr;
  // The active configuration is copied into JSON first, because the loop below loads the
  // candidates over the same record. Both reads pass an empty listed name, so a name that was
  // never stored compares as empty on either side.
  if (RZActiveProfileGet(&unused) != RZ_SUCCESS || read_fields("", &active, &failed) != RZ_SUCCESS)
    return 0;
  std::vector<std::uint32_t> order;
  // With profiles 1, 2 and 3 and current 2, the order tried is 2, 1, 3. The first match wins.
  if (current != 0) order.push_back(current);
  for (const ProfileEntry& p : profiles) {
    if (p.number != current) order.push_back(p.number);
  }
  for (const std::uint32_t n : order) {
    Json fields;
    // A profile that cannot be read is passed over and the search goes on.
    if (RZCurrentProfileGet(n) != RZ_SUCCESS || read_fields("", &fields, &failed) != RZ_SUCCESS)
      continue;
    if (same_settings(fields, active)) return n;
  }
  return 0;
}

// No value means no such profile, which differs from a listed profile whose name is empty.
std::optional<std::string> profile_name(std::uint32_t number) {
  for (const ProfileEntry& e : list_profiles()) {
    if (e.number == number) return e.name;
  }
  return std::nullopt;
}

int parse_profile_number(const Invocation& call, const std::string& text, std::uint32_t* number) {
  const auto n = parse_count(text, 1, kLastProfile);
  if (!n) return usage_error(call, "a profile number is 1 to 14: " + text);
  *number = *n;
  return kExitOk;
}

int load_profile(const Invocation& call, std::uint32_t number) {
  if (!profile_name(number)) return no_profile(call, "there is no profile " + std::to_string(number));
  if (const RZRESULT rc = RZCurrentProfileGet(number); rc != RZ_SUCCESS) {
    return refused(call, failed_call("RZCurrentProfileGet", rc));
  }
  return kExitOk;
}

// Takes no number: the record goes to the profile that is current in the library, so a load of
// another profile in between would change the target.
int store_profile(const Invocation& call) {
  if (const RZRESULT rc = RZCurrentProfileSet(); rc != RZ_SUCCESS) {
    return refused(call, failed_call("RZCurrentProfileSet", rc));
  }
  return kExitOk;
}

}  // namespace rzctl
