// rzctl linktest against the emulator's link-test scenario: the access point
// and four peers answering at every rate, "Orion" lossy.

#include <fstream>
#include <set>

#include "tests/support/scenario_ids.h"
#include "tools/rzctl/tests/rzctl_fixture.h"

namespace rzctl::testing {
namespace {

using namespace rz::testing::scenario;

class RzctlLinkTest : public RzctlTest {
 protected:
  RzctlLinkTest() {
    std::ifstream in(std::string(RZ_SOURCE_DIR) + "/scenarios/link_test.json");
    Json doc = Json::parse(in, nullptr, false, true);
    doc["driver"]["search_ms"] = 0;
    scenario_ = doc.dump();
  }

  // The JSON lines of a run: its answers and its summary.
  std::pair<std::vector<Json>, Json> run(const std::vector<std::string>& extra) {
    std::vector<std::string> args = {"linktest", "--json", "--interval", "20"};
    args.insert(args.end(), extra.begin(), extra.end());
    const RunResult r = rzctl(args);
    EXPECT_EQ(r.code, 0) << r.err;
    std::vector<Json> answers;
    Json summary;
    for (const std::string& line : split_lines(r.out)) {
      const Json j = parse_json(line);
      if (j["kind"] == "answer") answers.push_back(j);
      if (j["kind"] == "summary") summary = j;
    }
    return {answers, summary};
  }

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
  EXPECT_EQ(summary["send_rates"]["11"], summary["received"]);
  EXPECT_EQ(total(summary["receive_rates"]), summary["received"]);
  std::set<std::string> partners;
  for (const Json& p : summary["partners"]) partners.insert(p["name"]);
  EXPECT_EQ(partners, (std::set<std::string>{kLobby.name, kUrsa.name, kVega.name, kLyra.name, kOrion.name}));
  for (const Json& a : answers) {
    EXPECT_EQ(a["from"], kLobby.dashes);
    EXPECT_EQ(a["local"]["snr_db"],
              a["local"]["signal_dbm"].get<int>() - a["local"]["noise_dbm"].get<int>());
    EXPECT_NEAR(a["local"]["signal_dbm"].get<int>(), -45, 3);
  }
}

TEST_F(RzctlLinkTest, RatesAtEachEndAndLossesOfAPartner) {
  ASSERT_TRUE(wait_for_network(kNetwork));
  const auto [lyra_answers, lyra] = run({kLyra.dashes, "--count", "8"});
  ASSERT_GT(lyra["received"].get<int>(), 0);
  EXPECT_EQ(lyra["send_rates"]["2"], lyra["received"]);
  EXPECT_EQ(lyra["receive_rates"]["5.5"], lyra["received"]);

  const auto [orion_answers, orion] = run({kOrion.dashes, "--count", "40"});
  EXPECT_EQ(orion["sent"], 40);
  EXPECT_GT(orion["lost"].get<int>(), 0) << "Orion leaves answers out";
  EXPECT_EQ(orion["lost"], 40 - orion["received"].get<int>());
  EXPECT_EQ(orion["send_rates"]["1"], orion["received"]);
}

TEST_F(RzctlLinkTest, CsvAndRefusals) {
  ASSERT_TRUE(wait_for_network(kNetwork));
  const RunResult csv = rzctl({"linktest", "--csv", "--count", "4", "--interval", "20"});
  ASSERT_EQ(csv.code, 0) << csv.err;
  const auto lines = split_lines(csv.out);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_TRUE(lines[0].starts_with("kind,time,from,name,")) << lines[0];
  EXPECT_TRUE(lines.back().starts_with("summary,")) << lines.back();
  EXPECT_TRUE(lines.back().ends_with(",4," + std::to_string(lines.size() - 2) + "," +
                                     std::to_string(4 - (lines.size() - 2))))
      << csv.out;

  refusal({"linktest", "02-52"}, 2, {"PARTNER is an address"});
  refusal({"linktest", "--json", "--csv"}, 2, {"give one of --csv and --json"});
  ASSERT_EQ(rzctl({"set", "radio-status", "0"}).code, 0);
  refusal({"linktest"}, 1, {"the card has no link"});
}

}  // namespace
}  // namespace rzctl::testing
