// The host driver's supplicant link against a real wpa_supplicant (its wired
// driver, in network namespaces of the test's own): the commands of an apply
// and what the supplicant then holds, read back with wpa_cli; each of the
// supplicant's quirks shown and its guard; the user's own networks; and the
// supplicant missing, stale, stopped or dying halfway through an apply.
#include "emulator/hostwifi/supplicant.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tests/hostwifi/wired_supplicant.h"

namespace rz::emu::hostwifi::testing {
namespace {

using rz::testing::eventually;
using rz::testing::WiredSupplicant;
using Clock = std::chrono::steady_clock;

constexpr char kIface[] = "rzwifi0";

std::string hex(std::string_view bytes) {
  std::string s;
  char b[3];
  for (char c : bytes) {
    std::snprintf(b, sizeof b, "%02x", static_cast<unsigned char>(c));
    s += b;
  }
  return s;
}

CardSettings open_network(const std::string& name) {
  CardSettings c;
  c.desired_ssid = name;
  return c;
}

NetworkPlan plan_of(const CardSettings& c) {
  const Result<NetworkPlan> p = plan_network(c);
  EXPECT_TRUE(p) << p.message();
  return p ? *p : NetworkPlan{};
}

std::string file_text(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

class SupplicantTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!wired_.unavailable().empty()) GTEST_SKIP() << wired_.unavailable();
  }
  void start(const std::string& extra = "") {
    ASSERT_TRUE(wired_.start(extra)) << "wpa_supplicant -D wired did not come up (is wpasupplicant "
                                        "installed? scripts/setup.sh installs it): "
                                     << wired_.errors();
  }
  Supplicant link(bool save = false) { return Supplicant(kIface, {wired_.dir(), save}); }
  // The variable as wpa_cli reads it from network id.
  std::string get(int id, const std::string& variable) {
    return wired_.cli({"get_network", std::to_string(id), variable});
  }
  // "0 Home [DISABLED]; 3 Lab": id, name and whether it is disabled (whether
  // it is the current one yet depends on timing).
  std::string list() {
    std::string out;
    const auto lines = rz::testing::split_lines(wired_.cli({"list_networks"}));
    for (std::size_t i = 1; i < lines.size(); ++i) {
      std::vector<std::string> cols;
      std::stringstream row(lines[i]);
      for (std::string c; std::getline(row, c, '\t');) cols.push_back(c);
      cols.resize(4);
      out += (out.empty() ? "" : "; ") + cols[0] + " " + cols[1] +
             (cols[3].find("[DISABLED]") != std::string::npos ? " [DISABLED]" : "");
    }
    return out;
  }

  WiredSupplicant wired_;
};

