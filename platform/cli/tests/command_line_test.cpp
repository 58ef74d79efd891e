// A program of command families parsed by run_command_line: each command
// line of the table either runs its command with the options and operands it
// names, or is refused in one line with exit code 2; every level answers
// --help from the same table.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/cli/command_line.h"
#include "platform/cli/renderers.h"
#include "rz_version.h"

namespace rz::cli {
namespace {

// What the last command run was given.
struct Ran {
  // The full path from the program's name down, such as "rzsample profile activate". It stays
  // empty when no command ran, which the tests for refusals and help rely on.
  std::string path;
  std::vector<std::string> operands;
  std::map<std::string, std::string, std::less<>> options;
};
// The handler receives a Call and returns only an int, so this global carries what it saw back to
// the test. run() clears it before each command line.
Ran g_ran;

// Returns 7, which is neither the success code of the help nor the usage error code, so a test
// that sees 7 knows that a handler ran and that its result was passed through unchanged.
int record(const Call& call) {
  g_ran = {call.path, call.operands, call.options};
  return 7;
}

// Attached to activate through more_help; the text follows that command's option list after an
// empty line.
std::string extra_help() { return "Fields: a, b.\n"; }
std::vector<std::string> profile_words() { return {"1", "2"}; }

constexpr Option kTop[] = {
    {"--help", "", "", "show the help"},
    {"--json", "", "", "print JSON"},
    kVersionOption,
};
// Here --json also has the short form -j, which the top level's entry lacks. --count names a value
// and has no fallback, so leaving the value out is an error.
constexpr Option kStatus[] = {{"--json", "-j", "", "print JSON"}, {"--count", "-c", "N", "how many"}};
// The last field is the value used when --wait is given without one. That makes the value
// optional, and the help shows it in brackets as [SECONDS].
constexpr Option kActivate[] = {{"--wait", "", "SECONDS", "wait for the link", {}, "20"}};
// With both bounds at 1, activate needs exactly one operand: none gives "missing operands".
constexpr Command kProfile[] = {
    {.name = "activate", .operands = "N", .help = "make profile N the active one",
     .options = kActivate, .complete = "dynamic:profiles", .min_operands = 1, .max_operands = 1,
     .run = record, .more_help = extra_help},
};
// profile and probe share the start "pro" on purpose: "pro" is ambiguous, while "prof" selects
// profile. status sets no operand limits, so "status x" is refused as too many, while export
// accepts none or one.
constexpr Command kCommands[] = {
    {.name = "status", .help = "show the link", .options = kStatus, .run = record},
    {.name = "export", .operands = "[FILE]", .help = "write the store", .max_operands = 1,
     .run = record},
    {.name = "profile", .help = "manage profiles", .commands = kProfile},
    {.name = "probe", .help = "probe the card", .run = record},
    kHelpCommand,
};
// Ties the name in "dynamic:profiles" to the function that supplies the words, which "--complete
// profiles" prints.
constexpr CompletionSource kSources[] = {{"profiles", profile_words}};
// Accepted at every level and on either side of the command's name, yet absent from the exact help
// text expected for profile activate.
constexpr Option kEverywhere[] = {{"--color", "", "WHEN", "colour"}};
// The program has a handler of its own, so an empty command line runs record() with the path
// "rzsample" instead of failing for want of a command.
constexpr Program kProgram{"rzsample", "a sample program", "COMMAND", "", kTop, kCommands, {},
                           kSources, record, kEverywhere};

struct Outcome {
  int code;
  std::string out;
  std::string err;
};

// Clearing g_ran first keeps the result of an earlier case from passing for this one. Both
// captures are taken back before returning, since gtest allows only one active capture per stream
// and the next run starts new ones.
Outcome run(const std::vector<std::string>& args) {
  g_ran = {};
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  const int code = run_command_line(kProgram, args);
  return {code, ::testing::internal::GetCapturedStdout(), ::testing::internal::GetCapturedStderr()};
}

TEST(CommandLine, CommandsRunWithWhatTheLineNames) {
  using Options = std::map<std::string, std::string, std::less<>>;
  // The optional value of --wait shows the subtle cases. In "--wait 5 3" the 5 is a whole number
  // and becomes the value, leaving 3 as the operand; with --wait last on the line the fallback 20
  // applies; "--wait=x" takes x because the = form is not limited to numbers.
  const struct {
    std::vector<std::string> args;
    // Holds the names from the table, not what was typed: "prof a 2" must report "rzsample profile
    // activate".
    std::string path;
    std::vector<std::string> operands;
    // Keys are long names even when the short form was typed, and a flag without a value is stored
    // with an empty string.
    Options options;
  } cases[] = {
      {{"status"}, "rzsample status", {}, {}},
      {{"status", "--count", "3", "--json"}, "rzsample status", {}, {{"--count", "3"}, {"--json", ""}}},
      {{"status", "--count=-1"}, "rzsample status", {}, {{"--count", "-1"}}},
      // A program flag before the command is the command's.
      {{"--json", "status"}, "rzsample status", {}, {{"--json", ""}}},
      // An optional value: left out, given with =, or the next whole number.
      {{"profile", "activate", "3", "--wait"}, "rzsample profile activate", {"3"}, {{"--wait", "20"}}},
      {{"profile", "activate", "--wait", "5", "3"}, "rzsample profile activate", {"3"}, {{"--wait", "5"}}},
      {{"profile", "activate", "--wait=x", "3"}, "rzsample profile activate", {"3"}, {{"--wait", "x"}}},
      // A negative number and "-" are operands; "--" ends the options.
      {{"profile", "activate", "-5"}, "rzsample profile activate", {"-5"}, {}},
      {{"export", "-"}, "rzsample export", {"-"}, {}},
      {{"export", "--", "--json"}, "rzsample export", {"--json"}, {}},
      // A short option is stored under its long name.
      {{"status", "-c", "3", "-j"}, "rzsample status", {}, {{"--count", "3"}, {"--json", ""}}},
      {{"status", "-c=4"}, "rzsample status", {}, {{"--count", "4"}}},
      // A unique start of a command's name is the command.
      {{"stat", "--json"}, "rzsample status", {}, {{"--json", ""}}},
      {{"prof", "a", "2"}, "rzsample profile activate", {"2"}, {}},
      {{"probe"}, "rzsample probe", {}, {}},
      // The program alone runs its overview.
      {{}, "rzsample", {}, {}},
      // An option every command takes, before or after the command.
      {{"--color", "never", "status"}, "rzsample status", {}, {{"--color", "never"}}},
      {{"profile", "activate", "1", "--color=always"}, "rzsample profile activate", {"1"},
       {{"--color", "always"}}},
      {{"--color", "auto"}, "rzsample", {}, {{"--color", "auto"}}},
      {{"export", "--", "--color"}, "rzsample export", {"--color"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const Outcome o = run(c.args);
    EXPECT_EQ(o.code, 7) << o.err;
    EXPECT_EQ(g_ran.path, c.path);
    EXPECT_EQ(g_ran.operands, c.operands);
    EXPECT_EQ(g_ran.options, c.options);
  }
}

TEST(CommandLine, BadUsageIsOneLineAndExitCodeTwo) {
  // The prefix of each message tells which level refused the line. "status --color" is reported by
  // rzsample because --color belongs to the program, while a missing --count value is reported by
  // rzsample status. In "profile activate --wait 5" the 5 goes to --wait, so the required operand
  // is missing.
  const struct {
    std::vector<std::string> args;
    const char* err;
  } cases[] = {
      {{"pro"},
       "rzsample: ambiguous command \"pro\": it may be profile probe (rzsample --help shows the "
       "usage)\n"},
      {{"status", "-x"}, "rzsample status: unknown option -x (rzsample status --help shows the usage)\n"},
      {{"help", "bogus"}, "rzsample: unknown command \"bogus\" (rzsample --help shows the usage)\n"},
      {{"bogus"}, "rzsample: unknown command \"bogus\" (rzsample --help shows the usage)\n"},
      {{"profile"}, "rzsample profile: no command given (rzsample profile --help shows the usage)\n"},
      {{"status", "--bogus=1"},
       "rzsample status: unknown option --bogus (rzsample status --help shows the usage)\n"},
      {{"status", "--color"}, "rzsample: --color needs a value (WHEN) (rzsample --help shows the usage)\n"},
      {{"status", "--json=1"},
       "rzsample status: --json takes no value (rzsample status --help shows the usage)\n"},
      {{"status", "--count"},
       "rzsample status: --count needs a value (N) (rzsample status --help shows the usage)\n"},
      {{"status", "x"}, "rzsample status: too many operands (rzsample status --help shows the usage)\n"},
      {{"profile", "activate", "--wait", "5"},
       "rzsample profile activate: missing operands (rzsample profile activate --help shows the usage)\n"},
      {{"--complete", "nope"}, "rzsample: no completion words named \"nope\"\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const Outcome o = run(c.args);
    // A handler would have returned 7, so this code also shows that the refusal came from the
    // parser.
    EXPECT_EQ(o.code, kUsageExit);
    EXPECT_EQ(o.err, c.err);
    // The message belongs on stderr alone, so a caller reading stdout never takes it for data.
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(g_ran.path, "") << "nothing runs";
  }
}

TEST(CommandLine, EveryLevelAnswersHelpFromTheTable) {
  // -h works although no table here declares it, and the --help line is added to the command's own
  // options. The whole text is compared, so any change in column width or wording shows up here.
  EXPECT_EQ(run({"profile", "activate", "-h"}).out,
            "usage: rzsample profile activate N [--wait [SECONDS]]\n"
            "make profile N the active one\n"
            "\n"
            "options:\n"
            "  --wait [SECONDS]        wait for the link\n"
            "  --help                  show this help\n"
            "\n"
            "Fields: a, b.\n");
  // profile has subcommands and no handler, so its help lists commands and points to their own
  // --help instead of listing options.
  EXPECT_EQ(run({"profile", "--help"}).out,
            "usage: rzsample profile COMMAND ...\n"
            "manage profiles\n"
            "\n"
            "commands:\n"
            "  activate N              make profile N the active one\n"
            "\n"
            "\"rzsample profile COMMAND --help\" shows a command's options.\n");
  EXPECT_NE(run({"status", "--help"}).out.find("\n  -c, --count N           how many\n"),
            std::string::npos);
  // A flag in front of --help neither blocks the help nor starts the program's own handler: the
  // code is 0, not 7, and g_ran stays empty.
  const Outcome top = run({"--json", "--help"});
  EXPECT_EQ(top.code, 0);
  EXPECT_TRUE(top.out.starts_with("usage: rzsample COMMAND ...\na sample program\n")) << top.out;
  EXPECT_NE(top.out.find("  export [FILE]           write the store\n"), std::string::npos) << top.out;
  EXPECT_NE(top.out.find("  --version               print the program's version"), std::string::npos);
  EXPECT_EQ(g_ran.path, "");
}

TEST(CommandLine, HelpCommandShowsTheHelpOfWhatItNames) {
  // Each pair holds a help command line and the --help line that must print the same text. The
  // last pair shows that shortened names are resolved after help too.
  const std::vector<std::vector<std::string>> asked[] = {
      {{"help"}, {"--help"}},
      {{"help", "profile"}, {"profile", "--help"}},
      {{"help", "profile", "activate"}, {"profile", "activate", "--help"}},
      {{"help", "prof", "act"}, {"profile", "activate", "-h"}},
  };
  for (const auto& pair : asked) {
    SCOPED_TRACE(testing::PrintToString(pair[0]));
    const Outcome help = run(pair[0]);
    EXPECT_EQ(help.code, 0) << help.err;
    // This second run clears g_ran again, so the path check below speaks for the --help line; for
    // the first line, the exit code 0 instead of 7 shows that no handler ran.
    EXPECT_EQ(help.out, run(pair[1]).out);
    // Without this, two empty outputs would count as equal and the comparison would pass.
    EXPECT_FALSE(help.out.empty());
    EXPECT_EQ(g_ran.path, "");
  }
  EXPECT_NE(run({"--help"}).out.find("  help [COMMAND...]"), std::string::npos);
  EXPECT_TRUE(run({"help", "--help"}).out.starts_with("usage: rzsample help [COMMAND...]\n"));
}

TEST(CommandLine, VersionAndCompletionWordsComeFromTheProgram) {
  EXPECT_EQ(run({"--version"}).out, std::string("rzsample ") + RZ_VERSION + "\n");
  const Outcome words = run({"--complete", "profiles"});
  EXPECT_EQ(words.code, 0);
  // One word per line, in the order the source function returns them.
  EXPECT_EQ(words.out, "1\n2\n");
  // The completion script asks the program for the words of its dynamic rules.
  EXPECT_NE(bash_completion(kProgram).find("['. profile activate']='dynamic:profiles'"),
            std::string::npos);
}

}  // namespace
}  // namespace rz::cli
