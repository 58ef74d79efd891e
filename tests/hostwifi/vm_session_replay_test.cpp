// A recording made by rzcardd --wifi --record on a real radio (the test
// machine of tests/vm: a simulated radio with a real wpa_supplicant against
// hostapd; data/vm_session.jsonl, copied out of a run of tests/vm), read
// back and served by rzcardd --replay to rzctl. Its nl80211 replies are the
// kernel's own, with what the hand-built home recording lacks: the hidden
// access point's two scan entries (its beacon without a name, its probe
// answer with one) and a whole session of the interface's changes.
//
//   wlan2 = 02:00:00:00:02:00, the station
//   RzHidden  02:00:00:00:00:00  hidden, WEP, channel 6, heard at -30 dBm
//   RzOpen    02:00:00:00:01:00  open, channel 6
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "emulator/control_client.h"
#include "emulator/hostwifi/host_records.h"
#include "emulator/hostwifi/recording.h"
#include "emulator/hostwifi/tests/home_recording.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_device_root.h"

namespace rz::emu::hostwifi::testing {
namespace {

using rz::testing::ChildProcess;
using rz::testing::command;
using rz::testing::eventually;
using rz::testing::run_program;

const std::filesystem::path kSession = std::filesystem::path(RZ_SOURCE_DIR) / "tests/hostwifi/data/vm_session.jsonl";

// What the card reports of one poll.
struct Seen {
  std::uint16_t port = 0;
  std::string ssid;
  std::uint16_t channel = 0;
  bool operator==(const Seen&) const = default;
};

Seen seen(const HostLink& link) {
  return {host_port_status(link), link.ssid, channel_of_frequency(link.frequency)};
}

Recording session() {
  auto r = read_recording(kSession);
  EXPECT_TRUE(r) << r.message();
  return r ? *r : Recording{};
}

bool linked_to_hidden(const RecordedPoll& poll) { return seen(link_of(poll)) == Seen{4, "RzHidden", 6}; }

TEST(VmSession, GoesFromSearchingToTheHiddenNetwork) {
  const Recording r = session();
  ASSERT_FALSE(r.polls.empty());
  EXPECT_EQ(r.interface, "wlan2");
  // The states the session passes through, in order (each as long as it
  // lasts): searching, then associated to RzHidden on channel 6.
  const std::vector<Seen> want = {{2, "", 0}, {4, "RzHidden", 6}};
  std::size_t next = 0;
  for (const RecordedPoll& poll : r.polls) {
    if (next < want.size() && seen(link_of(poll)) == want[next]) ++next;
  }
  EXPECT_EQ(next, want.size()) << "reached only the first " << next << " states";
}

TEST(VmSession, ItsScanCacheHoldsTheHiddenNetworkTwice) {
  const Recording r = session();
  ASSERT_FALSE(r.polls.empty());
  const HostLink last = link_of(r.polls.back());
  std::multiset<std::string> names;
  for (const HostBss& b : last.bsses) names.insert(b.ssid);
  EXPECT_EQ(names, (std::multiset<std::string>{"", "RzHidden", "RzOpen"}));
}

class VmSessionReplay : public ::testing::Test {
 protected:
  // The part of the session while it was associated, from its first such
  // poll on: the replay shows that link from its start.
  void SetUp() override {
    Recording r = session();
    Recording linked{r.interface, {}};
    bool in = false;
    for (RecordedPoll& poll : r.polls) {
      if (linked_to_hidden(poll)) in = true;
      else if (in) break;
      if (in) linked.polls.push_back(std::move(poll));
    }
    ASSERT_FALSE(linked.polls.empty()) << "the session never associated";
    const Status saved = write_recording(root_ / "linked.jsonl", linked);
    ASSERT_TRUE(saved) << saved.message();
    ASSERT_TRUE(card_.start(command("rzcardd", {"--quiet", "--replay", (root_ / "linked.jsonl").string()})));
    ASSERT_TRUE(eventually([] { return send_control({"time"}, 500).ok(); }));
  }

  rz::testing::TempDeviceRoot root_;
  ChildProcess card_;
};

TEST_F(VmSessionReplay, RzctlStatusShowsTheAccessPoint) {
  const auto run = run_program(command("rzctl", {"status", "--json"}));
  ASSERT_EQ(run.code, 0) << run.err;
  const auto s = nlohmann::json::parse(run.out);
  EXPECT_EQ(s["card"]["mac"], "02-00-00-00-02-00");
  EXPECT_EQ(s["port"]["status"], 4);
  EXPECT_EQ(s["network"], "RzHidden");
  EXPECT_EQ(s["bssid"], "02-00-00-00-00-00");
  EXPECT_EQ(s["channel"], 6);
  EXPECT_EQ(s["encryption"], true);
  EXPECT_EQ(s["quality"]["signal_dbm"], -30);
}

TEST_F(VmSessionReplay, RzctlScanListsBothAccessPoints) {
  const auto run = run_program(command("rzctl", {"scan", "--json"}));
  ASSERT_EQ(run.code, 0) << run.err;
  std::set<std::pair<std::string, std::string>> entries;  // bssid, network
  const auto scan = nlohmann::json::parse(run.out);
  for (const auto& e : scan["entries"]) {
    entries.emplace(e["bssid"].get<std::string>(), e["ssid"].get<std::string>());
  }
  const std::set<std::pair<std::string, std::string>> want = {
      {"02-00-00-00-00-00", ""}, {"02-00-00-00-00-00", "RzHidden"}, {"02-00-00-00-01-00", "RzOpen"}};
  EXPECT_EQ(entries, want) << run.out;
}

}  // namespace
}  // namespace rz::emu::hostwifi::testing