TEST_F(SupplicantTest, AnApplyIsOneBlockSentFieldByFieldAndReadsBackWithKeysHidden) {
  start();
  std::vector<std::string> lines;  // outlives the link, whose end is recorded too
  Supplicant s = link();
  s.set_recorder([&lines](const std::string& l) { lines.push_back(l); });
  CardSettings c;
  c.desired_ssid = "Lab Net";
  c.port_type = 3;
  c.own_channel = 6;
  c.encryption = 1;
  c.authentication = 2;
  c.tx_key = 1;
  c.keys = {std::string("\x01\x02\x03\x04\x05", 5), std::string(13, 'k'), "", ""};
  const Status applied = s.apply_network(plan_of(c));
  ASSERT_TRUE(applied) << applied.message();

  const std::vector<std::string> want = {
      "> LIST_NETWORKS",
      "< network id / ssid / bssid / flags",
      "> ADD_NETWORK",
      "< 0",
      "> SET_NETWORK 0 id_str \"rzcardd\"",
      "< OK",
      "> SET_NETWORK 0 ssid 4c6162204e6574",
      "< OK",
      "> SET_NETWORK 0 scan_ssid 1",
      "< OK",
      "> SET_NETWORK 0 mode 1",
      "< OK",
      "> SET_NETWORK 0 frequency 2437",
      "< OK",
      "> SET_NETWORK 0 key_mgmt NONE",
      "< OK",
      "> SET_NETWORK 0 auth_alg SHARED",
      "< OK",
      "> SET_NETWORK 0 wep_key0 [REMOVED]",
      "< OK",
      "> SET_NETWORK 0 wep_key1 [REMOVED]",
      "< OK",
      "> SET_NETWORK 0 wep_tx_keyidx 1",
      "< OK",
      "> SELECT_NETWORK 0",
      "< OK",
  };
  EXPECT_EQ(lines, want) << joined(lines);
  const std::string recorded = joined(lines);
  for (const std::string& secret : {hex(c.keys[0]), hex(c.keys[1]), c.keys[1]}) {
    EXPECT_EQ(recorded.find(secret), std::string::npos) << "a key in clear";
  }

  struct ReadBack {
    const char* variable;
    const char* value;
  } const read_back[] = {
      {"id_str", "\"rzcardd\""}, {"ssid", "\"Lab Net\""}, {"scan_ssid", "1"},     {"mode", "1"},
      {"frequency", "2437"},     {"key_mgmt", "NONE"},    {"auth_alg", "SHARED"}, {"wep_key0", "*"},
      {"wep_key1", "*"},         {"wep_key2", "FAIL"},    {"wep_tx_keyidx", "1"}, {"disabled", "0"},
  };
  for (const ReadBack& r : read_back) {
    SCOPED_TRACE(r.variable);
    EXPECT_EQ(get(0, r.variable), r.value);
  }
}

// SSIDs are bytes: quotes, blanks and bytes above 127 go as hex and come
// back from STATUS (which escapes them) as the same bytes.
TEST_F(SupplicantTest, AnOpenNetworkCompletesAndItsNameStaysBytes) {
  start();
  Supplicant s = link();
  const std::string name = "Caf\xe9 \"Corner\"\\";
  ASSERT_TRUE(s.apply_network(plan_of(open_network(name))));
  EXPECT_EQ(get(0, "ssid"), hex(name)) << "not printable: the supplicant shows it as hex";
  EXPECT_TRUE(eventually([&] { return s.take_events(); })) << "no CTRL-EVENT-CONNECTED";
  std::optional<SupplicantView> v;
  ASSERT_TRUE(eventually([&] {
    v = s.status();
    return v && v->completed();
  })) << (v ? v->wpa_state : "no STATUS");
  EXPECT_EQ(v->ssid, name);
  EXPECT_TRUE(v->ours);
  EXPECT_FALSE(v->ibss);
}

// Each quirk as the supplicant shows it (so the guard's reason stays
// visible), and the check that keeps such a value from ever being sent.
TEST_F(SupplicantTest, QuirksOfTheSupplicantAreGuardedBeforeAnythingIsSent) {
  start();
  CardSettings wep = open_network("Lab");
  wep.encryption = 1;
  wep.keys[0] = "12345";
  struct Quirk {
    const char* name;
    std::vector<std::string> raw;  // after "set_network ID"
    const char* raw_reply;
    CardSettings settings;
    const char* refusal;
  };
  const Quirk quirks[] = {
      {"a WEP key of the wrong length is taken",
       {"wep_key0", "0102"},
       "OK",
       [&] {
         CardSettings c = wep;
         c.keys[0] = "\x01\x02";
         return c;
       }(),
       "wep_key0 would be 2 bytes; a WEP key is 5 or 13 bytes (10 or 26 hex digits)"},
      {"a transmit key index above 3 is taken",
       {"wep_tx_keyidx", "9"},
       "OK",
       [&] {
         CardSettings c = wep;
         c.tx_key = 9;
         return c;
       }(),
       "wep_tx_keyidx 9 is not 0 to 3"},
      {"an SSID over 32 bytes is refused",
       {"ssid", hex(std::string(33, 'n'))},
       "FAIL",
       open_network(std::string(33, 'n')),
       "the network name is 33 bytes; wpa_supplicant takes at most 32"},
  };
  for (const Quirk& q : quirks) {
    SCOPED_TRACE(q.name);
    const std::string id = wired_.cli({"add_network"});
    std::vector<std::string> raw = {"set_network", id};
    raw.insert(raw.end(), q.raw.begin(), q.raw.end());
    EXPECT_EQ(wired_.cli(raw), q.raw_reply);
    wired_.cli({"remove_network", id});
    const Result<NetworkPlan> p = plan_network(q.settings);
    ASSERT_FALSE(p);
    EXPECT_EQ(p.message(), q.refusal);
  }
}

