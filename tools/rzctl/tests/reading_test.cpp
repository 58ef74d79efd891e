// The reading commands for scripts: --terse and --fields on each, one JSON
// schema per command with its version and every member always there, and
// scan's sort orders and live table.

#include <signal.h>

#include <set>
#include <thread>

#include "tests/support/scenario_ids.h"
#include "tools/rzctl/tests/rzctl_fixture.h"

namespace rzctl::testing {
namespace {

using namespace rz::testing::scenario;

// Runs rzctl as a child process, the way a script would, and compares its exit code, output and
// error text with exact expectations. Each test first waits until status names the emulator's
// network, because the readings below assume a connected station and a filled scan list. Most
// checks go through the fixture's rzctl, rzctl_json and refusal, which wait for the program to
// end. The live table test instead keeps its own child running while it takes a station away from
// the emulator.
constexpr int kSchemaVersion = 3;

// A set ignores member order, and comparing it for equality catches an extra member as well as a
// missing one. A null value has no items and gives an empty set.
std::set<std::string> keys_of(const Json& j) {
  std::set<std::string> out;
  for (const auto& [key, value] : j.items()) out.insert(key);
  return out;
}

using RzctlReading = RzctlTest;

TEST_F(RzctlReading, TerseAndChosenFieldsOnEveryReadingCommand) {
  ASSERT_TRUE(wait_for_network(kNetwork));
  // The name is a:b\c once C++ has read the literal. The terse list below must print it as
  // a\:b\\c, since an unescaped colon would look like a field separator. The added profile becomes
  // number 2 and the current one.
  ASSERT_EQ(rzctl({"profile", "add", "a:b\\c"}).code, 0);
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  // Each output is compared whole, so the order of the two channel 1 entries counts too. The mask
  // 16383 is 0x3FFF, fourteen set bits, hence channels 1 to 14. In keys.0.key the index counts
  // from 0 while the key it names is number 1.
  const Case cases[] = {
      {{"status", "--terse", "--fields", "network,channel,port.text"}, "RZNET:1:Connected\n"},
      {{"status", "--fields", "network,bssid"}, "network: RZNET\nbssid: 02-52-5a-10-00-01\n"},
      {{"scan", "--terse", "--fields", "bssid,channel", "--sort", "channel"},
       "02-52-5a-10-00-01:1\n02-52-5a-30-00-01:1\n02-52-5a-10-00-02:6\n02-52-5a-20-00-01:11\n"},
      {{"scan", "--fields", "ssid,channel", "--channel", "6"}, "SSID   CHANNEL\nRZNET  6\n"},
      {{"get", "channel-list", "--terse", "--fields", "value,channels"},
       "16383:1,2,3,4,5,6,7,8,9,10,11,12,13,14\n"},
      {{"compat", "--terse", "--fields", "verdict"}, "compatible\n"},
      {{"profile", "list", "--terse", "--fields", "number,name,current"},
       "1:Default:no\n2:a\\:b\\\\c:yes\n"},
      {{"profile", "show", "1", "--terse", "--fields", "fields.name,keys.0.key,keys.0.bytes"},
       "Default:1:0\n"},
  };
  for (const Case& c : cases) {
    // The trace reads args[1], so every case needs at least two arguments.
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    const RunResult r = rzctl(c.args);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, c.out);
  }
  refusal({"status", "--fields", "network,colour"}, 2,
          {"no field \"colour\"", "the fields are driver.state,"});
  refusal({"scan", "--json", "--terse"}, 2, {"give --json, or --terse and --fields"});
  refusal({"scan", "--sort", "loudness"}, 2, {"--sort: signal, channel or name"});
}

TEST_F(RzctlReading, ShortOptionsAllAndCommonFieldsForScripts) {
  ASSERT_TRUE(wait_for_network(kNetwork));
  struct Case {
    std::vector<std::string> short_form;
    std::vector<std::string> long_form;
  };
  // The first list must act like the second. The word common stands for a different field list in
  // each command: five fields for status, three for profile list, two for profile show. The last
  // pair also puts an option before the command.
  const Case cases[] = {
      {{"status", "-g", "network,channel"}, {"status", "--terse", "--fields", "network,channel"}},
      {{"status", "-t", "-f", "network"}, {"status", "--terse", "--fields", "network"}},
      {{"status", "-g", "common"},
       {"status", "-t", "-f", "driver.state,network,channel,quality.signal_dbm,ap_name"}},
      {{"pro", "l", "-g", "common"}, {"profile", "list", "--terse", "--fields", "number,name,current"}},
      {{"profile", "show", "1", "-f", "common"}, {"profile", "show", "1", "-f", "number,fields.name"}},
      {{"-j", "compat"}, {"compat", "--json"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.short_form));
    const RunResult short_run = rzctl(c.short_form);
    EXPECT_EQ(short_run.code, 0) << short_run.err;
    EXPECT_FALSE(short_run.out.empty());
    // The signal moves between two readings: status is checked below.
    if (c.short_form[0] != "status") {
      EXPECT_EQ(short_run.out, rzctl(c.long_form).out);
    }
  }
  // A shortened command word is accepted: stat runs status.
  EXPECT_EQ(rzctl({"stat", "-g", "network,channel"}).out, "RZNET:1\n");
  // The compared prefix stops at the minus sign of the signal, since the number after it changes
  // between runs.
  const std::string common = rzctl({"status", "-g", "common"}).out;
  EXPECT_TRUE(common.starts_with("ready:RZNET:1:-")) << common;
  // Columns are padded to their longest value: BSSID gets 14 spaces, which makes the 17 characters
  // of an address plus two between columns.
  EXPECT_EQ(split_lines(rzctl({"scan", "-f", "common"}).out)[0],
            "SSID      BSSID              CHANNEL  SIGNAL_DBM  CURRENT");
  const std::vector<std::string> all =
      split_lines(rzctl({"scan", "-t", "-f", "all", "--sort", "signal"}).out);
  // Four lines for four entries means that terse output has no header. The assertion also guards
  // the all[0] that follows.
  ASSERT_EQ(all.size(), 4u);
  // The strongest entry comes first. Its second field is the name in hex: 52 5a 4e 45 54 is RZNET.
  EXPECT_TRUE(all[0].starts_with("RZNET:525a4e4554:02-52-5a-10-00-01:1:-")) << all[0];
  // Both options choose fields, so giving them together is refused even though each is valid
  // alone.
  refusal({"status", "-g", "network", "-f", "channel"}, 2, {"give --fields or --get-values"});
  refusal({"status", "-f", ""}, 2, {"--fields needs field names"});
}

TEST_F(RzctlReading, ColorFollowsTheOptionAndNoColor) {
  ASSERT_TRUE(wait_for_network(kNetwork));
  // With a count of 2 the watch ends by itself, so it can run through the fixture's waiting call.
  const auto watch = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = {"scan", "--watch", "--count", "2", "--interval", "100"};
    args.insert(args.end(), extra.begin(), extra.end());
    return rzctl(args);
  };
  // Not a terminal: no colour unless asked for; a gone entry is what gets dimmed,
  // so only the request itself is checked here.
  const RunResult plain = watch({});
  EXPECT_EQ(plain.code, 0) << plain.err;
  // ESC followed by [ starts every terminal colour sequence, so its absence means plain text.
  EXPECT_EQ(plain.out.find("\x1b["), std::string::npos);
  EXPECT_EQ(watch({"--color", "never"}).code, 0);
  // Even with colour forced, the value must come out bare, or a script would read escape codes as
  // part of it.
  EXPECT_EQ(rzctl({"--color=always", "status", "-g", "network"}).out, "RZNET\n");
  refusal({"status", "--color", "sometimes"}, 2, {"--color is auto, always or never: sometimes"});
  refusal({"status", "--color"}, 2, {"--color needs a value (WHEN)"});
}

