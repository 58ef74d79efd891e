#include "platform/cli/command_line.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/cli/renderers.h"
#include "rz_version.h"

namespace rz::cli {
namespace {

// The options the program answers itself; any other flag of the program
// given before the command is the command's.
constexpr std::string_view kAnswered[] = {"--help", "--version", "--man", "--completion"};

// The command named name, or the one command whose name starts with it
// ("stat" for "status"); *why says what is wrong when there is none.
const Command* find_command(std::span<const Command> commands, std::string_view name,
                            std::string* why) {
  std::vector<const Command*> candidates;
  for (const Command& c : commands) {
    if (name == c.name) return &c;
    if (!name.empty() && c.name.starts_with(name)) candidates.push_back(&c);
  }
  if (candidates.size() == 1) return candidates.front();
  *why = "unknown command \"" + std::string(name) + "\"";
  if (!candidates.empty()) {
    *why = "ambiguous command \"" + std::string(name) + "\": it may be";
    for (const Command* c : candidates) *why += " " + std::string(c->name);
  }
  return nullptr;
}

// By its long name, or by its short one ("-j").
const Option* find_option(std::span<const Option> options, std::string_view name) {
  for (const Option& o : options) {
    if (name == o.name || (!o.short_name.empty() && name == o.short_name)) return &o;
  }
  return nullptr;
}

bool moves_behind_command(const Program& program, std::string_view word) {
  const Option* o = find_option(program.options, word);
  return o && o->value.empty() &&
         std::find(std::begin(kAnswered), std::end(kAnswered), word) == std::end(kAnswered);
}

bool whole_number(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char ch) {
    return std::isdigit(static_cast<unsigned char>(ch));
  });
}

// "-x" is a short option; "-5" (a negative value) and "-" (standard input)
// are operands.
bool is_short_option(const std::string& a) {
  return a.size() > 1 && a[0] == '-' && a[1] != '-' &&
         !std::isdigit(static_cast<unsigned char>(a[1]));
}

int print_help(const Call& call) {
  const std::string help = command_help(call.path, *call.command);
  std::fwrite(help.data(), 1, help.size(), stdout);
  return 0;
}

// One option word (and the value after it, if it takes one): stored into
// call; returns why it is refused, or empty.
std::string take_option(Call& call, std::span<const std::string> args, std::size_t* i) {
  const std::string& a = args[*i];
  const std::size_t eq = a.find('=');
  const std::string name = a.substr(0, eq);
  const Option* o = find_option(call.command->options, name);
  if (!o) return "unknown option " + name;
  // A short option is stored under its long name: the command asks for one.
  const std::string key(o->name);
  if (o->value.empty()) {
    if (eq != std::string::npos) return name + " takes no value";
    call.options[key] = "";
  } else if (eq != std::string::npos) {
    call.options[key] = a.substr(eq + 1);
  } else if (!o->default_value.empty()) {
    const bool next_is_value = *i + 1 < args.size() && whole_number(args[*i + 1]);
    call.options[key] = next_is_value ? args[++*i] : std::string(o->default_value);
  } else if (*i + 1 < args.size()) {
    call.options[key] = args[++*i];
  } else {
    return name + " needs a value (" + std::string(o->value) + ")";
  }
  return {};
}

// Options anywhere after the command; "--" ends them.
int parse_and_run(Call& call, std::span<const std::string> args) {
  const Command& c = *call.command;
  bool options_done = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (options_done || !(a.starts_with("--") || is_short_option(a))) {
      call.operands.push_back(a);
    } else if (a == "-h") {
      return print_help(call);
    } else if (a == "--") {
      options_done = true;
    } else if (a == "--help") {
      return print_help(call);
    } else if (const std::string why = take_option(call, args, &i); !why.empty()) {
      return usage_error(call, why);
    }
  }
  const std::size_t n = call.operands.size();
  if (n < c.min_operands) return usage_error(call, "missing operands");
  if (n > c.max_operands) return usage_error(call, "too many operands");
  return c.run(call);
}

using Options = std::map<std::string, std::string, std::less<>>;

int run_in(const std::string& path, const Command& family, std::span<const std::string> args,
           const Options& preset);

// "help A B" is "A B --help".
int help_of(const std::string& path, const Command& family, std::span<const std::string> args) {
  std::vector<std::string> asked(args.begin(), args.end());
  asked.push_back("--help");
  return run_in(path, family, asked, {});
}