// A SET_NETWORK answered FAIL can leave a changed value behind, so a block
// refused anywhere is removed at once; the driver's block from before stays
// in force.
TEST_F(SupplicantTest, ABlockRefusedHalfwayIsRemovedAndTheOneBeforeStays) {
  start();
  const std::string scratch = wired_.cli({"add_network"});
  EXPECT_EQ(wired_.cli({"set_network", scratch, "mode", "7"}), "FAIL");
  EXPECT_EQ(get(std::stoi(scratch), "mode"), "5") << "the refused value half taken";
  wired_.cli({"remove_network", scratch});

  Supplicant s = link();
  ASSERT_TRUE(s.apply_network(plan_of(open_network("Before"))));
  NetworkPlan bad = plan_of(open_network("After"));
  for (NetworkField& f : bad.fields) {
    if (f.variable == "mode") f.value = "7";
  }
  const Status refused = s.apply_network(bad);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.message(), "wpa_supplicant refused SET_NETWORK 1 mode 7");
  EXPECT_EQ(list(), "0 Before");
}

TEST_F(SupplicantTest, TheUsersNetworksAreLeftAsTheyWereAndEnabledAgainAtTheEnd) {
  start();
  ASSERT_EQ(wired_.cli({"add_network"}), "0");
  for (const auto& [variable, value] : std::vector<std::pair<std::string, std::string>>{
           {"ssid", "\"Home\""}, {"key_mgmt", "NONE"}, {"priority", "5"}, {"scan_ssid", "1"}}) {
    ASSERT_EQ(wired_.cli({"set_network", "0", variable, value}), "OK");
  }
  ASSERT_EQ(wired_.cli({"enable_network", "0"}), "OK");
  ASSERT_EQ(wired_.cli({"add_network"}), "1");  // left disabled, as added
  ASSERT_EQ(wired_.cli({"set_network", "1", "ssid", "\"Spare\""}), "OK");
  const std::vector<std::string> variables = {"ssid", "key_mgmt", "priority", "scan_ssid",
                                              "id_str"};
  const auto snapshot = [&](int id) {
    std::string s;
    for (const std::string& v : variables) s += v + "=" + get(id, v) + "\n";
    return s;
  };
  const std::string home = snapshot(0), spare = snapshot(1);
  {
    Supplicant s = link();
    ASSERT_TRUE(s.apply_network(plan_of(open_network("Office"))));
    ASSERT_TRUE(s.apply_network(plan_of(open_network("Lab"))));
    EXPECT_EQ(list(), "0 Home [DISABLED]; 1 Spare [DISABLED]; 3 Lab")
        << "one block of the driver's; the first one replaced";
    EXPECT_EQ(snapshot(0), home);
    EXPECT_EQ(snapshot(1), spare);
  }  // its end gives back what it changed
  EXPECT_EQ(list(), "0 Home; 1 Spare [DISABLED]");
  EXPECT_EQ(snapshot(0), home);
}

