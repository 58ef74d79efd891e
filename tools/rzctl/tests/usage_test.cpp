// rzctl's command line without a card: help for every command, and bad
// usage told in one line with exit code 2.

#include <set>

#include "tools/rzctl/tests/rzctl_fixture.h"

namespace rzctl::testing {
namespace {

// The command names listed under "commands:" in a help text.
std::vector<std::string> listed_commands(const std::string& help) {
  std::vector<std::string> names;
  bool in_list = false;
  for (const std::string& line : lines_of(help)) {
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
    EXPECT_EQ(lines_of(r.err).size(), 1u) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
}

TEST_F(RzctlUsage, LeadingJsonOptionAppliesToTheCommand) {
  const Json list = rzctl_json({"--json", "profile", "list"});
  EXPECT_EQ(list["profiles"][0]["name"], "Default");
}

}  // namespace
}  // namespace rzctl::testing
