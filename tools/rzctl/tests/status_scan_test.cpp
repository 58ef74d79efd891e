// rzctl status and scan against the card emulator's default scenario: RZNET
// from "Lobby" (channel 1, strongest) and "Lab" (channel 6), "Harbor Gate"
// (channel 11, encrypted) and the peer station "Ursa" (channel 1).

#include <signal.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>
#include <sstream>

#include "tests/support/scenario_ids.h"
#include "tools/rzctl/tests/rzctl_fixture.h"

namespace rzctl::testing {
namespace {

using namespace rz::testing::scenario;

// Drives rzctl status and scan as a separate program against an emulated card and checks exit
// codes, JSON members, table text and error lines. Tests that look at the joined network call
// wait_for_network first, since the card joins while the test is already running. JSON output is
// compared by value, plain output by selected pieces of text. Two fixtures further down put their
// own station list into scenario_ in the constructor, so that it is in place before SetUp runs.
// Helpers that are not tests report failure by their return value, which the calling test asserts.
std::vector<std::string> bssids_of(const Json& scan) {
  std::vector<std::string> out;
  for (const Json& e : scan["entries"]) out.push_back(e["bssid"]);
  return out;
}

// The line feed is let through because whole multi-line output is passed in; a tab, a carriage
// return and 0x7F fail. An empty text passes, so callers also check for expected content.
bool printable_ascii(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    return c == '\n' || (static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F);
  });
}

using RzctlStatus = RzctlTest;

TEST_F(RzctlStatus, NamesTheDriverTheCardAndTheAccessPoint) {
  ASSERT_TRUE(wait_for_network(kNetwork));
  const Json s = rzctl_json({"status", "--json"});
  EXPECT_EQ(s["driver"]["state"], "ready");
  EXPECT_EQ(s["driver"]["name"], "RZZEB521");
  EXPECT_EQ(s["compatibility"]["verdict"], "compatible");
  EXPECT_EQ(s["card"]["mac"], kCardMacText);
  // Compares the whole object, so a member too many fails as well as a wrong number.
  EXPECT_EQ(s["card"]["identities"]["driver"],
            (Json{{"component", 41}, {"variant", 1}, {"major", 7}, {"minor", 62}}));
  EXPECT_EQ(s["card"]["identities"]["station"]["major"], 8);
  EXPECT_EQ(s["port"]["status"], 4);
  EXPECT_EQ(s["bssid"], kLobby.dashes);
  EXPECT_EQ(s["ap_name"], kLobby.name);
  EXPECT_EQ(s["channel"], 1);
  EXPECT_EQ(s["encryption"], false);
  // Lobby is heard at raw 104 +-2: -45 dBm.
  EXPECT_NEAR(s["quality"]["signal_dbm"].get<int>(), -45, 3);
  EXPECT_GE(s["quality"]["level"].get<int>(), 1);

  // The plain report gets a loose check for two words, which leaves its layout free to change.
  const RunResult text = rzctl({"status"});
  EXPECT_EQ(text.code, 0);
  EXPECT_NE(text.out.find(kLobby.name), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("Connected"), std::string::npos) << text.out;
}

// The card's count of link-test frames sent (the tallies record, 32 bits
// each, this one the 26th); -1 when it cannot be read.
long test_frames_sent() {
  // The record's words follow the first colon of the output. Without a colon, npos + 1 wraps to 0
  // and the whole output is split into words.
  const RunResult r = rz::testing::EmulatorProcess::ctl({"record", "Tallies"});
  std::vector<std::string> words;
  std::istringstream in(r.out.substr(std::min(r.out.size(), r.out.find(':') + 1)));
  for (std::string w; in >> w;) words.push_back(w);
  // Each 32-bit count takes two 16-bit words, so the 26th is at indices 50 and 51 and at least 52
  // words are needed.
  if (r.code != 0 || words.size() < 52) return -1;
  // The low word comes first: 0003 at index 50 and 0001 at index 51 give 0x10003, or 65539.
  return std::stol(words[51], nullptr, 16) << 16 | std::stol(words[50], nullptr, 16);
}