int run_in(const std::string& path, const Command& family, std::span<const std::string> args,
           const Options& preset) {
  Call call;
  call.path = path;
  call.command = &family;
  call.options = preset;
  if (args.empty()) return family.run ? family.run(call) : usage_error(call, "no command given");
  if (args[0] == "--help" || args[0] == "-h") return print_help(call);
  if (args[0] == kVersionOption.name && find_option(family.options, args[0])) {
    std::printf("%s %s\n", path.c_str(), RZ_VERSION);
    return 0;
  }
  std::string why;
  const Command* c = find_command(family.commands, args[0], &why);
  if (!c) return usage_error(call, why);
  const auto asks_help = [](const std::string& a) { return a == "--help" || a == "-h"; };
  if (c->name == kHelpCommand.name && !c->run && std::none_of(args.begin(), args.end(), asks_help)) {
    return help_of(path, family, args.subspan(1));
  }
  const std::string sub = path + " " + std::string(c->name);
  if (!c->commands.empty()) return run_in(sub, *c, args.subspan(1), preset);
  Call leaf;
  leaf.path = sub;
  leaf.command = c;
  leaf.options = preset;
  return parse_and_run(leaf, args.subspan(1));
}

int print_completion_words(const Program& program, std::string_view kind) {
  for (const CompletionSource& s : program.sources) {
    if (s.name != kind) continue;
    for (const std::string& w : s.words()) std::printf("%s\n", w.c_str());
    return 0;
  }
  std::fprintf(stderr, "%.*s: no completion words named \"%.*s\"\n",
               static_cast<int>(program.name.size()), program.name.data(),
               static_cast<int>(kind.size()), kind.data());
  return kUsageExit;
}

// Takes the program's everywhere-options out of args (up to "--"); stores
// them into *taken. Returns why one is refused, or empty.
std::string take_everywhere(const Program& program, std::vector<std::string>* args,
                            Options* taken) {
  for (std::size_t i = 0; i < args->size() && (*args)[i] != "--";) {
    const std::string& a = (*args)[i];
    const std::string name = a.substr(0, a.find('='));
    const Option* o = find_option(program.everywhere, name);
    if (!o) {
      ++i;
      continue;
    }
    std::size_t used = 1;
    if (name.size() < a.size()) {
      (*taken)[std::string(o->name)] = a.substr(name.size() + 1);
    } else if (i + 1 < args->size()) {
      (*taken)[std::string(o->name)] = (*args)[i + 1];
      used = 2;
    } else {
      return name + " needs a value (" + std::string(o->value) + ")";
    }
    args->erase(args->begin() + static_cast<std::ptrdiff_t>(i),
                args->begin() + static_cast<std::ptrdiff_t>(i + used));
  }
  return {};
}

}  // namespace

const std::string* Call::value(std::string_view name) const {
  const auto it = options.find(name);
  return it == options.end() ? nullptr : &it->second;
}

int run_command_line(const Program& program, std::span<const std::string> args) {
  if (args.size() == 2 && args[0] == "--complete") return print_completion_words(program, args[1]);
  int exit_code = 0;
  if (!args.empty() && args.size() <= 2 && (args[0] == "--man" || args[0] == "--completion") &&
      handle_common_options(program, args, &exit_code)) {
    return exit_code;
  }
  std::vector<std::string> moved(args.begin(), args.end());
  Options everywhere;
  if (const std::string why = take_everywhere(program, &moved, &everywhere); !why.empty()) {
    Call call;
    call.path = std::string(program.name);
    return usage_error(call, why);
  }
  std::size_t leading = 0;
  while (leading < moved.size() && moves_behind_command(program, moved[leading])) ++leading;
  std::rotate(moved.begin(), moved.begin() + static_cast<std::ptrdiff_t>(leading), moved.end());
  Command top{program.name, "", program.summary, program.options, program.commands};
  top.run = program.overview;
  return run_in(std::string(program.name), top, moved, everywhere);
}

int usage_error(const Call& call, std::string_view why) {
  std::fprintf(stderr, "%s: %.*s (%s --help shows the usage)\n", call.path.c_str(),
               static_cast<int>(why.size()), why.data(), call.path.c_str());
  return kUsageExit;
}

}  // namespace rz::cli
