// rzctl profile ...: the profile store through the library's profile
// functions. This file holds the family's table and the commands that
// list, show, add, rename, delete and change profiles.

#include <cstdio>

#include "rzapi.h"
#include "tools/rzctl/commands.h"
#include "tools/rzctl/failure.h"
#include "tools/rzctl/json_output.h"
#include "tools/rzctl/link_wait.h"
#include "tools/rzctl/reading_output.h"
#include "tools/rzctl/plain_words.h"
#include "tools/rzctl/profile_commands.h"
#include "tools/rzctl/profile_fields.h"
#include "tools/rzctl/profile_keys.h"
#include "tools/rzctl/profile_store.h"
#include "tools/rzctl/safe_text.h"
#include "tools/rzctl/shell_support.h"
#include "tools/rzctl/values.h"

namespace rzctl {
namespace {

constexpr Option kJson[] = {{"--json", "-j", "", "print JSON"}};
constexpr Option kReading[] = {kJsonOption, kTerseOption, kFieldsOption, kValuesOption};
constexpr Option kKeyForm[] = {{"--ascii", "", "", "the key is its own characters (5 or 13)"},
                               {"--hex", "", "", "the key is hexadecimal digits (10 or 26)"}};
constexpr Option kActivate[] = {
    {"--force", "", "", "activate even when the checks refuse"},
    {"--wait", "-w", "SECONDS", "then wait until the card has joined the network (20 s)", {},
     kDefaultWaitSeconds},
};
constexpr Option kExport[] = {
    {"--with-keys", "", "",
     "include the keys in their stored scrambled form; anyone who has the device's key code "
     "can turn that form back into the keys, so guard the file as you would the keys"},
    {"--json", "-j", "", "accepted for scripts: the export is JSON anyway"}};

// The table below keeps the address of this function and not its text, since a constexpr table
// can't hold a string built at run time.
std::string fields_help() { return profile_fields_help(); }

// The number and as many pairs as a profile has fields, and a few more so
// that a field given twice is named as such.
constexpr std::size_t kMostSetOperands = 1 + 2 * 64;

constexpr Command kProfileCommands[] = {
    {.name = "list",
     .help = "lists the profiles; * marks the current one (last edited), (active) the one the "
             "driver runs",
     .options = kReading, .run = reads<run_profile_list>},
    {.name = "show", .operands = "N", .help = "shows profile N (keys by length only)",
     .options = kReading, .complete = kCompleteProfiles, .min_operands = 1, .max_operands = 1,
     .run = reads<run_profile_show>, .more_help = fields_help},
    {.name = "add", .operands = "NAME", .help = "adds a profile with default settings",
     .options = kJson, .min_operands = 1, .max_operands = 1, .run = changes<run_profile_add>},
    {.name = "rename", .operands = "N NAME", .help = "renames profile N",
     .complete = kCompleteProfiles, .min_operands = 2, .max_operands = 2,
     .run = changes<run_profile_rename>},
    {.name = "delete", .operands = "N", .help = "deletes profile N", .complete = kCompleteProfiles,
     .min_operands = 1, .max_operands = 1, .run = changes<run_profile_delete>},
    {.name = "set", .operands = "N FIELD VALUE [FIELD VALUE...]",
     .help = "changes fields of profile N: every pair checked first, then stored at once",
     .complete = kCompleteProfiles, .min_operands = 3, .max_operands = kMostSetOperands,
     .run = changes<run_profile_set>, .more_help = fields_help},
    {.name = "key", .operands = "N K",
     .help = "sets key K (1 to 4) of profile N, typed without echo or from standard input",
     .options = kKeyForm, .complete = kCompleteProfiles, .min_operands = 2, .max_operands = 2,
     .run = changes<run_profile_key>},
    {.name = "activate", .operands = "N",
     .help = "checks profile N against the card and driver, then makes it the driver's "
             "configuration",
     .options = kActivate, .complete = kCompleteProfiles, .min_operands = 1, .max_operands = 1,
     .run = changes<run_profile_activate>},
    {.name = "export", .operands = "[N]",
     .help = "writes profile N (or all) as JSON; keys left out unless --with-keys",
     .options = kExport, .max_operands = 1, .run = reads<run_profile_export>},
    {.name = "import", .operands = "FILE",
     .help = "adds the profiles of an exported FILE (- for standard input), all or none",
     .options = kJson, .complete = kCompleteFile, .min_operands = 1, .max_operands = 1,
     .run = changes<run_profile_import>},
};

// The order comes from profile_fields(), not from the JSON object, and a field missing from the
// object is skipped. The column width of 16 is repeated for the "keys" line in run_profile_show.
void print_fields(const Json& fields) {
  for (const ProfileField& f : profile_fields()) {
    if (!fields.contains(f.name)) continue;
    std::printf("  %-16s %s\n", f.name, field_text(f, fields[f.name]).c_str());
  }
}

// Gives for example "1: 5 bytes (ascii), 2: none". A length of 0 stands for an empty slot, and
// only lengths and forms are shown, not the key itself.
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

// An empty slot stays in the list with bytes 0 and still carries a form, so a reader has to test
// bytes first.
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
  // The number is parsed before the store is opened, so a mistyped one is reported without
  // touching the store.
  if (const int rc = parse_profile_number(call, call.operands[0], &number); rc != kExitOk) return rc;
  if (const int rc = open_profiles(call); rc != kExitOk) return rc;
  if (const int rc = load_profile(call, number); rc != kExitOk) return rc;
  // The change works on the loaded profile and returns an exit code. Anything but kExitOk leaves
  // before store_profile, so a refused change is not stored.
  if (const int rc = change(); rc != kExitOk) return rc;
  return store_profile(call);
}

}  // namespace

