// rzctl profile: the store through the library's profile functions, and an
// activation that the card emulator then acts on.

#include "tools/rzctl/tests/rzctl_fixture.h"

#include <fstream>

namespace rzctl::testing {
namespace {

constexpr const char* kKey = "harbr";

// Adds a profile for the encrypted network "Harbor"; its number.
std::string add_harbor(RzctlTest& t) {
  const RunResult added = t.rzctl({"profile", "add", "Harbor", "--json"});
  EXPECT_EQ(added.code, 0) << added.err;
  const std::string n = std::to_string(parse_json(added.out)["number"].get<int>());
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"profile", "set", n, "desired-ssid", "Harbor"},
        std::vector<std::string>{"profile", "set", n, "encryption", "1"},
        std::vector<std::string>{"profile", "key", n, "0", "--ascii"}}) {
    const RunResult r = t.rzctl(args, std::string(kKey) + "\n");
    EXPECT_EQ(r.code, 0) << r.err;
  }
  return n;
}

class RzctlProfile : public RzctlTest {
 protected:
  std::string add_harbor() { return rzctl::testing::add_harbor(*this); }
};

TEST_F(RzctlProfile, CreatedProfileIsActivatedAndTheCardJoinsItsNetwork) {
  ASSERT_TRUE(wait_for_network("RZNET"));
  const std::string n = add_harbor();

  const RunResult show = rzctl({"profile", "show", n, "--json"});
  EXPECT_EQ(show.out.find(kKey), std::string::npos) << "a key was shown";
  const Json p = parse_json(show.out);
  EXPECT_EQ(p["fields"]["desired-ssid"], "Harbor");
  EXPECT_EQ(p["keys"][0], (Json{{"key", 0}, {"bytes", 5}, {"form", "ascii"}}));

  const RunResult activated = rzctl({"profile", "activate", n});
  EXPECT_EQ(activated.code, 0) << activated.err;
  EXPECT_TRUE(wait_for_network("Harbor"));
  EXPECT_EQ(rzctl_json({"status", "--json"})["bssid"], "02-52-5a-20-00-01");
  EXPECT_EQ(rzctl_json({"profile", "list", "--json"})["current"], std::stoi(n));
}

// A card for channels 1 to 11 with 64-bit keys only.
class RzctlProfileOnSmallCard : public RzctlProfile {
 protected:
  RzctlProfileOnSmallCard() {
    scenario_ = R"({"card": {"channel_list": 2047, "features": 1}, "driver": {"search_ms": 0},
      "stations": [{"address": "02:52:5a:10:00:01", "kind": "ap", "ssid": "RZNET",
                    "channel": 1, "signal": 104, "noise": 54}]})";
  }
};

TEST_F(RzctlProfileOnSmallCard, ActivationRefusesWithEveryReasonUnlessForced) {
  ASSERT_TRUE(wait_for_network("RZNET"));
  const std::string n = add_harbor();
  ASSERT_EQ(rzctl({"profile", "set", n, "channel", "13"}).code, 0);
  ASSERT_EQ(rzctl({"profile", "key", n, "1", "--hex"}, "000102030405060708090A0B0C\n").code, 0);
  ASSERT_EQ(control({"incompatible", "driver-identity"}), 0);

  const RunResult r = rzctl({"profile", "activate", n});
  EXPECT_EQ(r.code, 1);
  const auto lines = lines_of(r.err);
  ASSERT_EQ(lines.size(), 1u) << r.err;
  for (const char* reason : {"the driver is version 7.61 (variant 1); the library needs 7.62",
                             "channel 13 is not in the card's channel list (1-11)",
                             "key 1 is a 128-bit key; the card takes 64-bit keys only",
                             "--force"}) {
    EXPECT_NE(lines[0].find(reason), std::string::npos) << reason << "\n" << lines[0];
  }
  EXPECT_EQ(rzctl_json({"profile", "list", "--json"})["current"], std::stoi(n))
      << "editing made it the current profile";
  EXPECT_EQ(rzctl_json({"status", "--json"})["network"], "RZNET") << "the card was reconfigured";

  const RunResult forced = rzctl({"profile", "activate", n, "--force"});
  EXPECT_EQ(forced.code, 0) << forced.err;
}

using RzctlProfileStore = RzctlWithoutDriver;

