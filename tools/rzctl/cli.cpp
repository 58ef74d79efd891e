/*
 * Turns rzctl's arguments into a call of one command's run function. run_command_line wraps the
 * command table in a top-level family, and run_in walks down it one name at a time until it
 * reaches a command without subcommands. parse_and_run then sorts the remaining arguments into an
 * Invocation, checks operand counts and the device, and returns what the command returns. Help is
 * printed from the same tables the parser reads, and failures found here go through usage_error or
 * refused, which pair the message with its exit code.
 */
#include "tools/rzctl/cli.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/os/device_root.h"
#include "rz_version.h"
#include "tools/rzctl/device_check.h"

namespace rzctl {
namespace {

// print_help adds this line for every plain command and parse_and_run handles the option itself,
// so a command's own table need not list it.
constexpr Option kHelpOption = {"--help", nullptr, "show this help"};
constexpr Option kVersionOption = {"--version", nullptr, "print rzctl's version"};
constexpr Option kTopOptions[] = {
    kHelpOption,
    {"--json", nullptr, "a reading command prints JSON (rzctl --json COMMAND)"},
    kVersionOption,
    {"--man", nullptr, "print the manual page (roff)"},
    {"--completion", "SHELL", "print the completion script for bash or zsh"},
};

const Command* find(std::span<const Command> table, std::string_view name) {
  for (const Command& c : table) {
    if (name == c.name) return &c;
  }
  return nullptr;
}

const Option* find_option(const Command& c, std::string_view name) {
  for (const Option& o : c.options) {
    if (name == o.name) return &o;
  }
  return nullptr;
}

// "--count N", "--wait [SECONDS]", "--json".
std::string option_text(const Option& o) {
  if (!o.value) return o.name;
  if (o.default_value) return std::string(o.name) + " [" + o.value + "]";
  return std::string(o.name) + " " + o.value;
}

// Digits only and at least one: "5" passes, while "", "-5" and "1.5" do not. The cast is needed
// because isdigit is undefined for negative char values.
bool whole_number(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char ch) {
    return std::isdigit(static_cast<unsigned char>(ch));
  });
}

std::string usage_line(const std::string& path, const Command& c) {
  std::string line = "usage: " + path;
  if (!c.subcommands.empty()) return line + " COMMAND ...";
  // operands is dereferenced without a null check, so a command that takes none must hold "" and
  // not nullptr.
  if (*c.operands) line += std::string(" ") + c.operands;
  for (const Option& o : c.options) line += " [" + option_text(o) + "]";
  return line;
}

void print_column(std::FILE* out, const std::string& head, const char* text) {
  std::string h = "  " + head;
  // Texts line up at column 26. A head that already fills it, indent included, gets a single space
  // so that it never runs into its text.
  if (h.size() < 26) h.resize(26, ' ');
  else h += ' ';
  std::fprintf(out, "%s%s\n", h.c_str(), text);
}

// A family lists its subcommands and only the options in its own table; a plain command lists its
// options, then --help, then any extra text.
void print_help(std::FILE* out, const std::string& path, const Command& c) {
  std::fprintf(out, "%s\n%s\n", usage_line(path, c).c_str(), c.summary);
  if (!c.subcommands.empty()) {
    std::fprintf(out, "\ncommands:\n");
    for (const Command& s : c.subcommands) {
      print_column(out, std::string(s.name) + (*s.operands ? std::string(" ") + s.operands : ""),
                   s.summary);
    }
    if (!c.options.empty()) std::fprintf(out, "\noptions:\n");
    for (const Option& o : c.options) print_column(out, option_text(o), o.help);
    std::fprintf(out, "\n\"%s COMMAND --help\" shows a command's options.\n", path.c_str());
    return;
  }
  std::fprintf(out, "\noptions:\n");
  for (const Option& o : c.options) {
    print_column(out, option_text(o), o.help);
  }
  print_column(out, kHelpOption.name, kHelpOption.help);
  if (c.more_help) std::fprintf(out, "\n%s", c.more_help().c_str());
}

// "-x" is a short option; "-5" (a negative value) and "-" (standard
// input) are operands.
bool is_short_option(const std::string& a) {
  return a.size() > 1 && a[0] == '-' && a[1] != '-' &&
         !std::isdigit(static_cast<unsigned char>(a[1]));
}

