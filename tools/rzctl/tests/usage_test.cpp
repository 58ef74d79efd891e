// rzctl's command line without a card: help for every command, and bad
// usage told in one line with exit code 2.

#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "rz_version.h"
#include "tools/rzctl/tests/rzctl_fixture.h"

namespace rzctl::testing {
namespace {

// The command names listed under "commands:" in a help text.
std::vector<std::string> listed_commands(const std::string& help) {
  std::vector<std::string> names;
  bool in_list = false;
  for (const std::string& line : split_lines(help)) {
    if (line == "commands:") {
      in_list = true;
    } else if (in_list && line.starts_with("  ")) {
      // The name runs from the third character to the next blank: in "  scan   text" that blank is
      // at index 6, so 4 characters are taken. Without a blank, find gives npos and the length
      // reaches the end of the line.
      names.push_back(line.substr(2, line.find(' ', 2) - 2));
    } else if (in_list) {
      // The first line without the indent, an empty one included, ends the list, so indented text
      // further down is not taken for commands.
      break;
    }
  }
  return names;
}

using RzctlUsage = RzctlWithoutDriver;

// Walks the command tree depth first with the help texts as the map: a name found in one help is
// queued and asked for its own help. A new command is therefore covered as soon as its parent
// lists it. The walk ends because a leaf's help has no "commands:" list.
TEST_F(RzctlUsage, EveryCommandHasHelp) {
  // One empty path stands for rzctl itself, the root of the walk.
  std::vector<std::vector<std::string>> pending = {{}};
  std::set<std::string> leaves;
  while (!pending.empty()) {
    const std::vector<std::string> path = pending.back();
    pending.pop_back();
    std::vector<std::string> args = path;
    args.push_back("--help");
    const RunResult r = rzctl(args);
    std::string shown = "rzctl";
    for (const std::string& p : path) shown += " " + p;
    SCOPED_TRACE(shown);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(r.out.starts_with("usage: " + shown)) << r.out;
    const auto subs = listed_commands(r.out);
    if (subs.empty()) leaves.insert(shown);
    for (const std::string& s : subs) {
      std::vector<std::string> next = path;
      next.push_back(s);
      pending.push_back(next);
    }
  }
  // Guards the walk itself: if a help text lost its command list, the loop above would stop early
  // and still pass. The names include nested leaves, so the walk has to get below the top level.
  for (const char* expected : {"rzctl status", "rzctl scan", "rzctl get", "rzctl set",
                               "rzctl profile key", "rzctl profile import", "rzctl compat",
                               "rzctl watch", "rzctl trace show"}) {
    EXPECT_EQ(leaves.count(expected), 1u) << expected;
  }
}

// No driver is present here, so code 2 rather than 8 also shows that the arguments are refused
// before the driver is needed.
TEST_F(RzctlUsage, BadUsageIsOneLineAndExitCodeTwo) {
  // Several cases sit just outside what the value parsers take: 99999999999 is above the 32-bit
  // limit of 2147483647, the two bytes given as ssid are U+03A9 and so above U+00FF, and a count
  // of 0 is below the minimum of 1.
  const std::vector<std::vector<std::string>> cases = {
      {"bogus"},
      {"s"},
      {"pro", "x"},
      {"help", "bogus"},
      {"get"},
      {"get", "nosuch"},
      {"set", "channel"},
      {"set", "channel", "six"},
      {"set", "channel", "99999999999"},
      {"set", "port-status", "1"},
      {"set", "own-mac", "02-52"},
      {"set", "ssid", "\xce\xa9"},
      {"scan", "--bogus"},
      {"scan", "--channel"},
      {"watch", "--count", "0"},
      {"watch", "--csv", "--json"},
      {"profile"},
      {"profile", "show", "15"},
      {"profile", "set", "1", "colour", "red"},
      {"profile", "set", "1", "channel", "ten"},
      {"profile", "key", "1", "0"},
      {"profile", "key", "1", "0", "--ascii", "--hex"},
      {"trace", "show", "--lines", "x"},
  };
  for (const auto& args : cases) {
    std::string shown;
    for (const std::string& a : args) shown += " " + a;
    SCOPED_TRACE(shown);
    const RunResult r = rzctl(args);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(split_lines(r.err).size(), 1u) << r.err;
    // Output must stay empty so that a script reading it never takes an error for data.
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
}

TEST_F(RzctlUsage, UnknownShortOptionsAreNamedAndNegativeNumbersAreOperands) {
  refusal({"profile", "list", "-q"}, 2, {"unknown option -q"});
  refusal({"status", "-n"}, 2, {"unknown option -n"});
  // A negative value stays a value: the refusal is the record's, not the parser's.
  refusal({"set", "channel", "-1"}, 8, {"cannot reach the driver"});
}

// Tells two states apart: a root folder that does not exist, and one that exists but holds no
// registry. Both are refused with code 1, and neither may be changed by the refused command.
TEST_F(RzctlUsage, OnlyInitMakesADeviceAndAReadOfARootWithoutRegistryCreatesNothing) {
  const auto typo = root_ / "typo";
  {
    // The inner block ends this override before RZ_ROOT is set again for the second half.
    const ScopedEnv root_env("RZ_ROOT", typo.c_str());
    refusal({"profile", "add", "X"}, 1, {"there is no device root at " + typo.string(), "rzctl init"});
    EXPECT_FALSE(std::filesystem::exists(typo));
  }
  const auto empty = root_ / "empty";
  std::filesystem::create_directory(empty);
  // Stays in force to the end of the test, so init and the profile commands below work on this
  // same folder.
  const ScopedEnv root_env("RZ_ROOT", empty.c_str());
  // The first element spells out its type because the type of the list cannot be deduced from
  // nested braces alone.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"status"}, {"status", "--json"}, {"profile", "list"},
        {"profile", "show", "1"}, {"profile", "export"}, {"compat"}}) {
    SCOPED_TRACE(args[0]);
    refusal(args, 1, {"the device root " + empty.string() + " has no registry yet"});
    // Checked after each command, so that the trace names the one that left something behind.
    EXPECT_TRUE(std::filesystem::is_empty(empty));
  }
  const RunResult made = rzctl({"init"});
  EXPECT_EQ(made.code, 0) << made.err;
  EXPECT_EQ(made.out, "device root " + empty.string() + " ready\n");
  EXPECT_TRUE(std::filesystem::exists(empty / "registry.db"));
  EXPECT_NE(rzctl({"profile", "list"}).out.find("Default"), std::string::npos);
  // Twice is harmless: the store stays as it is.
  rzctl({"profile", "add", "Office"});
  EXPECT_EQ(rzctl({"init"}).code, 0);
  // Office was added between the two init calls; finding it shows that the second did not start a
  // new store.
  EXPECT_NE(rzctl({"profile", "list"}).out.find("Office"), std::string::npos);
}

TEST_F(RzctlUsage, AReadOnAMissingDeviceRootNamesItAndCreatesNothing) {
  const auto missing = root_ / "no-such-device";
  // With RZ_ROOT unset the root is looked for as .rzdevice under HOME, so HOME has to point at a
  // missing folder too.
  const auto home = root_ / "no-such-home";
  struct Case {
    const char* root;  // nullptr: RZ_ROOT unset
    std::vector<std::string> args;
    std::vector<std::string> parts;
  };
  const Case cases[] = {
      {missing.c_str(), {"profile", "list"},
       {"there is no device root at " + missing.string() + " (the folder RZ_ROOT names)"}},
      {missing.c_str(), {"status"},
       {"there is no device root at " + missing.string(),
        "so no driver socket " + (missing / "dev" / "UIL0").string()}},
      {missing.c_str(), {"get", "channel"}, {"no driver socket"}},
      {nullptr, {"profile", "export"},
       {"there is no device root at " + (home / ".rzdevice").string(), "RZ_ROOT is not set"}},
  };
  // Set for all cases, so the one without RZ_ROOT cannot reach the device root of whoever runs the
  // test.
  const ScopedEnv home_env("HOME", home.c_str());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    const ScopedEnv root_env("RZ_ROOT", c.root);
    refusal(c.args, 1, c.parts);
    // Both folders are checked whichever of them the case used.
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_FALSE(std::filesystem::exists(home));
  }
}

