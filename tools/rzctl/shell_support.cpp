#include "tools/rzctl/shell_support.h"

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "rzapi.h"
#include "tools/rzctl/device_check.h"
#include "tools/rzctl/profile_store.h"
#include "tools/rzctl/record_table.h"

namespace rzctl {
namespace {

// How an operand or an option's value completes, by its placeholder or name.
struct CompletionEntry {
  std::string_view what;  // an operand list ("N NAME") starting with it, or an option
  std::string_view rule;
};

constexpr CompletionEntry kOperandRules[] = {
    {"N", "dynamic:profiles"},
    {"NAME", "dynamic:records"},
    {"NETWORK", "dynamic:networks"},
    {"FILE", "file"},
};
constexpr CompletionEntry kOptionRules[] = {
    {"--ssid", "dynamic:networks"},
    {"--sort", "words:signal channel name"},
    {"--channel", "words:1 2 3 4 5 6 7 8 9 10 11 12 13 14"},
    {"--out", "file"},
    {"--plot", "file"},
};

constexpr rz::cli::Option kTopOptions[] = {
    {"--help", "", "", "show the help of rzctl or of a command (rzctl COMMAND --help)"},
    {"--json", "", "", "a reading command prints JSON (also: rzctl --json COMMAND)"},
    rz::cli::kVersionOption,
    rz::cli::kManOption,
    rz::cli::kCompletionOption,
};

constexpr rz::cli::Section kSections[] = {
    {"Exit status",
     "0 success; 1 a request the library or the card refused; 2 bad usage; after --wait, 3 the "
     "card was still searching when the time ran out and 4 the card cannot connect (radio off, no "
     "driver). Every failure writes one line to standard error: a sentence first, then the "
     "library's code and check text."},
    {"Environment",
     "RZ_ROOT\n  the device root: registry.db, the driver socket dev/UIL0, the trace log rzlog.txt\n"
     "RZ_REGISTRY_BUSY_MS\n  how long a command waits for a registry another program holds "
     "(default 10000)"},
    {"Examples",
     "  rzctl status\n  rzctl scan --sort signal\n  rzctl profile add Office\n"
     "  rzctl profile set 2 ssid OfficeNet\n  rzctl profile activate 2 --wait\n"
     "  rzctl status --terse --fields network,channel"},
    {"See also", "rzmon(1), rzcardd(1), rzreg(1), rzui(1)"},
};

std::string_view rule_for(std::span<const CompletionEntry> rules, std::string_view what, bool prefix) {
  for (const CompletionEntry& r : rules) {
    const bool match = prefix ? (what == r.what || what.starts_with(std::string(r.what) + " "))
                              : what == r.what;
    if (match) return r.rule;
  }
  return {};
}

// The converted tables; deques keep the addresses spans point into.
struct Description {
  std::deque<std::vector<rz::cli::Option>> options;
  std::deque<std::vector<rz::cli::Command>> commands;
  rz::cli::Program program;
};

std::span<const rz::cli::Option> convert(std::span<const Option> in, Description* d) {
  std::vector<rz::cli::Option>& out = d->options.emplace_back();
  for (const Option& o : in) {
    const std::string_view value = o.value ? o.value : "";
    out.push_back({o.name, "", value, o.help, value.empty() ? "" : rule_for(kOptionRules, o.name, false)});
  }
  return out;
}

std::span<const rz::cli::Command> convert(std::span<const Command> in, Description* d) {
  std::vector<rz::cli::Command>& out = d->commands.emplace_back();
  for (const Command& c : in) {
    out.push_back({c.name, c.operands, c.summary, convert(c.options, d), convert(c.subcommands, d),
                   rule_for(kOperandRules, c.operands, true)});
  }
  return out;
}

void print_lines(const std::vector<std::string>& words) {
  for (const std::string& w : words) std::printf("%s\n", w.c_str());
}

}  // namespace

const rz::cli::Program& program_description(std::span<const Command> table) {
  static Description d;
  if (d.program.name.empty()) {
    d.program = rz::cli::Program{
        "rzctl",
        "read and write the wireless LAN card's records and profiles",
        "[--json] COMMAND [OPTION...] [ARG...]",
        "A command line over the card's API library: the link's status, scans, single records, the "
        "configuration profiles, link tests and site surveys, for people and for scripts.",
        kTopOptions,
        convert(table, &d),
        kSections,
    };
  }
  return d.program;
}

int print_completion_words(std::string_view kind) {
  if (kind == "records") {
    for (const auto& r : number_records()) std::printf("%s\n", r.name);
    for (const auto& r : address_records()) std::printf("%s\n", r.name);
    for (const auto& r : text_records()) std::printf("%s\n", r.name);
    for (const auto& r : byte_records()) std::printf("%s\n", r.name);
    return kExitOk;
  }
  // The store is read only when the device is there: completing creates
  // nothing; a store that cannot be used completes nothing, without a wait
  // per call.
  if (missing_device(false) || !store_usable() ||
      RZInitializeProfiles() != RZ_SUCCESS) {
    return kExitOk;
  }
  if (kind == "profiles") {
    std::vector<std::string> numbers;
    for (const ProfileEntry& p : list_profiles()) numbers.push_back(std::to_string(p.number));
    print_lines(numbers);
  } else if (kind == "networks") {
    std::vector<std::string> networks;
    for (const ProfileEntry& p : list_profiles()) {
      const std::string n = desired_network(p.number);
      if (!n.empty()) networks.push_back(n);
    }
    print_lines(networks);
  }
  return kExitOk;
}

}  // namespace rzctl
