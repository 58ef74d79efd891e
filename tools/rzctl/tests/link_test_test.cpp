// rzctl linktest against the emulator's link-test scenario: the access point
// and four peers answering at every rate, "Orion" lossy.

#include <signal.h>

#include <cstring>
#include <fstream>
#include <set>
#include <thread>

#include "tests/support/scenario_ids.h"
#include "tools/rzctl/tests/rzctl_fixture.h"

namespace rzctl::testing {
namespace {

using namespace rz::testing::scenario;

// Runs the link-test command as a child program and checks its printed output against what the
// emulated stations are set to answer. The fixture loads the scenario into scenario_, run() sorts
// the JSON lines into answers and a summary, and the tests compare the two. Tests on the emulated
// card first wait until it has joined its network, because a link test without a link is refused.
// One derived fixture delays the access point's answers, and a separate one replays a recorded
// host interface instead of a scenario.
class RzctlLinkTest : public RzctlTest {
 protected:
  RzctlLinkTest() {
    std::ifstream in(std::string(RZ_SOURCE_DIR) + "/scenarios/link_test.json");
    // The last two arguments make a bad file give a discarded value instead of an exception, and
    // let the scenario file contain comments.
    Json doc = Json::parse(in, nullptr, false, true);
    doc["driver"]["search_ms"] = 0;
    scenario_ = doc.dump();
  }

  // The JSON lines of a run: its answers and its summary.
  std::pair<std::vector<Json>, Json> run(const std::vector<std::string>& extra) {
    // The caller's arguments follow the fixed ones, so a test that passes its own --interval gives
    // that option twice, with its own value last.
    std::vector<std::string> args = {"linktest", "--json", "--interval", "20"};
    args.insert(args.end(), extra.begin(), extra.end());
    const RunResult r = rzctl(args);
    EXPECT_EQ(r.code, 0) << r.err;
    std::vector<Json> answers;
    Json summary;
    for (const std::string& line : split_lines(r.out)) {
      // Lines of another kind are dropped. Without a summary line the result stays null, and the
      // tests' comparisons with it fail.
      const Json j = parse_json(line);
      if (j["kind"] == "answer") answers.push_back(j);
      if (j["kind"] == "summary") summary = j;
    }
    return {answers, summary};
  }