// Options anywhere after the command; "--" ends them.
int parse_and_run(Invocation& call, std::span<const std::string> args) {
  const Command& c = *call.command;
  bool options_done = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (options_done || !a.starts_with("--")) {
      if (!options_done && a == "-h") {
        print_help(stdout, call.path, c);
        return kExitOk;
      }
      if (!options_done && is_short_option(a)) return usage_error(call, "unknown option " + a);
      call.operands.push_back(a);
      continue;
    }
    if (a == "--") {
      options_done = true;
      continue;
    }
    if (a == "--help") {
      print_help(stdout, call.path, c);
      return kExitOk;
    }
    const std::size_t eq = a.find('=');
    // Without "=", find gives npos and substr returns the whole word. "--count=5" splits into the
    // name "--count" and the value "5".
    const std::string name = a.substr(0, eq);
    const Option* o = find_option(c, name);
    if (!o) return usage_error(call, "unknown option " + name);
    if (!o->value) {
      if (eq != std::string::npos) return usage_error(call, name + " takes no value");
      // A flag is recorded by being present in the map; its value stays empty.
      call.options[name] = "";
    } else if (eq != std::string::npos) {
      call.options[name] = a.substr(eq + 1);
    } else if (o->default_value) {
      // The next word is taken only when it is a whole number. With a default of 10, "--wait 5"
      // stores 5, while "--wait Office" stores 10 and leaves Office to become an operand.
      call.options[name] = i + 1 < args.size() && whole_number(args[i + 1]) ? args[++i] : o->default_value;
    } else if (i + 1 < args.size()) {
      // A required value takes the next word whatever it looks like, even one that begins with
      // "--".
      call.options[name] = args[++i];
    } else {
      return usage_error(call, name + " needs a value (" + o->value + ")");
    }
  }
  const std::size_t n = call.operands.size();
  // Counts are checked before the device is looked at, so bad usage is reported as such even when
  // there is no device.
  if (n < c.min_operands || n > c.max_operands) {
    return usage_error(call, n < c.min_operands ? "missing operands" : "too many operands");
  }
  // Must stay ahead of ensure_device_root: a command that only reads is refused when the device is
  // missing, while one that changes things skips this check.
  if (c.access == Access::kReads || c.access == Access::kReadsCard) {
    if (const auto why = missing_device(c.access == Access::kReadsCard)) return refused(call, *why);
  }
  if (c.access != Access::kNone) {
    // The registry and the sockets hold keys: a root others can write is refused.
    if (const rz::Status usable = rz::os::ensure_device_root(); !usable) return refused(call, usable.message());
  }
  return c.run(call);
}

// Calls itself for nested families, adding each name to the path, so messages and help show "rzctl
// profile" and not just "rzctl".
int run_in(const std::string& path, const Command& family, std::span<const std::string> args) {
  Invocation call;
  call.path = path;
  call.command = &family;
  if (args.empty()) return usage_error(call, "no command given");
  if (args[0] == "--help" || args[0] == "-h") {
    print_help(stdout, path, family);
    return kExitOk;
  }
  // Answered only by a family whose own table lists --version; elsewhere the word is looked up as
  // a command name.
  if (args[0] == kVersionOption.name && find_option(family, args[0])) {
    std::printf("%s\n", RZ_VERSION_LINE("rzctl"));
    return kExitOk;
  }
  const Command* c = find(family.subcommands, args[0]);
  if (!c) return usage_error(call, "unknown command \"" + args[0] + "\"");
  const std::string sub = path + " " + c->name;
  if (!c->subcommands.empty()) return run_in(sub, *c, args.subspan(1));
  Invocation leaf;
  leaf.path = sub;
  leaf.command = c;
  return parse_and_run(leaf, args.subspan(1));
}

}  // namespace

// nullptr means the option was not given, while a flag gives a pointer to an empty string. The
// pointer leads into options, so it must not outlive the Invocation.
const std::string* Invocation::value(std::string_view name) const {
  const auto it = options.find(name);
  return it == options.end() ? nullptr : &it->second;
}

int run_command_line(std::span<const Command> table, std::span<const std::string> args) {
  const Command top = {"rzctl", "", "Reads and changes the wireless card through the adapter API library.",
                       kTopOptions, 0, 0, nullptr, table, nullptr};
  // "rzctl --json status" means "rzctl status --json": options may stand
  // anywhere after the command, so a leading --json moves behind it.
  std::vector<std::string> moved(args.begin(), args.end());
  std::size_t leading = 0;
  while (leading < moved.size() && moved[leading] == "--json") ++leading;
  // ["--json", "status"] becomes ["status", "--json"]. If there is nothing but --json, the
  // rotation changes nothing.
  std::rotate(moved.begin(), moved.begin() + static_cast<std::ptrdiff_t>(leading), moved.end());
  return run_in("rzctl", top, moved);
}

int refused(const Invocation& call, std::string_view why) {
  // A string_view need not end in a null character, so its length is passed through %.*s.
  std::fprintf(stderr, "%s: %.*s\n", call.path.c_str(), static_cast<int>(why.size()), why.data());
  return kExitRefused;
}

int usage_error(const Invocation& call, std::string_view why) {
  std::fprintf(stderr, "%s: %.*s (%s --help shows the usage)\n", call.path.c_str(),
               static_cast<int>(why.size()), why.data(), call.path.c_str());
  return kExitUsage;
}

}  // namespace rzctl