// The card's own frame counter is the witness: the full status raises it by one, and neither the
// JSON nor the plain run with --no-ap-name may move it again.
TEST_F(RzctlStatus, WithoutTheAccessPointsNameNoStationIsAsked) {
  ASSERT_TRUE(wait_for_network(kNetwork));
  const long sent = test_frames_sent();
  ASSERT_GE(sent, 0);
  const Json full = rzctl_json({"status", "--json"});
  EXPECT_EQ(test_frames_sent(), sent + 1) << "the name is asked with one test frame";
  const Json s = rzctl_json({"status", "--no-ap-name", "--json"});
  EXPECT_EQ(test_frames_sent(), sent + 1);
  EXPECT_TRUE(s["ap_name"].is_null());
  // Leaving out the name must not change the rest of the report. The quality is not compared,
  // because the emulated signal varies from one reading to the next.
  for (const char* member : {"driver", "card", "port", "network", "bssid", "channel", "encryption"}) {
    EXPECT_EQ(s[member], full[member]) << member;
  }
  const RunResult text = rzctl({"status", "--no-ap-name"});
  ASSERT_EQ(text.code, 0) << text.err;
  // The line feed in the expected text shows that the line ends after the address, with no name or
  // placeholder behind it.
  EXPECT_NE(text.out.find("Access point:   " + std::string(kLobby.dashes) + "\n"), std::string::npos)
      << text.out;
  EXPECT_EQ(test_frames_sent(), sent + 1);
}

