#pragma once
// The library's profile store as the profile commands use it. Every
// command starts with RZInitializeProfiles (it finds the driver's parameter
// key and reads the list of names). Loading a profile makes it the
// library's current profile, and storing one writes that number as the
// current profile of the store, as the profile editor does.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/rzctl/cli.h"

namespace rzctl {

inline constexpr std::uint32_t kLastProfileNumber = 14;

struct ProfileEntry {
  std::uint32_t number = 0;
  std::string name;  // 8-bit
};

// Whether the registry can be read and written now (last_store_error() says
// why not); leaves no connection of its own open.
bool store_usable();

// RZInitializeProfiles, once the registry has said it can be read and
// written; refused (exit code, with the store's sentence) when either
// fails, else kExitOk.
int open_profiles(const Invocation& call);

std::vector<ProfileEntry> list_profiles();
// The network profile `number` joins (8-bit); empty when it names none.
std::string desired_network(std::uint32_t number);
// The same of the profile the library has loaded.
std::string loaded_desired_network();
// The profile last edited or activated (the store's current profile); 0
// when it names no listed profile.
std::uint32_t current_profile_number();
// The profile whose settings the driver runs: the listed profile whose
// fields equal the driver's active configuration (the current one first
// when several do); 0 when none does. Loads profiles into the library's
// record, so call it before loading one to change.
std::uint32_t active_profile_number(const std::vector<ProfileEntry>& profiles,
                                    std::uint32_t current);
std::optional<std::string> profile_name(std::uint32_t number);

// A profile number operand (1 to 14), or bad usage.
int parse_profile_number(const Invocation& call, const std::string& text, std::uint32_t* number);
// Loads an existing profile into the library's record (RZCurrentProfileGet).
int load_profile(const Invocation& call, std::uint32_t number);
// Stores the record back (RZCurrentProfileSet).
int store_profile(const Invocation& call);

}  // namespace rzctl