TEST_F(RzctlProfileStore, RefusedFieldsAndKeysShowTheCheckTextButNeverTheKey) {
  const std::string n = add_harbor(*this);
  struct Case {
    std::vector<std::string> args;
    std::string input;
    const char* refusal;
  };
  const Case cases[] = {
      {{"profile", "set", n, "channel", "15"}, "", "RZ_INVALID_PARAMETER: !INTERVAL (1, <=, Val, <=, 14)"},
      {{"profile", "set", n, "network-type", "8"}, "",
       "RZ_INVALID_PARAMETER: !INTERVAL (0, <=, Val, <, MAX_INFRASTRUCTURE)"},
      {{"profile", "key", n, "0", "--ascii"}, "harbrx\n",
       "RZ_INVALID_PARAMETER: asc_hex (KeyVal, KeyLen) != RZ_SUCCESS"},
      {{"profile", "key", n, "0", "--hex"}, "0102030g05\n",
       "RZ_INVALID_PARAMETER: asc_hex (KeyVal, KeyLen) != RZ_SUCCESS"},
      {{"profile", "key", n, "4", "--ascii"}, "harbr\n",
       "RZ_INVALID_PARAMETER: !INTERVAL (0, <=, KeyNum, <, MAX_NUM_KEYS)"},
      {{"profile", "show", "9"}, "", "there is no profile 9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[2] + " " + c.args.back());
    const RunResult r = rzctl(c.args, c.input);
    EXPECT_EQ(r.code, 1);
    const auto lines = lines_of(r.err);
    ASSERT_EQ(lines.size(), 1u) << r.err;
    EXPECT_TRUE(lines[0].ends_with(c.refusal)) << lines[0];
    EXPECT_EQ(lines[0].find("harbr"), std::string::npos);
  }
  EXPECT_EQ(rzctl_json({"profile", "show", n, "--json"})["fields"]["channel"], 10);
}

TEST_F(RzctlProfileStore, ExportLeavesKeysOutUnlessAskedAndImportRestoresTheProfile) {
  const std::string n = add_harbor(*this);

  const RunResult plain = rzctl({"profile", "export", n});
  ASSERT_EQ(plain.code, 0) << plain.err;
  const Json without = parse_json(plain.out);
  ASSERT_EQ(without["profiles"].size(), 1u);
  EXPECT_FALSE(without["profiles"][0].contains("encrypted"));

  const RunResult keyed = rzctl({"profile", "export", n, "--with-keys"});
  ASSERT_EQ(keyed.code, 0) << keyed.err;
  EXPECT_EQ(keyed.out.find(kKey), std::string::npos) << "a key left in clear";
  const Json with = parse_json(keyed.out);
  ASSERT_TRUE(with["profiles"][0]["encrypted"].is_string());

  const auto file = root_ / "harbor.json";
  std::ofstream(file) << keyed.out;
  const Json imported = rzctl_json({"profile", "import", file.string(), "--json"});
  ASSERT_EQ(imported["imported"].size(), 1u);
  const std::string copy = std::to_string(imported["imported"][0]["number"].get<int>());
  EXPECT_NE(copy, n);
  const Json original = rzctl_json({"profile", "show", n, "--json"});
  const Json restored = rzctl_json({"profile", "show", copy, "--json"});
  EXPECT_EQ(restored["fields"], original["fields"]);
  EXPECT_EQ(restored["keys"], original["keys"]);
}

TEST_F(RzctlProfileStore, ImportRefusesAFileItCannotTakeWholeAndAddsNothing) {
  struct Case {
    const char* text;
    const char* why;
  };
  const Case cases[] = {
      {"{", "is not JSON"},
      {R"({"profiles": []})", "is not a profile export of rzctl"},
      {R"({"rzctl_profiles": 1, "profiles": [{"name": "A"}, {"name": "B", "colour": 1}]})",
       "unknown field \"colour\""},
      {R"({"rzctl_profiles": 1, "profiles": [{"name": "A", "channel": "six"}]})",
       "channel is not a whole number"},
      {R"({"rzctl_profiles": 1, "profiles": [{"channel": 3}]})", "a profile without a name"},
  };
  const Json before = rzctl_json({"profile", "list", "--json"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto file = root_ / "import.json";
    std::ofstream(file) << c.text;
    const RunResult r = rzctl({"profile", "import", file.string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find(c.why), std::string::npos) << r.err;
  }
  EXPECT_EQ(rzctl_json({"profile", "list", "--json"}), before);
}

}  // namespace
}  // namespace rzctl::testing
