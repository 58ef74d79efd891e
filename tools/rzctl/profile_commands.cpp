// rzctl profile ...: the profile store through the library's profile
// functions. This file holds the family's table and the commands that
// list, show, add, rename, delete and change profiles.

#include <cstdio>

#include "rzapi.h"
#include "tools/rzctl/commands.h"
#include "tools/rzctl/failure.h"
#include "tools/rzctl/json_output.h"
#include "tools/rzctl/profile_commands.h"
#include "tools/rzctl/profile_fields.h"
#include "tools/rzctl/profile_keys.h"
#include "tools/rzctl/profile_store.h"
#include "tools/rzctl/safe_text.h"
#include "tools/rzctl/values.h"

namespace rzctl {
namespace {

constexpr Option kJson[] = {{"--json", nullptr, "print JSON"}};
constexpr Option kKeyForm[] = {{"--ascii", nullptr, "the key is its own characters (5 or 13)"},
                               {"--hex", nullptr, "the key is hexadecimal digits (10 or 26)"}};
constexpr Option kActivate[] = {{"--force", nullptr, "activate even when the checks refuse"}};
constexpr Option kExport[] = {
    {"--with-keys", nullptr, "include the keys, in their stored scrambled form only"},
    {"--json", nullptr, "accepted for scripts: the export is JSON anyway"}};

std::string fields_help() { return profile_fields_help(); }

constexpr Command kProfileCommands[] = {
    {"list", "", "lists the profiles; * marks the current one", kJson, 0, 0, run_profile_list, {},
     nullptr},
    {"show", "N", "shows profile N (keys by length only)", kJson, 1, 1, run_profile_show, {},
     fields_help},
    {"add", "NAME", "adds a profile with default settings", kJson, 1, 1, run_profile_add, {},
     nullptr},
    {"rename", "N NAME", "renames profile N", {}, 2, 2, run_profile_rename, {}, nullptr},
    {"delete", "N", "deletes profile N", {}, 1, 1, run_profile_delete, {}, nullptr},
    {"set", "N FIELD VALUE", "changes one field of profile N", {}, 3, 3, run_profile_set, {},
     fields_help},
    {"key", "N K", "sets key K (0 to 3) of profile N, typed without echo or from standard input",
     kKeyForm, 2, 2, run_profile_key, {}, nullptr},
    {"activate", "N",
     "checks profile N against the card and driver, then makes it the driver's configuration",
     kActivate, 1, 1, run_profile_activate, {}, nullptr},
    {"export", "[N]", "writes profile N (or all) as JSON; keys left out unless --with-keys",
     kExport, 0, 1, run_profile_export, {}, nullptr},
    {"import", "FILE", "adds the profiles of an exported FILE (- for standard input)", kJson, 1, 1,
     run_profile_import, {}, nullptr},
};

void print_fields(const Json& fields) {
  for (const ProfileField& f : profile_fields()) {
    if (!fields.contains(f.name)) continue;
    std::printf("  %-16s %s\n", f.name, field_text(f, fields[f.name]).c_str());
  }
}

std::string keys_text(const std::vector<StoredKey>& keys) {
  std::string out;
  for (const StoredKey& k : keys) {
    if (!out.empty()) out += ", ";
    out += std::to_string(k.number) + ": ";
    out += k.bytes == 0 ? std::string("none")
                        : std::to_string(k.bytes) + " bytes" + (k.hex ? " (hex)" : " (ascii)");
  }
  return out;
}

Json keys_json(const std::vector<StoredKey>& keys) {
  Json list = Json::array();
  for (const StoredKey& k : keys) {
    list.push_back({{"key", k.number}, {"bytes", k.bytes}, {"form", k.hex ? "hex" : "ascii"}});
  }
  return list;
}

// A loaded profile's own command: change it, then store it.
template <typename Change>
int change_profile(const Invocation& call, Change change) {
  std::uint32_t number = 0;
  if (const int rc = parse_profile_number(call, call.operands[0], &number); rc != kExitOk) return rc;
  if (const int rc = open_profiles(call); rc != kExitOk) return rc;
  if (const int rc = load_profile(call, number); rc != kExitOk) return rc;
  if (const int rc = change(); rc != kExitOk) return rc;
  return store_profile(call);
}

}  // namespace

std::span<const Command> profile_commands() { return kProfileCommands; }

int run_profile_list(const Invocation& call) {
  if (const int rc = open_profiles(call); rc != kExitOk) return rc;
  const std::uint32_t current = current_profile_number();
  const auto profiles = list_profiles();
  if (call.json()) {
    Json list = Json::array();
    for (const ProfileEntry& p : profiles) {
      list.push_back({{"number", p.number}, {"name", json_text(p.name)},
                      {"current", p.number == current}});
    }
    print_json(Json{{"current", current}, {"profiles", list}});
    return kExitOk;
  }
  for (const ProfileEntry& p : profiles) {
    std::printf("%c %2u  %s\n", p.number == current ? '*' : ' ', p.number,
                terminal_text(p.name).c_str());
  }
  return kExitOk;
}

int run_profile_show(const Invocation& call) {
  std::uint32_t number = 0;
  if (const int rc = parse_profile_number(call, call.operands[0], &number); rc != kExitOk) return rc;
  if (const int rc = open_profiles(call); rc != kExitOk) return rc;
  if (const int rc = load_profile(call, number); rc != kExitOk) return rc;
  Json fields = Json::object();
  for (const ProfileField& f : profile_fields()) {
    Json v;
    if (const RZRESULT rc = read_field(f, &v); rc != RZ_SUCCESS) {
      return refused(call, std::string(f.name) + ": " + last_failure(rc).text());
    }
    fields[f.name] = v;
  }
  const auto keys = stored_keys();
  if (call.json()) {
    print_json(Json{{"number", number}, {"fields", fields}, {"keys", keys_json(keys)}});
    return kExitOk;
  }
  std::printf("profile %u\n", number);
  print_fields(fields);
  std::printf("  %-16s %s\n", "keys", keys_text(keys).c_str());
  return kExitOk;
}

int run_profile_add(const Invocation& call) {
  const auto name = device_text(call.operands[0]);
  if (!name) return usage_error(call, "the name has characters outside 8-bit text");
  if (const int rc = open_profiles(call); rc != kExitOk) return rc;
  std::uint32_t number = 0;
  if (const RZRESULT rc = RZProfileIns(&number); rc != RZ_SUCCESS) {
    if (rc == RZ_DATA_NOT_WRITEABLE) return refused(call, "all 14 profiles are in use");
    return refused(call, failed_call("RZProfileIns", rc));
  }
  if (const RZRESULT rc =
          RZCurrentProfileNameSet(name->c_str(), static_cast<std::uint32_t>(name->size()));
      rc != RZ_SUCCESS) {
    return refused(call, "name: " + last_failure(rc).text());
  }
  if (const int rc = store_profile(call); rc != kExitOk) return rc;
  number = current_profile_number();  // another program may have taken the inserted number
  if (call.json()) {
    print_json(Json{{"number", number}, {"name", json_text(narrow(name->data(), name->size()))}});
  } else {
    std::printf("%u\n", number);
  }
  return kExitOk;
}

int run_profile_rename(const Invocation& call) {
  if (!device_text(call.operands[1])) {
    return usage_error(call, "the name has characters outside 8-bit text");
  }
  return change_profile(call, [&] {
    const ProfileField& f = *find_profile_field("name");
    std::string bad;
    const RZRESULT rc = write_field(f, call.operands[1], &bad);
    if (!bad.empty()) return usage_error(call, bad);
    if (rc != RZ_SUCCESS) return refused(call, "name: " + last_failure(rc).text());
    return static_cast<int>(kExitOk);
  });
}

int run_profile_delete(const Invocation& call) {
  std::uint32_t number = 0;
  if (const int rc = parse_profile_number(call, call.operands[0], &number); rc != kExitOk) return rc;
  if (const int rc = open_profiles(call); rc != kExitOk) return rc;
  if (!profile_name(number)) return refused(call, "there is no profile " + call.operands[0]);
  if (const RZRESULT rc = RZProfileDel(number); rc != RZ_SUCCESS) {
    return refused(call, failed_call("RZProfileDel", rc));
  }
  return kExitOk;
}

int run_profile_set(const Invocation& call) {
  const ProfileField* f = find_profile_field(call.operands[1]);
  if (!f) return usage_error(call, "no profile field named \"" + terminal_text(call.operands[1]) + "\"");
  if (std::string bad; !valid_value(*f, call.operands[2], &bad)) {
    return usage_error(call, std::string(f->name) + ": " + bad);
  }
  return change_profile(call, [&] {
    std::string bad;
    const RZRESULT rc = write_field(*f, call.operands[2], &bad);
    if (!bad.empty()) return usage_error(call, std::string(f->name) + ": " + bad);
    if (rc != RZ_SUCCESS) {
      return refused(call, std::string(f->name) + " " + terminal_text(call.operands[2]) + ": " +
                               last_failure(rc).text());
    }
    return static_cast<int>(kExitOk);
  });
}

}  // namespace rzctl
