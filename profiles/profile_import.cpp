#include "profiles/profile_import.h"

#include <memory>

#include "platform/registry/registry.h"
#include "platform/registry/transaction.h"
#include "platform/text/wide_string.h"
#include "profiles/adapter_profiles.h"
#include "profiles/monitor_profiles.h"
#include "api/profiles/registry_layout.h"

namespace rz::adapters {

namespace {

using rz::profiles::kNoProfile;
using rz::profiles::TextField;

// Takes profile n out of the driver key, and selects the driver key's next
// profile (or its first, when n was the last).
void remove_from_driver_key(AdapterEntry& source, std::uint32_t n) {
  std::uint32_t chosen = AdapterProfileNext(source, n);
  if (chosen == kNoProfile) chosen = AdapterProfileFirst(source);
  rz::profiles::MonitorProfileDelete(source.profile_base_key, n);
  if (chosen != kNoProfile) AdapterSelectProfile(source, chosen);
}

// Every driver-key profile whose name the store lacks moves into the store.
void import_all(AdapterEntry& current, AdapterEntry& source) {
  for (std::uint32_t n = AdapterProfileFirst(source); n != kNoProfile;
       n = AdapterProfileNext(source, n)) {
    AdapterSelectProfile(source, n);
    TextField name;
    AdapterProfileName(source, n, name);
    if (AdapterProfileFind(current, name) != kNoProfile) continue;  // the store has it

    const std::uint32_t m = AdapterProfileFree(current);
    // A full store is never overwritten; no number frees up while importing.
    if (m == kNoProfile) break;
    rz::profiles::MonitorProfileNameStore(current.profile_base_key, m,
                                          rz::profiles::kDefaultProfileName);
    AdapterSelectProfile(current, m);
    current.profile = source.profile;
    AdapterStoreProfile(current);
    remove_from_driver_key(source, n);
  }
}

}  // namespace

void ImportDriverKeyProfiles(AdapterEntry& current) {
  // The driver key seen as a profile store of its own, outside the list.
  auto source = std::make_unique<AdapterEntry>();
  rz::text::wcopy(source->instance_key, kEntryKeyUnits, current.instance_key);
  rz::text::wcopy(source->profile_base_key, kEntryKeyUnits, current.instance_key);
  source->profile_number = kNoProfile;

  // One transaction: other programs see every profile in the driver key or
  // whole in the store, and no number is taken between finding it free and
  // storing into it. When it does not commit, nothing moved (the next
  // start-up tries again) and the entry is as it was.
  const std::uint32_t kept = current.profile_number;
  const rz::profiles::recRezonInfo kept_profile = current.profile;
  const std::int32_t rc = rz::reg::with_transaction([&] {
    import_all(current, *source);
    return rz::reg::kSuccess;
  });
  if (rc != rz::reg::kSuccess) current.profile = kept_profile;
  current.profile_number = kept;
}

}  // namespace rz::adapters