TEST_F(RzctlUsage, AnAmbiguousStartOfACommandListsTheCandidates) {
  // The candidates are matched as one text, order included: another top-level command starting
  // with "s" changes this message. Under profile the same letter leaves just two.
  refusal({"s"}, 2, {"ambiguous command \"s\": it may be status scan set survey"});
  refusal({"profile", "s"}, 2, {"ambiguous command \"s\": it may be show set"});
  // A unique start is the command itself.
  EXPECT_EQ(rzctl({"pro", "l", "--json"}).out, rzctl({"profile", "list", "--json"}).out);
}

TEST_F(RzctlUsage, HelpCommandIsTheCommandsOwnHelp) {
  for (const std::vector<std::string>& path :
       std::vector<std::vector<std::string>>{{}, {"status"}, {"profile"}, {"profile", "set"}}) {
    // Builds the two spellings from one path: {"profile", "set"} becomes "help profile set" and
    // "profile set --help". The empty path compares plain "help" with "--help".
    std::vector<std::string> help = {"help"};
    help.insert(help.end(), path.begin(), path.end());
    std::vector<std::string> option = path;
    option.push_back("--help");
    const RunResult asked = rzctl(help);
    SCOPED_TRACE(::testing::PrintToString(help));
    EXPECT_EQ(asked.code, 0) << asked.err;
    EXPECT_EQ(asked.out, rzctl(option).out);
  }
}

