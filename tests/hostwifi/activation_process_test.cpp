// rzcardd --wifi on a wired interface that a real wpa_supplicant serves (in
// network namespaces of the test's own), driven by rzctl as a user would: a
// profile activated reaches connected, the user's own network is kept, keys
// never appear in clear; and each way an activation goes wrong is one line
// of rzcardd's and no hang.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "emulator/control_client.h"
#include "tests/hostwifi/wired_supplicant.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_device_root.h"

namespace rz::emu::hostwifi::testing {
namespace {

using rz::testing::ChildProcess;
using rz::testing::command;
using rz::testing::eventually;
using rz::testing::run_program;
using rz::testing::RunResult;
using rz::testing::split_lines;
using rz::testing::WiredSupplicant;
using Clock = std::chrono::steady_clock;

constexpr char kIface[] = "rzwifi0";
constexpr char kKeyHex[] = "0102030405";

std::string file_text(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The lines of text that contain part.
std::vector<std::string> lines_with(const std::string& text, const std::string& part) {
  std::vector<std::string> out;
  for (const std::string& l : split_lines(text)) {
    if (l.find(part) != std::string::npos) out.push_back(l);
  }
  return out;
}

RunResult rzctl(const std::vector<std::string>& args, std::string_view input = {}) {
  return run_program(command("rzctl", args), std::chrono::seconds(20), {}, input);
}

class ActivationProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!wired_.unavailable().empty()) GTEST_SKIP() << wired_.unavailable();
  }
  void start_supplicant() {
    ASSERT_TRUE(wired_.start()) << "wpa_supplicant -D wired did not come up (scripts/setup.sh "
                                   "installs wpasupplicant): "
                                << wired_.errors();
  }
  void start_card(std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--wifi", kIface, "--supplicant", wired_.dir().string()};
    args.insert(args.end(), extra.begin(), extra.end());
    ASSERT_TRUE(card_.start(wired_.inside(command("rzcardd", args))));
    ASSERT_TRUE(eventually([] { return send_control({"time"}, 500).ok(); })) << card_.errors();
  }
  // A profile for network, number returned; fields set as rzctl sets them.
  std::string add_profile(const std::string& network,
                          const std::vector<std::pair<std::string, std::string>>& fields = {}) {
    const RunResult added = rzctl({"profile", "add", network});
    EXPECT_EQ(added.code, 0) << added.err;
    std::string n = added.out;
    while (!n.empty() && n.back() == '\n') n.pop_back();
    EXPECT_EQ(rzctl({"profile", "set", n, "desired-ssid", network}).code, 0);
    for (const auto& [field, value] : fields) {
      const RunResult set = rzctl({"profile", "set", n, field, value});
      EXPECT_EQ(set.code, 0) << field << ": " << set.err;
    }
    return n;
  }
  // The id of the supplicant's network of that name.
  std::string network_id(const std::string& name) {
    for (const std::string& line : split_lines(wired_.cli({"list_networks"}))) {
      const std::size_t tab = line.find('\t');
      if (tab != std::string::npos && line.compare(tab + 1, name.size() + 1, name + "\t") == 0) {
        return line.substr(0, tab);
      }
    }
    return "none";
  }
  // "0 Home [DISABLED]; 2 Lab Net".
  std::string networks() {
    std::string out;
    const auto lines = split_lines(wired_.cli({"list_networks"}));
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

  rz::testing::TempDeviceRoot root_;
  WiredSupplicant wired_;
  ChildProcess card_;
};

TEST_F(ActivationProcessTest, AProfileActivatedConnectsAndTheUsersNetworkIsKept) {
  start_supplicant();
  ASSERT_EQ(wired_.cli({"add_network"}), "0");
  ASSERT_EQ(wired_.cli({"set_network", "0", "ssid", "\"Home\""}), "OK");
  ASSERT_EQ(wired_.cli({"set_network", "0", "key_mgmt", "NONE"}), "OK");
  ASSERT_EQ(wired_.cli({"enable_network", "0"}), "OK");
  const std::filesystem::path recording = root_ / "session.jsonl";
  start_card({"--record", recording.string()});

  const std::string office = add_profile("Office");
  const RunResult activated = rzctl({"profile", "activate", office, "--wait", "5"});
  ASSERT_EQ(activated.code, 0) << activated.out << activated.err;
  EXPECT_EQ(activated.out, "profile " + office +
                               " (Office) activated\nconnected to Office "
                               "(01-80-c2-00-00-03, channel 0)\n");
  const RunResult status = rzctl({"status", "--json"});
  ASSERT_EQ(status.code, 0) << status.err;
  const auto s = nlohmann::json::parse(status.out);
  EXPECT_EQ(s["port"]["status"], 4);
  EXPECT_EQ(s["network"], "Office");
  EXPECT_EQ(s["bssid"], "01-80-c2-00-00-03");

  const std::string lab = add_profile("Lab Net", {{"encryption", "1"}});
  ASSERT_EQ(rzctl({"profile", "key", lab, "1", "--hex"}, kKeyHex).code, 0);
  const RunResult wep = rzctl({"profile", "activate", lab});
  EXPECT_EQ(wep.code, 0) << wep.err;
  EXPECT_EQ(networks(), "0 Home [DISABLED]; 2 Lab Net") << "the Office block replaced";
  EXPECT_EQ(wired_.cli({"get_network", "2", "wep_key0"}), "*");
  EXPECT_EQ(wired_.cli({"get_network", "0", "ssid"}), "\"Home\"");
  EXPECT_EQ(wired_.cli({"get_network", "0", "key_mgmt"}), "NONE");

  // A record written on its own is applied on its own: shared-key
  // authentication replaces the block; the rate has no network field.
  const RunResult shared = rzctl({"set", "authentication", "2"});
  EXPECT_EQ(shared.code, 0) << shared.err;
  const std::string id = network_id("Lab Net");
  EXPECT_EQ(wired_.cli({"get_network", id, "auth_alg"}), "SHARED");
  EXPECT_EQ(wired_.cli({"get_network", id, "wep_key0"}), "*") << "the keys went along";
  EXPECT_NE(rzctl({"set", "tx-rate-control", "3"}).code, 0);

  ASSERT_TRUE(send_control({"quit"}, 1000).ok());
  ASSERT_EQ(card_.wait(std::chrono::seconds(5)), 0) << card_.errors();
  EXPECT_EQ(networks(), "0 Home") << "the driver's block gone, the user's enabled again";

  const std::string saved = file_text(recording);
  EXPECT_EQ(lines_with(saved, "\"> SET_NETWORK 2 wep_key0 [REMOVED]\"").size(), 1u) << saved;
  EXPECT_EQ(lines_with(saved,
                       "CTRL-EVENT-CONNECTED - Connection to 01:80:c2:00:00:03 completed "
                       "[id=1 id_str=rzcardd]")
                .size(),
            1u)
      << saved;
  for (const std::string& text : {saved, card_.errors()}) {
    EXPECT_EQ(text.find(kKeyHex), std::string::npos) << "the key in clear";
  }
  // Two activations and one record: the library's applies in between sent nothing.
  EXPECT_EQ(lines_with(card_.errors(), "applied as wpa_supplicant's network").size(), 3u)
      << card_.errors();
}

// Each refusal of an activation is one line of rzcardd's, said once though
// the library applies several times; the card then shows what it kept.
TEST_F(ActivationProcessTest, ARefusedActivationIsOneLineAndTheCardKeepsItsNetwork) {
  struct Row {
    const char* name;
    std::vector<std::pair<std::string, std::string>> fields;
    bool kill_supplicant;
    std::string line;   // the one line of rzcardd's, after "rzcardd: rzwifi0: "
    int rzctl_code;     // 1: rzctl says the card kept its network
    std::string block;  // the supplicant's networks afterwards
  };
  const std::string sock = wired_.socket().string();
  const Row rows[] = {
      {"the supplicant killed while the card is served",
       {},
       true,
       "apply refused: the wpa_supplicant of rzwifi0 is gone: nobody answers at " + sock +
           " (start wpa_supplicant for rzwifi0 again)",
       1,
       ""},
      {"a profile the supplicant cannot take: port type 2",
       {{"port-type", "2"}},
       false,
       "apply refused: port type 2 is neither infrastructure (1) nor ad-hoc (3); nothing was sent "
       "to wpa_supplicant",
       1,
       ""},
      {"power saving, which the wired driver has not",
       {{"pm-enabled", "1"}},
       false,
       "apply refused: power saving cannot be turned on for rzwifi0: wpa_supplicant refused SET ps "
       "and nl80211 did not take it either",
       0,
       "0 Office"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    start_supplicant();
    start_card();
    const std::string n = add_profile("Office", r.fields);
    if (r.kill_supplicant) wired_.kill();
    const RunResult run = rzctl({"profile", "activate", n, "--force"});
    EXPECT_EQ(run.code, r.rzctl_code) << run.out << run.err;
    if (r.rzctl_code == 1) {
      EXPECT_NE(run.err.find("instead of Office"), std::string::npos) << run.err;
    }
    EXPECT_EQ(lines_with(card_.errors(), "refused"),
              std::vector<std::string>{"rzcardd: rzwifi0: " + r.line})
        << card_.errors();
    if (!r.kill_supplicant) {
      EXPECT_EQ(networks(), r.block);
    }
    card_.stop();
    wired_.kill();
  }
}

// Without a supplicant it may use, a wired interface is not served: one
// line that names the socket and what to do, exit status 1.
TEST_F(ActivationProcessTest, AWiredInterfaceWithoutAReachableSupplicantIsNotServed) {
  const std::string sock = wired_.socket().string();
  struct Row {
    const char* name;
    bool supplicant;
    std::vector<std::string> as_user;  // a program run as another user
    std::string reason;
  } rows[] = {
      {"none runs", false, {}, "no wpa_supplicant runs for rzwifi0: " + sock + " does not exist"},
      {"one this user may not use",
       true,
       {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"},
       "no permission to use " + sock + " (run rzcardd as root or in the group"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    if (r.supplicant) start_supplicant();
    std::vector<std::string> argv = r.as_user;
    for (const std::string& a :
         command("rzcardd", {"--wifi", kIface, "--supplicant", wired_.dir().string()}))
      argv.push_back(a);
    const RunResult run = run_program(wired_.inside(argv));
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(split_lines(run.err).size(), 1u) << run.err;
    EXPECT_NE(run.err.find(", and " + r.reason), std::string::npos) << run.err;
  }
}

// The interface going away under an activation's feet: the driver unloads
// (one line), rzctl fails at once, the supplicant's networks stay as they
// were.
TEST_F(ActivationProcessTest, TheInterfaceVanishingUnloadsTheDriverWithoutAHang) {
  start_supplicant();
  start_card();
  const std::string n = add_profile("Office");
  ASSERT_EQ(rzctl({"profile", "activate", n}).code, 0);
  ASSERT_TRUE(wired_.remove_interface());
  ASSERT_TRUE(eventually([&] {
    return !lines_with(card_.errors(), "the interface is gone").empty();
  })) << card_.errors();
  const auto began = Clock::now();
  const RunResult run = rzctl({"profile", "activate", n, "--wait", "2"});
  EXPECT_NE(run.code, 0);
  EXPECT_LT(Clock::now() - began, std::chrono::seconds(3));
  EXPECT_TRUE(card_.running());
  EXPECT_EQ(lines_with(card_.errors(), "the interface is gone").size(), 1u) << card_.errors();
  EXPECT_EQ(networks(), "0 Office");
}

}  // namespace
}  // namespace rz::emu::hostwifi::testing