TEST_F(RzctlStatus, PeerToPeerShowsItsNetworkAndNoAccessPointQuality) {
  ASSERT_TRUE(wait_for_network(kNetwork));
  // This command carries no --apply, the next one does. Waiting for Camp afterwards shows that the
  // second command put the stored name into effect together with the port type.
  ASSERT_EQ(rzctl({"set", "ssid", "Camp"}).code, 0);
  ASSERT_EQ(rzctl({"set", "port-type", "3", "--apply"}).code, 0);
  ASSERT_TRUE(wait_for_network("Camp"));
  const Json s = rzctl_json({"status", "--json"});
  EXPECT_EQ(s["port"]["status"], 3);
  // Null in the JSON corresponds to the dash with its reason in the plain report below.
  EXPECT_TRUE(s["quality"].is_null()) << s.dump();
  const RunResult text = rzctl({"status"});
  EXPECT_NE(text.out.find("Network:        Camp\n"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("Link quality:   - (peer-to-peer: no access point to measure)"),
            std::string::npos)
      << text.out;

  ASSERT_EQ(rzctl({"set", "ssid", "", "--apply"}).code, 0);
  ASSERT_TRUE(wait_for_network(""));
  EXPECT_NE(rzctl({"status"}).out.find("Network:        (a network without a name)"),
            std::string::npos);
}

TEST_F(RzctlWithoutDriver, StatusSaysTheDriverIsMissingWithItsExitCode) {
  // Uses rzctl and parse_json instead of rzctl_json, which expects exit 0: here a complete JSON
  // document must come along with exit code 8.
  const RunResult r = rzctl({"status", "--json"});
  EXPECT_EQ(r.code, 8);
  // The plain words and the library's error name, both checked below, must share this one line.
  ASSERT_EQ(split_lines(r.err).size(), 1u) << r.err;
  // In plain words first: where no driver answers, and whether the emulator runs for this root.
  EXPECT_NE(r.err.find("cannot reach the driver: no card driver answers at " +
                       (root_ / "dev" / "UIL0").string() +
                       "; rzcardd is not running for this root"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("UIL_ERR_NO_NIC"), std::string::npos) << "the library's words follow";
  const Json s = parse_json(r.out);
  EXPECT_EQ(s["driver"]["state"], "not loaded");
  EXPECT_TRUE(s["port"].is_null());
}

TEST_F(RzctlStatus, AloneRzctlPrintsTheOverview) {
  ASSERT_TRUE(wait_for_network(kNetwork));
  const RunResult r = rzctl({});
  EXPECT_EQ(r.code, 0) << r.err;
  const std::vector<std::string> lines = split_lines(r.out);
  // Asserted and not just expected, because the lines are indexed up to 3 below.
  ASSERT_GE(lines.size(), 4u) << r.out;
  EXPECT_TRUE(lines[0].starts_with("Driver:   ready")) << r.out;
  EXPECT_TRUE(lines[1].starts_with("Network:  " + std::string(kNetwork) + ", channel ")) << r.out;
  // The dash is the minus sign of the level; the next check wants the unit and the quality on the
  // same line.
  EXPECT_TRUE(lines[2].starts_with("Signal:   -")) << r.out;
  EXPECT_NE(lines[2].find(" dBm, quality "), std::string::npos) << r.out;
  EXPECT_TRUE(lines[3].starts_with("Profile:  ")) << r.out;
}

using RzctlScan = RzctlTest;

TEST_F(RzctlScan, ListsByNetworkThenSignalWithTheCurrentAccessPointAndNames) {
  ASSERT_TRUE(wait_for_network(kNetwork));
  const Json scan = rzctl_json({"scan", "--names", "--json"});
  // Comparing ordered lists checks the sorting and also that no entry is missing or doubled.
  // Within RZNET, Lobby precedes Lab because it is stronger.
  EXPECT_EQ(bssids_of(scan),
            (std::vector<std::string>{kHarborGate.dashes, kLobby.dashes, kLab.dashes, kUrsa.dashes}));
  for (const Json& e : scan["entries"]) {
    SCOPED_TRACE(e.dump());
    EXPECT_EQ(e["current"], e["bssid"] == kLobby.dashes);
    // Both levels are in dBm, so their difference is the ratio in dB: -45 over a noise of -95
    // would give 50.
    EXPECT_EQ(e["snr_db"].get<int>(), e["signal_dbm"].get<int>() - e["noise_dbm"].get<int>());
    // Only stations on the card's channel hear the test frame.
    if (e["channel"] == 1) {
      EXPECT_TRUE(e["name"].is_string());
    } else {
      EXPECT_TRUE(e["name"].is_null());
    }
  }
  // Indices 1 and 3 rely on the order checked above. Lobby and Ursa share channel 1 with the card,
  // so both have a name to compare.
  EXPECT_EQ(scan["entries"][1]["name"], kLobby.name);
  EXPECT_EQ(scan["entries"][3]["name"], kUrsa.name);
  EXPECT_EQ(scan["entries"][3]["type"], "peer");
  EXPECT_EQ(scan["entries"][0]["encryption"], true);
  EXPECT_EQ(scan["truncated"], false) << "four stations fill no result";
  // The note about the limit must be absent here; the test with a full result checks that it
  // appears.
  EXPECT_EQ(rzctl({"scan"}).out.find("at most 32"), std::string::npos);
}

TEST_F(RzctlScan, TheTableEndsEveryLineWithoutBlanksAndKeepsTheNameColumn) {
  ASSERT_TRUE(wait_for_network(kNetwork));
  for (const bool names : {false, true}) {
    SCOPED_TRACE(names ? "--names" : "plain");
    std::vector<std::string> args = {"scan"};
    if (names) args.push_back("--names");
    const RunResult r = rzctl(args);
    ASSERT_EQ(r.code, 0) << r.err;
    const auto lines = split_lines(r.out);
    // The header and the four stations.
    ASSERT_GE(lines.size(), 5u) << r.out;
    for (const std::string& line : lines) EXPECT_FALSE(line.ends_with(" ")) << "[" << line << "]";
    if (!names) continue;
    // The header gives the column where names start. Row 2 is Lobby's, after the header and Harbor
    // Gate, and its name must start at exactly that position.
    const std::size_t column = lines[0].find("NAME");
    ASSERT_NE(column, std::string::npos);
    EXPECT_EQ(lines[2].find(kLobby.name), column) << r.out;
  }
}

TEST_F(RzctlScan, Filters) {
  // The arguments are appended to "scan --json"; the addresses are expected in this order.
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> bssids;
  };
  // Each filter alone would let another entry through.
  const Case cases[] = {
      {{"--ssid", kNetwork, "--min-signal", "-50"}, {kLobby.dashes}},
      {{"--channel", "6"}, {kLab.dashes}},
      {{"--channel", "14"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    std::vector<std::string> args = {"scan", "--json"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // rzctl_json expects exit 0, so the channel 14 case also shows that finding nothing is a
    // success with an empty list.
    EXPECT_EQ(bssids_of(rzctl_json(args)), c.bssids);
  }
  // The values just outside the range on either side; 14 itself is accepted above.
  for (const char* channel : {"0", "15"}) {
    refusal({"scan", "--channel", channel}, 2, {"--channel: a channel is 1 to 14"});
  }
  refusal({"scan", "--min-signal", "5"}, 2, {"--min-signal: a level is -150 to 0 dBm"});
}

TEST_F(RzctlScan, WithTheRadioOffSaysSo) {
  ASSERT_EQ(rzctl({"set", "radio-status", "0"}).code, 0);
  const RunResult table = rzctl({"scan"});
  // A radio that is off is no error for scan: it exits 0 and explains the empty result.
  EXPECT_EQ(table.code, 0) << table.err;
  EXPECT_NE(table.out.find("The radio is off, so the card hears nothing"), std::string::npos)
      << table.out;
  EXPECT_EQ(rzctl_json({"scan", "--json"})["radio_on"], false);
  ASSERT_EQ(rzctl({"set", "radio-status", "1"}).code, 0);
  // Looks for a shorter text than the check above, so the note would be noticed here even with a
  // different beginning.
  EXPECT_EQ(rzctl({"scan"}).out.find("radio is off"), std::string::npos);
}

// Ctrl-C during the scan's wait for the card: the card's answer comes after
// rzctl has gone and stays queued. Whether the interrupt came in time shows
// in the mailbox; a late one is tried again.
bool interrupt_during_wait(RzctlTest& t) {
  // A new process for each of up to three attempts, because the interrupt has to fall into the
  // roughly 300 ms between the card's answer and rzctl's reading of it.
  for (int attempt = 0; attempt < 3; ++attempt) {
    ChildProcess scan;
    if (!scan.start(command("rzctl", {"scan"}))) return false;
    // The answer comes 200 ms after the scan action, rzctl reads 500 ms after it.
    eventually([&] { return t.mailbox_holds("0xF101") || !scan.running(); });
    ::kill(scan.pid(), SIGINT);
    // Both conditions are needed: -SIGINT shows that the signal ended rzctl and not a normal exit,
    // and the notification still in the mailbox shows that rzctl had not taken it.
    if (scan.wait(std::chrono::seconds(5)) == -SIGINT && t.mailbox_holds("0xF101")) return true;
  }
  return false;
}

TEST_F(RzctlScan, ScanAfterAnInterruptedOneShowsTheStationsOfItsOwnTime) {
  const std::string pier = "02-52-5a-40-00-09";
  // Leaves an answer queued from before Pier exists. If the next scan took that one for its own,
  // Pier would be missing.
  ASSERT_TRUE(interrupt_during_wait(*this));
  ASSERT_EQ(control({"add-station", R"({"address": "02:52:5a:40:00:09", "kind": "ap", "ssid": "Pier",
                                        "channel": 1, "signal": 90, "noise": 54})"}),
            0);
  const Json found = rzctl_json({"scan", "--json"});
  // Exactly one: neither missing, as in the old answer, nor listed twice by mixing the old answer
  // with the new.
  EXPECT_EQ(std::ranges::count(bssids_of(found), pier), 1) << found.dump();

  // The opposite direction: the queued answer now contains Pier, so a scan that used it would
  // still list the station after its removal.
  ASSERT_TRUE(interrupt_during_wait(*this));
  ASSERT_EQ(control({"remove-station", "02:52:5a:40:00:09"}), 0);
  const Json left = rzctl_json({"scan", "--json"});
  EXPECT_EQ(std::ranges::count(bssids_of(left), pier), 0) << left.dump();
}

// A hall of 100 access points, station i with the raw signal
// 40 + 37 i mod 100 (every level from 40 to 139 once, in shuffled order):
// the card's result holds the 32 of 108 and more.
class RzctlScanOfAHall : public RzctlTest {
 protected:
  static constexpr int kStations = 100;
  // Evaluated as 40 + ((i * 37) % 100). As 37 and 100 have no common factor, no level repeats:
  // stations 0, 1, 2 and 3 get 40, 77, 114 and 51.
  static int signal(int i) { return 40 + i * 37 % 100; }
  // The scenario is written with colons, rzctl prints dashes. The buffer holds 17 characters and
  // the terminator, which fits because i stays below 100 and so within two hex digits.
  static std::string address(int i, char separator) {
    char text[18];
    std::snprintf(text, sizeof text, "02%c52%c5a%c60%c00%c%02x", separator, separator, separator,
                  separator, separator, i);
    return text;
  }
  RzctlScanOfAHall() {
    scenario_ = R"({"driver": {"search_ms": 0}, "stations": [)";
    // The comma goes before each station but the first, as JSON allows none at the end. Station
    // 12, for example, becomes "Hall 5" on channel 2 with signal 84.
    for (int i = 0; i < kStations; ++i) {
      scenario_ += std::string(i ? "," : "") + R"({"address": ")" + address(i, ':') +
                   R"(", "ssid": "Hall )" + std::to_string(i % 7) + R"(", "channel": )" +
                   std::to_string(1 + i % 11) + R"(, "signal": )" + std::to_string(signal(i)) +
                   R"(, "noise": 54})";
    }
    scenario_ += "]}";
  }
};

TEST_F(RzctlScanOfAHall, AFullResultHoldsTheStrongestAndSaysSo) {
  std::set<std::string> strongest;
  for (int i = 0; i < kStations; ++i) {
    if (signal(i) >= 108) strongest.insert(address(i, '-'));
  }
  // Checks the test's own arithmetic first: the levels 108 to 139 are 32 values.
  ASSERT_EQ(strongest.size(), 32u);
  const Json scan = rzctl_json({"scan", "--json"});
  const std::vector<std::string> listed = bssids_of(scan);
  EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), strongest);
  // The set comparison above would hide a doubled entry; the length does not.
  EXPECT_EQ(listed.size(), 32u);
  EXPECT_EQ(scan["truncated"], true);

  const RunResult table = rzctl({"scan"});
  ASSERT_EQ(table.code, 0) << table.err;
  const auto lines = split_lines(table.out);
  // The header, 32 entries and the closing note.
  ASSERT_EQ(lines.size(), 34u) << table.out;
  EXPECT_EQ(lines.back(), "32 entries: the card reports at most 32 per scan");
  // The filters choose among the 32: the result was full all the same.
  const Json one = rzctl_json({"scan", "--ssid", "Hall 3", "--json"});
  EXPECT_EQ(one["truncated"], true);
  // Station 10 belongs here: 10 mod 7 is 3, and its level 40 + 70 = 110 is among the strongest 32.
  for (const Json& e : one["entries"]) EXPECT_EQ(e["ssid"], "Hall 3");
}