TEST_F(SupplicantTest, TheSupplicantsFileIsWrittenOnlyWhenAsked) {
  start("update_config=1\n");
  const std::string before = file_text(wired_.config());
  {
    Supplicant s = link(false);
    ASSERT_TRUE(s.apply_network(plan_of(open_network("Office"))));
    EXPECT_EQ(file_text(wired_.config()), before);
  }
  Supplicant s = link(true);
  ASSERT_TRUE(s.apply_network(plan_of(open_network("Saved"))));
  const std::string after = file_text(wired_.config());
  EXPECT_NE(after.find("ssid=\"Saved\""), std::string::npos) << after;
  EXPECT_NE(after.find("id_str=\"rzcardd\""), std::string::npos) << after;
}

TEST_F(SupplicantTest, PowerSavingIsRefusedByTheWiredDriver) {
  start();
  Supplicant s = link();
  const Result<bool> ps = s.set_power_save(true);
  ASSERT_TRUE(ps) << ps.message();
  EXPECT_FALSE(*ps);
}

// No supplicant, one that died (its socket left behind) and one that is
// stopped: one sentence each that names the socket and what to do, within
// the reply bound.
TEST_F(SupplicantTest, AnUnreachableSupplicantIsOneSentence) {
  const std::string sock = wired_.socket().string();
  const std::string dir = wired_.dir().string();
  struct Row {
    const char* name;
    void (*prepare)(WiredSupplicant&);
    std::string sentence;
  } rows[] = {
      {"none started", [](WiredSupplicant&) {},
       "no wpa_supplicant runs for rzwifi0: " + sock +
           " does not exist (start it with -i rzwifi0 -C " + dir +
           ", or name its folder with --supplicant DIR)"},
      {"killed, its socket stale",
       [](WiredSupplicant& w) {
         ASSERT_TRUE(w.start());
         w.kill();
         ASSERT_TRUE(std::filesystem::exists(w.socket()));
       },
       "the wpa_supplicant of rzwifi0 is gone: nobody answers at " + sock +
           " (start wpa_supplicant for rzwifi0 again)"},
      {"stopped",
       [](WiredSupplicant& w) {
         ASSERT_TRUE(w.start());
         w.pause();
       },
       "wpa_supplicant at " + sock + " does not answer within 500 ms (is it stopped?)"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    r.prepare(wired_);
    Supplicant s = link();
    const auto began = Clock::now();
    const Status c = s.apply_network(plan_of(open_network("Office")));
    ASSERT_FALSE(c);
    EXPECT_EQ(c.message(), r.sentence);
    EXPECT_LT(Clock::now() - began, std::chrono::seconds(2));
    EXPECT_EQ(s.take_notes(), std::vector<std::string>{r.sentence}) << "said once";
    wired_.resume();
    wired_.kill();
  }
}

// The supplicant killed right after it added the block: the apply ends with
// the sentence at once, and a supplicant started again is used again.
TEST_F(SupplicantTest, ASupplicantDyingDuringAnApplyEndsItAndOneStartedAgainIsUsed) {
  start();
  bool killed = false;
  Supplicant s = link();
  s.set_recorder([&](const std::string& line) {
    if (line == "> SET_NETWORK 0 ssid 4f6666696365" && !killed) {
      killed = true;
      wired_.kill();
    }
  });
  const auto began = Clock::now();
  const Status c = s.apply_network(plan_of(open_network("Office")));
  ASSERT_TRUE(killed);
  ASSERT_FALSE(c);
  EXPECT_EQ(c.message(), "the wpa_supplicant of rzwifi0 is gone: nobody answers at " +
                             wired_.socket().string() +
                             " (start wpa_supplicant for rzwifi0 again)");
  EXPECT_LT(Clock::now() - began, std::chrono::seconds(2));
  EXPECT_FALSE(s.connected());

  s.set_recorder(nullptr);
  start();
  ASSERT_TRUE(s.apply_network(plan_of(open_network("Office"))));
  EXPECT_EQ(list(), "0 Office");
}

}  // namespace
}  // namespace rz::emu::hostwifi::testing