  // Adds up a table of rate to count: {"11": 9, "2": 3} gives 12, an empty table 0.
  static int total(const Json& rates) {
    int n = 0;
    for (const auto& [rate, count] : rates.items()) n += count.get<int>();
    return n;
  }
};

TEST_F(RzctlLinkTest, CountsTheAccessPointsAnswersByTheSharedRules) {
  ASSERT_TRUE(wait_for_network(kNetwork));
  const auto [answers, summary] = run({"--count", "12"});
  EXPECT_EQ(summary["partner"], kLobby.dashes);
  EXPECT_EQ(summary["partner_name"], kLobby.name);
  EXPECT_EQ(summary["sent"], 12);
  EXPECT_EQ(summary["received"].get<int>(), static_cast<int>(answers.size()));
  EXPECT_EQ(summary["lost"], summary["sent"].get<int>() - summary["received"].get<int>());
  // One answer counted under another send rate would make this entry smaller than the total.
  EXPECT_EQ(summary["send_rates"]["11"], summary["received"]);
  EXPECT_EQ(total(summary["receive_rates"]), summary["received"]);
  std::set<std::string> partners;
  for (const Json& p : summary["partners"]) partners.insert(p["name"]);
  EXPECT_EQ(partners, (std::set<std::string>{kLobby.name, kUrsa.name, kVega.name, kLyra.name, kOrion.name}));
  for (const Json& a : answers) {
    EXPECT_EQ(a["from"], kLobby.dashes);
    EXPECT_EQ(a["local"]["snr_db"],
              a["local"]["signal_dbm"].get<int>() - a["local"]["noise_dbm"].get<int>());
    // Accepts -48 to -42 dBm, as the emulated level may vary.
    EXPECT_NEAR(a["local"]["signal_dbm"].get<int>(), -45, 3);
  }
}

TEST_F(RzctlLinkTest, RatesAtEachEndAndLossesOfAPartner) {
  ASSERT_TRUE(wait_for_network(kNetwork));
  const auto [lyra_answers, lyra] = run({kLyra.dashes, "--count", "8"});
  // Without this the rate checks below would compare tables that hold no answers.
  ASSERT_GT(lyra["received"].get<int>(), 0);
  // The two directions have different rates, 2 and 5.5, so swapped tables would show.
  EXPECT_EQ(lyra["send_rates"]["2"], lyra["received"]);
  EXPECT_EQ(lyra["receive_rates"]["5.5"], lyra["received"]);

  const auto [orion_answers, orion] = run({kOrion.dashes, "--count", "40"});
  EXPECT_EQ(orion["sent"], 40);
  EXPECT_GT(orion["lost"].get<int>(), 0) << "Orion leaves answers out";
  EXPECT_EQ(orion["lost"], 40 - orion["received"].get<int>());
  EXPECT_EQ(orion["send_rates"]["1"], orion["received"]);
}

// An answer in the mailbox from the access point to a frame another program
// sent (frames without a tag, as the monitor's and the library's are): the
// 63 data words that reach the partner's rate, as many as "notify" takes.
std::vector<std::string> untagged_answer_from_the_access_point() {
  std::vector<std::string> argv = {"notify", "0x0822"};
  // A data index is the record offset less 4, for the length and type words. The tag at record
  // offset 73 is thus data[69] and stays 0, a value run_tag() never gives.
  std::uint8_t data[126] = {};
  const std::uint8_t lobby[6] = {0x02, 0x52, 0x5a, 0x10, 0x00, 0x01};
  const std::uint8_t snap[8] = {0xAA, 0xAA, 0x03, 0x00, 0x60, 0x1D, 0x00, 0x01};
  std::memcpy(data + 52, lobby, sizeof lobby);  // record offset 56: the answering station
  std::memcpy(data + 60, snap, sizeof snap);
  // Record offsets 12 and 111, in units of 100 kbit/s.
  data[8] = data[107] = 110;  // 11 Mbit/s at both ends
  for (std::size_t i = 0; i < sizeof data; i += 2) {
    // Words are little-endian: the bytes 0x02, 0x52 at index 52 become 0x5202, passed as 20994.
    argv.push_back(std::to_string(data[i] | (data[i + 1] << 8)));
  }
  return argv;
}

TEST_F(RzctlLinkTest, CountsNoAnswerToAnotherProgramsFrame) {
  ASSERT_TRUE(wait_for_network(kNetwork));
  ChildProcess test;
  ASSERT_TRUE(test.start(command("rzctl", {"linktest", "--json", "--interval", "40", "--count", "12"})));
  // The first line shows that the run is under way. A record queued before it began would be
  // dropped by TestRun's constructor, and the tag check would go untested.
  ASSERT_TRUE(eventually([&] { return !split_lines(test.output()).empty(); }));
  EXPECT_EQ(control(untagged_answer_from_the_access_point()), 0);
  ASSERT_EQ(test.wait(std::chrono::seconds(10)), 0) << test.errors();
  const Json summary = parse_json(split_lines(test.output()).back());
  EXPECT_EQ(summary["sent"], 12);
  EXPECT_EQ(summary["received"], 12) << "the access point answers every frame";
}

// The access point answers late, so answers are still on their way when a
// run is cut short.
class RzctlLinkTestWithALateAccessPoint : public RzctlLinkTest {
 protected:
  RzctlLinkTestWithALateAccessPoint() {
    // The base constructor has already filled scenario_, and dump() wrote it without comments, so
    // a plain parse is enough.
    Json doc = Json::parse(scenario_);
    doc["stations"][0]["answer_delay_ms"] = kAnswerDelayMs;
    scenario_ = doc.dump();
  }
  static constexpr int kAnswerDelayMs = 120;
};

TEST_F(RzctlLinkTestWithALateAccessPoint, RunAfterOneCutShortCountsOnlyItsOwnFrames) {
  ASSERT_TRUE(wait_for_network(kNetwork));
  // Ended abruptly at a line, as "rzctl linktest | head -2" is.
  ChildProcess cut;
  ASSERT_TRUE(cut.start(command("rzctl", {"linktest", "--json", "--interval", "40", "--count", "100"})));
  ASSERT_TRUE(eventually([&] { return split_lines(cut.output()).size() >= 2; }));
  ::kill(cut.pid(), SIGKILL);
  // Reaps the killed child; its exit code says nothing here.
  cut.wait(std::chrono::seconds(5));
  std::this_thread::sleep_for(std::chrono::milliseconds(2 * kAnswerDelayMs));  // all have landed
  // Proves that stale answers are queued. With an empty mailbox the run below would pass without
  // testing anything.
  ASSERT_TRUE(mailbox_holds("0x0822"));

  const auto [answers, summary] = run({"--count", "8", "--interval", "40"});
  EXPECT_EQ(summary["sent"], 8);
  EXPECT_EQ(summary["received"], 8) << "the access point answers every frame";
  EXPECT_EQ(summary["lost"], 0);
  // A stale answer counted early would put received above sent on its line, even if the totals
  // agreed later.
  for (const Json& a : answers) EXPECT_LE(a["received"].get<int>(), a["sent"].get<int>()) << a.dump();
}

TEST_F(RzctlLinkTest, CsvAndRefusals) {
  ASSERT_TRUE(wait_for_network(kNetwork));
  const RunResult csv = rzctl({"linktest", "--csv", "--count", "4", "--interval", "20"});
  ASSERT_EQ(csv.code, 0) << csv.err;
  const auto lines = split_lines(csv.out);
  // Keeps size() - 2 below from wrapping, as it is unsigned.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_TRUE(lines[0].starts_with("kind,time,from,name,")) << lines[0];
  EXPECT_TRUE(lines.back().starts_with("summary,")) << lines.back();
  // The header and the summary are not answers, so six lines mean four answers and an end of
  // ",4,4,0".
  EXPECT_TRUE(lines.back().ends_with(",4," + std::to_string(lines.size() - 2) + "," +
                                     std::to_string(4 - (lines.size() - 2))))
      << csv.out;

  refusal({"linktest", "02-52"}, 2, {"PARTNER is an address"});
  refusal({"linktest", "--json", "--csv"}, 2, {"give one of --csv and --json"});
  // Switched off last, because the runs above need the link.
  ASSERT_EQ(rzctl({"set", "radio-status", "0"}).code, 0);
  refusal({"linktest"}, 1, {"the card has no link"});
}

// A host interface (here its recording) sends no test frames: a run must not
// look like a link that lost every frame.
class RzctlLinkTestOnAHostInterface : public RzctlTest {
 protected:
  RzctlLinkTestOnAHostInterface() {
    scenario_.clear();
    emulator_options_ = {"--replay", std::string(RZ_SOURCE_DIR) + "/scenarios/wifi_home.jsonl"};
  }
};

TEST_F(RzctlLinkTestOnAHostInterface, SaysTheDriverDoesNotAnswerTestFrames) {
  // The "--count" entry stands for the plain text output; it is already among the arguments and is
  // not added again.
  for (const char* mode : {"--json", "--csv", "--count"}) {
    SCOPED_TRACE(mode);
    std::vector<std::string> args = {"linktest", "--count", "3", "--interval", "20"};
    if (std::string(mode) != "--count") args.push_back(mode);
    const RunResult r = rzctl(args);
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.err.find("no station answered any of the 3 test frames: this card's driver does "
                         "not answer test frames"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(split_lines(r.err).size(), 1u) << r.err;
    EXPECT_NE(r.out.find("3"), std::string::npos) << "the summary still shows what was sent";
  }
}

}  // namespace
}  // namespace rzctl::testing