// The "N   meaning" lines of the manual page's EXIT STATUS, roff's "\-" as "-".
std::map<int, std::string> exit_code_lines(const std::string& man) {
  std::map<int, std::string> codes;
  bool in_section = false;
  for (std::string line : split_lines(man)) {
    // Erases the backslash and leaves the dash, repeating until no pair is left; the loop works on
    // its own copy of the line.
    for (std::size_t at; (at = line.find("\\-")) != std::string::npos;) line.erase(at, 1);
    if (line.starts_with(".SH")) {
      // Any other section heading switches the flag off again, so numbered lines elsewhere in the
      // page are not collected.
      in_section = line == ".SH EXIT STATUS";
    } else if (in_section && !line.empty() && std::isdigit(static_cast<unsigned char>(line[0]))) {
      const std::size_t gap = line.find(' ');
      // For "2   bad usage" the gap is at 1 and the next non-blank at 4, which gives code 2 with
      // "bad usage". The line must have text after its number.
      codes[std::stoi(line.substr(0, gap))] = line.substr(line.find_first_not_of(' ', gap));
    }
  }
  return codes;
}

TEST_F(RzctlUsage, ExitCodesAreOneTableInTheManualAndTheGuide) {
  const std::map<int, std::string> codes = exit_code_lines(rzctl({"--man"}).out);
  std::vector<int> numbers;
  for (const auto& [code, meaning] : codes) numbers.push_back(code);
  // The map keeps the codes sorted, so the list is compared in ascending order. A new exit code
  // has to be added here, in the manual and in the guide.
  EXPECT_EQ(numbers, (std::vector<int>{0, 1, 2, 3, 4, 8, 10}));
  std::ifstream guide_file(std::string(RZ_SOURCE_DIR) + "/docs/user-guide.md");
  // A guide that cannot be opened reads as an empty text, and then each row below is reported as
  // not found.
  const std::string guide((std::istreambuf_iterator<char>(guide_file)), {});
  for (const auto& [code, meaning] : codes) {
    SCOPED_TRACE(code);
    // The row must match to the blank: code and meaning in neighbouring cells, worded as in the
    // manual.
    EXPECT_NE(guide.find("| " + std::to_string(code) + " | " + meaning + " |"), std::string::npos)
        << "the guide's table row";
  }
}

TEST_F(RzctlUsage, NoDriverAndNoSuchProfileHaveTheirOwnCodes) {
  refusal({"status"}, 8, {"cannot reach the driver"});
  // Code 10 instead of 8 shows that these commands look the profile up without a driver.
  refusal({"profile", "show", "9"}, 10, {"there is no profile 9"});
  refusal({"profile", "export", "9"}, 10, {"there is no profile 9"});
  refusal({"profile", "rename", "9", "X"}, 10, {"there is no profile 9"});
}

TEST_F(RzctlUsage, CommonFieldsStayWhenTheDriverIsMissing) {
  const RunResult r = rzctl({"status", "-g", "common"});
  EXPECT_EQ(r.code, 8);
  // Five fields joined by four colons: the first tells the state and the rest are empty, so a
  // script can split the line the same way with or without a driver.
  EXPECT_EQ(r.out, "not loaded::::\n");
}

// The overview still goes to standard output, while the reason for code 8 is a single line on
// standard error.
TEST_F(RzctlUsage, TheOverviewWithoutADriverSaysSoWithItsCode) {
  const RunResult r = rzctl({});
  EXPECT_EQ(r.code, 8);
  EXPECT_NE(r.out.find("Driver:   not loaded\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Profile:  "), std::string::npos) << r.out;
  ASSERT_EQ(split_lines(r.err).size(), 1u) << r.err;
  EXPECT_NE(r.err.find("rzctl: cannot reach the driver"), std::string::npos) << r.err;
}

TEST_F(RzctlUsage, ProfileNumbersCompleteWithTheirNames) {
  ASSERT_EQ(rzctl({"profile", "add", "Office"}).code, 0);
  const RunResult r = rzctl({"--complete", "profiles"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "1\tDefault\n2\tOffice\n");
  // bash offers the numbers alone.
  const std::string script = rzctl({"--completion", "bash"}).out;
  // cut splits at the tab, so "2\tOffice" is offered as "2".
  EXPECT_NE(script.find("--complete \"${rule#dynamic:}\" 2>/dev/null | cut -f1"), std::string::npos);
}

TEST_F(RzctlUsage, VersionIsTheSystemsVersion) {
  const RunResult r = rzctl({"--version"});
  EXPECT_EQ(r.code, 0);
  // The newline is joined to the macro as a neighbouring literal, so the macro must end in a
  // string literal.
  EXPECT_EQ(r.out, RZ_VERSION_LINE("rzctl") "\n");
  EXPECT_NE(rzctl({"--help"}).out.find("--version"), std::string::npos);
}

TEST_F(RzctlUsage, ExportWithKeysWarnsWhatTheStoredFormIsWorth) {
  const std::string help = rzctl({"profile", "export", "--help"}).out;
  EXPECT_NE(help.find("anyone who has the device's key code"), std::string::npos) << help;
}

TEST_F(RzctlUsage, LeadingJsonOptionAppliesToTheCommand) {
  const Json list = rzctl_json({"--json", "profile", "list"});
  EXPECT_EQ(list["profiles"][0]["name"], "Default");
}

}  // namespace
}  // namespace rzctl::testing