TEST_F(RzctlReading, EachJsonSchemaHasItsVersionAndEveryMemberAlways) {
  ASSERT_TRUE(wait_for_network(kNetwork));
  struct Case {
    std::vector<std::string> args;
    std::set<std::string> keys;
  };
  // The two get cases expect the same six members, for a channel and for a name alike, so a reader
  // can rely on channels and rates_mbit being present.
  const Case cases[] = {
      {{"status"},
       {"driver", "compatibility", "card", "port", "network", "network_hex", "bssid", "channel",
        "encryption", "quality", "ap_name", "schema_version"}},
      {{"scan"}, {"radio_on", "truncated", "entries", "schema_version"}},
      {{"get", "channel"}, {"name", "value", "hex", "channels", "rates_mbit", "schema_version"}},
      {{"get", "ssid"}, {"name", "value", "hex", "channels", "rates_mbit", "schema_version"}},
      {{"compat"}, {"verdict", "unavailable", "mismatches", "schema_version"}},
      {{"profile", "list"}, {"current", "active", "profiles", "schema_version"}},
      {{"profile", "show", "1"}, {"number", "fields", "keys", "schema_version"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    std::vector<std::string> args = c.args;
    args.push_back("--json");
    const Json j = rzctl_json(args);
    // The members are compared before the version is read: operator[] on a non-const Json adds a
    // missing member as null, which would hide its absence from keys_of.
    EXPECT_EQ(keys_of(j), c.keys);
    EXPECT_EQ(j["schema_version"], kSchemaVersion);
  }
  const Json scan = rzctl_json({"scan", "--json"});
  for (const Json& e : scan["entries"]) {
    EXPECT_EQ(keys_of(e),
              (std::set<std::string>{"ssid", "ssid_hex", "bssid", "channel", "signal_dbm",
                                     "noise_dbm", "snr_db", "type", "encryption", "capability",
                                     "beacon_interval", "current", "name"}));
    EXPECT_TRUE(e["type"] == "access point" || e["type"] == "peer") << e.dump();
  }
  EXPECT_EQ(keys_of(rzctl_json({"status", "--json"})["driver"]),
            (std::set<std::string>{"state", "name", "radio_on", "error"}));
}

TEST_F(RzctlReading, ScanSortsBySignalChannelOrName) {
  ASSERT_TRUE(wait_for_network(kNetwork));
  for (const char* key : {"signal", "channel", "name"}) {
    SCOPED_TRACE(key);
    const Json scan = rzctl_json({"scan", "--json", "--sort", key});
    // The size check also keeps the loop from passing on an empty list, where it would compare
    // nothing.
    ASSERT_EQ(scan["entries"].size(), 4u);
    for (std::size_t i = 1; i < scan["entries"].size(); ++i) {
      const Json& a = scan["entries"][i - 1];
      const Json& b = scan["entries"][i];
      const std::string k = key;
      // Sorting by name is checked on ssid; an entry also has a member called name, which is not
      // the sort key here.
      const std::string field = k == "signal" ? "signal_dbm" : k == "channel" ? "channel" : "ssid";
      // Strongest first; channels and names ascending.
      EXPECT_TRUE(k == "signal" ? a[field] >= b[field] : a[field] <= b[field])
          << a.dump() << b.dump();
    }
  }
}

TEST_F(RzctlReading, ScanWatchKeepsAVanishedEntryMarkedGone) {
  ASSERT_TRUE(wait_for_network(kNetwork));
  // The test must act while the table is live, and without a count the watch runs on until the
  // signal, so it is started as a child instead of through rzctl().
  ChildProcess watch;
  ASSERT_TRUE(watch.start(command("rzctl", {"scan", "--watch", "--interval", "100"})));
  const auto wait_for = [&](const std::string& text) {
    return eventually([&] { return watch.output().find(text) != std::string::npos; });
  };
  // The entry must have been shown before its station is removed; otherwise there would be nothing
  // to mark as gone.
  ASSERT_TRUE(wait_for(kLab.dashes));
  // The emulator's control takes the address with colons, while rzctl prints it with dashes.
  ASSERT_EQ(control({"remove-station", kLab.colons}), 0);
  EXPECT_TRUE(wait_for("(gone)"));
  ::kill(watch.pid(), SIGINT);
  // Exit code 0 shows that rzctl handles the interrupt and ends normally instead of being killed
  // by it.
  EXPECT_EQ(watch.wait(std::chrono::seconds(2)), 0);
  // The last table still lists it, marked.
  const std::string out = watch.output();
  // The output holds every table drawn so far, so the search for the title runs from the end to
  // find the last one.
  const std::string last = out.substr(out.rfind("rzctl scan --watch"));
  // This stays empty if the address is not in the last table, and the check below then fails.
  std::string lab_line;
  for (const std::string& line : split_lines(last)) {
    if (line.find(kLab.dashes) != std::string::npos) lab_line = line;
  }
  EXPECT_TRUE(lab_line.ends_with("(gone)")) << last;
}

}  // namespace
}  // namespace rzctl::testing