// The span refers to a static table, so it stays valid for the whole run, and main.cpp can keep it
// in its own command table.
std::span<const Command> profile_commands() { return kProfileCommands; }

int run_profile_list(const Invocation& call) {
  if (const int rc = open_profiles(call); rc != kExitOk) return rc;
  const std::uint32_t current = current_profile_number();
  const auto profiles = list_profiles();
  const std::uint32_t active = active_profile_number(profiles, current);
  const auto number_or_null = [](std::uint32_t n) { return n ? Json(n) : Json(nullptr); };
  Json list = Json::array();
  for (const ProfileEntry& p : profiles) {
    list.push_back({{"number", p.number}, {"name", json_text(p.name)},
                    {"current", p.number == current}, {"active", p.number == active}});
  }
  const Json doc = {{"current", number_or_null(current)}, {"active", number_or_null(active)},
                    {"profiles", list}};
  if (const auto printed = print_reading(call, doc, "profiles", "number,name,current")) {
    return *printed;
  }
  for (const ProfileEntry& p : profiles) {
    std::printf("%c %2u  %s%s\n", p.number == current ? '*' : ' ', p.number,
                device_terminal_text(p.name).c_str(), p.number == active ? "  (active)" : "");
  }
  return kExitOk;
}

int run_profile_show(const Invocation& call) {
  std::uint32_t number = 0;
  if (const int rc = parse_profile_number(call, call.operands[0], &number); rc != kExitOk) return rc;
  if (const int rc = open_profiles(call); rc != kExitOk) return rc;
  if (const int rc = load_profile(call, number); rc != kExitOk) return rc;
  Json fields;
  const ProfileField* failed = nullptr;
  if (const RZRESULT rc = read_fields(profile_name(number).value_or(""), &fields, &failed);
      rc != RZ_SUCCESS) {
    return refused(call, explained(failed->name, last_failure(rc)));
  }
  const auto keys = stored_keys();
  const Json doc = {{"number", number}, {"fields", fields}, {"keys", keys_json(keys)}};
  if (const auto printed = print_reading(call, doc, nullptr, "number,fields.name")) return *printed;
  std::printf("profile %u\n", number);
  print_fields(fields);
  std::printf("  %-16s %s\n", "keys", keys_text(keys).c_str());
  return kExitOk;
}

