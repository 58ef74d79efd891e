// rzctl survey against the emulator's default scenario: the samples as CSV
// and JSON, and the plot as a PNG picture.

#include <fstream>
#include <set>
#include <sstream>

#include "tests/support/scenario_ids.h"
#include "tools/rzctl/tests/rzctl_fixture.h"

namespace rzctl::testing {
namespace {

using namespace rz::testing::scenario;
using RzctlSurvey = RzctlTest;

// Runs rzctl survey twice, first for CSV and a plot, then for JSON, and reads the written files
// back to check them. Files are loaded whole and in binary mode so that the picture's bytes arrive
// unchanged; a file that cannot be opened gives an empty text, which the checks that follow
// report. The last step covers option values that must be refused with exit code 2.
std::string file_text(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// PNG stores its numbers with the high byte first: 00 00 03 c0 is 960. The casts through unsigned
// char keep a byte such as c0 from being sign-extended over the higher ones. The caller ensures
// that four bytes exist from at on.
std::uint32_t be32(const std::string& b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

TEST_F(RzctlSurvey, SamplesEveryAccessPointAndPlotsItsSignal) {
  ASSERT_TRUE(wait_for_network(kNetwork));
  const auto csv = root_ / "survey.csv";
  const auto json = root_ / "survey.json";
  const auto png = root_ / "survey.png";
  const RunResult r = rzctl({"survey", "--seconds", "2", "--interval", "400", "--out", csv.string(),
                             "--plot", png.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("02-52-5a-10-00-01  RZNET             Lobby"), std::string::npos) << r.out;
  // A scan here takes longer than 400 ms: the pace it really kept is said.
  EXPECT_NE(r.err.find("rzctl survey: a scan took longer than --interval 400 ms: sampled every "),
            std::string::npos)
      << r.err;

  const auto rows = split_lines(file_text(csv));
  // The header and at least one sample of each of the four stations.
  ASSERT_GE(rows.size(), 5u);
  EXPECT_EQ(rows[0], "t_ms,time,bssid,ssid,name,channel,signal_dbm,noise_dbm,snr_db");
  std::set<std::string> bssids;
  // Takes the 17 characters after the second comma, which is the bssid column. In a row starting
  // "812,TIME," the commas are at 3 and 8 and the address begins at 9. The set merges repeated
  // scans.
  for (std::size_t i = 1; i < rows.size(); ++i)
    bssids.insert(rows[i].substr(rows[i].find(",", rows[i].find(",") + 1) + 1, 17));
  EXPECT_EQ(bssids, (std::set<std::string>{kLobby.dashes, kLab.dashes,
                                           kHarborGate.dashes, kUrsa.dashes}));

  const std::string picture = file_text(png);
  // An 8-byte signature, then 4 bytes of chunk length and 4 of type, put the width at 16 and the
  // height at 20, ending at byte 23.
  ASSERT_GT(picture.size(), 24u);
  EXPECT_EQ(picture.substr(1, 3), "PNG");
  EXPECT_EQ(be32(picture, 16), 960u);  // IHDR width and height
  EXPECT_EQ(be32(picture, 20), 540u);

  const RunResult j =
      rzctl({"survey", "--seconds", "1", "--interval", "300", "--out", json.string()});
  ASSERT_EQ(j.code, 0) << j.err;
  const Json doc = parse_json(file_text(json));
  EXPECT_EQ(doc["schema_version"], 3);
  EXPECT_EQ(doc["interval_ms"], 300);
  EXPECT_GE(doc["scans"].get<int>(), 1);
  // Only the type is checked, because the pace depends on how long the scans took.
  EXPECT_TRUE(doc["pace_ms"].is_number_integer());
  ASSERT_EQ(doc["access_points"].size(), 4u);
  for (const Json& s : doc["samples"]) {
    EXPECT_EQ(s["snr_db"], s["signal_dbm"].get<int>() - s["noise_dbm"].get<int>());
  }
  // One match is enough, so the order of the access points does not matter.
  bool lobby_named = false;
  for (const Json& ap : doc["access_points"]) lobby_named |= ap["name"] == kLobby.name;
  EXPECT_TRUE(lobby_named) << doc["access_points"].dump();

  refusal({"survey", "--out", "survey.txt"}, 2, {"--out: a FILE.csv or FILE.json"});
  refusal({"survey", "--plot", "survey.jpg"}, 2, {"--plot: a FILE.png"});
  refusal({"survey", "--seconds", "0"}, 2, {"--seconds: 1 to 86400"});
}

}  // namespace
}  // namespace rzctl::testing
