// rzctl's command line without a card: help for every command, and bad
// usage told in one line with exit code 2.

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
      names.push_back(line.substr(2, line.find(' ', 2) - 2));
    } else if (in_list) {
      break;
    }
  }
  return names;
}

using RzctlUsage = RzctlWithoutDriver;

TEST_F(RzctlUsage, EveryCommandHasHelp) {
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
  for (const char* expected : {"rzctl status", "rzctl scan", "rzctl get", "rzctl set",
                               "rzctl profile key", "rzctl profile import", "rzctl compat",
                               "rzctl watch", "rzctl trace show"}) {
    EXPECT_EQ(leaves.count(expected), 1u) << expected;
  }
}

TEST_F(RzctlUsage, BadUsageIsOneLineAndExitCodeTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"bogus"},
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
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
}

TEST_F(RzctlUsage, UnknownShortOptionsAreNamedAndNegativeNumbersAreOperands) {
  refusal({"profile", "list", "-j"}, 2, {"unknown option -j"});
  refusal({"status", "-n"}, 2, {"unknown option -n"});
  // A negative value stays a value: the refusal is the record's, not the parser's.
  refusal({"set", "channel", "-1"}, 1, {"cannot reach the driver"});
}

TEST_F(RzctlUsage, OnlyInitMakesADeviceAndAReadOfARootWithoutRegistryCreatesNothing) {
  const auto typo = root_ / "typo";
  {
    const ScopedEnv root_env("RZ_ROOT", typo.c_str());
    refusal({"profile", "add", "X"}, 1, {"there is no device root at " + typo.string(), "rzctl init"});
    EXPECT_FALSE(std::filesystem::exists(typo));
  }
  const auto empty = root_ / "empty";
  std::filesystem::create_directory(empty);
  const ScopedEnv root_env("RZ_ROOT", empty.c_str());
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"status"}, {"status", "--json"}, {"profile", "list"},
        {"profile", "show", "1"}, {"profile", "export"}, {"compat"}}) {
    SCOPED_TRACE(args[0]);
    refusal(args, 1, {"the device root " + empty.string() + " has no registry yet"});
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
  EXPECT_NE(rzctl({"profile", "list"}).out.find("Office"), std::string::npos);
}

TEST_F(RzctlUsage, AReadOnAMissingDeviceRootNamesItAndCreatesNothing) {
  const auto missing = root_ / "no-such-device";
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
  const ScopedEnv home_env("HOME", home.c_str());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    const ScopedEnv root_env("RZ_ROOT", c.root);
    refusal(c.args, 1, c.parts);
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_FALSE(std::filesystem::exists(home));
  }
}

TEST_F(RzctlUsage, VersionIsTheSystemsVersion) {
  const RunResult r = rzctl({"--version"});
  EXPECT_EQ(r.code, 0);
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