int run_profile_add(const Invocation& call) {
  const ProfileField& name_field = *find_profile_field("name");
  if (const auto valid = valid_value(name_field, call.operands[0]); !valid) {
    return usage_error(call, valid.message());
  }
  const auto name = device_text(call.operands[0]);
  if (const int rc = open_profiles(call); rc != kExitOk) return rc;
  std::uint32_t number = 0;
  if (const RZRESULT rc = RZProfileIns(&number); rc != RZ_SUCCESS) {
    if (rc == RZ_DATA_NOT_WRITEABLE) return refused(call, "all 14 profiles are in use");
    return refused(call, failed_call("RZProfileIns", rc));
  }
  // The inserted profile lives in the library's memory only until it is
  // stored, so a refusal here leaves the store as it was.
  if (const RZRESULT rc =
          RZCurrentProfileNameSet(name->c_str(), static_cast<std::uint32_t>(name->size()));
      rc != RZ_SUCCESS) {
    return refused(call, explained("name", last_failure(rc)));
  }
  if (const int rc = store_profile(call); rc != kExitOk) return rc;
  number = current_profile_number();  // another program may have taken the inserted number
  if (call.flag("--json")) {
    print_json(Json{{"number", number}, {"name", json_text(narrow(name->data(), name->size()))}});
  } else {
    std::printf("%u\n", number);
  }
  return kExitOk;
}

int run_profile_rename(const Invocation& call) {
  const ProfileField& f = *find_profile_field("name");
  if (const auto valid = valid_value(f, call.operands[1]); !valid) {
    return usage_error(call, valid.message());
  }
  return change_profile(call, [&] {
    const RZRESULT rc = write_field(f, call.operands[1]);
    if (rc != RZ_SUCCESS) return refused(call, explained("name", last_failure(rc)));
    return static_cast<int>(kExitOk);
  });
}

int run_profile_delete(const Invocation& call) {
  std::uint32_t number = 0;
  if (const int rc = parse_profile_number(call, call.operands[0], &number); rc != kExitOk) return rc;
  if (const int rc = open_profiles(call); rc != kExitOk) return rc;
  if (!profile_name(number)) return no_profile(call, "there is no profile " + call.operands[0]);
  if (const RZRESULT rc = RZProfileDel(number); rc != RZ_SUCCESS) {
    return refused(call, failed_call("RZProfileDel", rc));
  }
  return kExitOk;
}

// "N FIELD VALUE [FIELD VALUE...]": every pair is checked before any is
// written, and the profile is stored once, so a refusal changes nothing.
int run_profile_set(const Invocation& call) {
  const std::span<const std::string> pairs = std::span(call.operands).subspan(1);
  if (pairs.size() % 2 != 0) {
    return usage_error(call, "field " + terminal_text(pairs.back()) + " has no value");
  }
  std::vector<const ProfileField*> fields;
  for (std::size_t i = 0; i < pairs.size(); i += 2) {
    const ProfileField* f = find_profile_field(pairs[i]);
    if (!f) {
      return usage_error(call, "no profile field named \"" + terminal_text(pairs[i]) + "\"; " +
                                   valid_field_names());
    }
    if (std::find(fields.begin(), fields.end(), f) != fields.end()) {
      return usage_error(call, std::string(f->name) + " is given twice");
    }
    if (const auto why = unsettable(*f)) return usage_error(call, *why);
    if (const auto valid = valid_value(*f, pairs[i + 1]); !valid) {
      return usage_error(call, std::string(f->name) + ": " + valid.message());
    }
    fields.push_back(f);
  }
  return change_profile(call, [&] {
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const RZRESULT rc = write_field(*fields[i], pairs[2 * i + 1]);
      if (rc != RZ_SUCCESS) return refused(call, explained(fields[i]->name, last_failure(rc)));
    }
    return static_cast<int>(kExitOk);
  });
}

}  // namespace rzctl