// A network name from the air may hold any byte: the JSON must stay valid
// and ASCII, the table must not pass a control byte to the terminal.
class RzctlScanOfHostileNames : public RzctlTest {
 protected:
  RzctlScanOfHostileNames() {
    scenario_ = R"({"driver": {"search_ms": 0}, "stations": [
      {"address": "02:52:5a:40:00:01", "kind": "ap", "ssid": "\u001b[2J\u0007Bell\\", "channel": 1,
       "name": "\u001b]0;x\u0007", "signal": 110, "noise": 54},
      {"address": "02:52:5a:40:00:02", "kind": "ap", "ssid": "caf\u00e9", "channel": 1,
       "signal": 90, "noise": 54}]})";
  }
};

TEST_F(RzctlScanOfHostileNames, StayInsideTheirStrings) {
  // Must outlive both runs below, since rzctl inherits the locale when it starts.
  const ScopedEnv locale("LC_ALL", "C");
  const RunResult json = rzctl({"scan", "--names", "--json"});
  ASSERT_EQ(json.code, 0) << json.err;
  EXPECT_TRUE(printable_ascii(json.out)) << json.out;
  const Json scan = parse_json(json.out);
  ASSERT_EQ(scan["entries"].size(), 2u);
  // The literal is split because B and e are hex digits and would otherwise be read as part of the
  // \x07 escape.
  EXPECT_EQ(scan["entries"][0]["ssid"], "\x1b[2J\x07" "Bell\\");
  // Valid UTF-8 is read as UTF-8; the bytes go beside it.
  EXPECT_EQ(scan["entries"][1]["ssid"], "caf\u00e9");
  // The bytes as received: 63 61 66 for "caf", then c3 a9 for the accented letter.
  EXPECT_EQ(scan["entries"][1]["ssid_hex"], "636166c3a9");
  EXPECT_EQ(scan["entries"][0]["ssid_hex"], "1b5b324a0742656c6c5c");
  EXPECT_EQ(scan["entries"][0]["name"], "\x1b]0;x\x07");

  const RunResult table = rzctl({"scan"});
  ASSERT_EQ(table.code, 0) << table.err;
  EXPECT_TRUE(printable_ascii(table.out)) << table.out;
  // The backslash is doubled so that a name containing the characters \x1b cannot be confused with
  // an escaped control byte.
  EXPECT_NE(table.out.find("\\x1b[2J\\x07Bell\\\\"), std::string::npos) << table.out;
  EXPECT_NE(table.out.find("caf\\xc3\\xa9"), std::string::npos) << table.out;
}

TEST_F(RzctlScanOfHostileNames, ValidUtf8ShowsAsItselfOnAUtf8Terminal) {
  const ScopedEnv locale("LC_ALL", "C.UTF-8");
  const RunResult table = rzctl({"scan"});
  ASSERT_EQ(table.code, 0) << table.err;
  const auto lines = split_lines(table.out);
  ASSERT_EQ(lines.size(), 3u) << table.out;
  // Controls are escaped still, the backslash doubled; the columns line up.
  EXPECT_TRUE(lines[1].substr(2).starts_with("\\x1b[2J\\x07Bell\\\\  02-52-5a-40-00-01")) << lines[1];
  // The first two characters of the row are skipped. The escaped name above is 17 columns wide and
  // followed by two blanks; this one has 4 columns in 5 bytes and needs 15 blanks, so padding by
  // bytes would shift the address.
  EXPECT_TRUE(lines[2].substr(2).starts_with("caf\u00e9               02-52-5a-40-00-02")) << lines[2];
}

}  // namespace
}  // namespace rzctl::testing
