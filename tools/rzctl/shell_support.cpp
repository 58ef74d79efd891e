#include "tools/rzctl/shell_support.h"

#include <string>
#include <vector>

#include "rzapi.h"
#include "tools/rzctl/device_check.h"
#include "tools/rzctl/profile_store.h"
#include "tools/rzctl/record_table.h"
#include "tools/rzctl/safe_text.h"

namespace rzctl {
namespace {

std::vector<std::string> record_names() {
  std::vector<std::string> out;
  for (const auto& r : number_records()) out.push_back(r.name);
  for (const auto& r : address_records()) out.push_back(r.name);
  for (const auto& r : text_records()) out.push_back(r.name);
  for (const auto& r : byte_records()) out.push_back(r.name);
  return out;
}

// The store is read only when the device is there: completing creates
// nothing; a store that cannot be used completes nothing, without a wait
// per call.
bool store_readable() {
  return !missing_device(false) && !missing_registry() && store_usable() &&
         RZInitializeProfiles() == RZ_SUCCESS;
}

std::vector<std::string> profile_numbers() {
  std::vector<std::string> out;
  if (!store_readable()) return out;
  // The name beside the number, for the shells that show it.
  for (const ProfileEntry& p : list_profiles()) {
    out.push_back(std::to_string(p.number) + "\t" + terminal_text(p.name));
  }
  return out;
}

std::vector<std::string> profile_networks() {
  std::vector<std::string> out;
  if (!store_readable()) return out;
  for (const ProfileEntry& p : list_profiles()) {
    const std::string n = desired_network(p.number);
    if (!n.empty()) out.push_back(n);
  }
  return out;
}

constexpr rz::cli::CompletionSource kSources[] = {
    {"records", record_names},
    {"profiles", profile_numbers},
    {"networks", profile_networks},
};

}  // namespace

std::span<const rz::cli::CompletionSource> completion_sources() { return kSources; }

}  // namespace rzctl
