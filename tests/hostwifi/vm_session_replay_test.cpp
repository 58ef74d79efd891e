// A recording made by rzcardd --wifi --record on a real radio (the test
// machine of tests/vm: a simulated radio with a real wpa_supplicant against
// hostapd; data/vm_session.jsonl, copied out of a run of tests/vm), read
// back and served by rzcardd --replay to rzctl. Its nl80211 replies are the
// kernel's own, with what the hand-built home recording lacks: the hidden
// access point's two scan entries (its beacon without a name, its probe
// answer with one) and a whole session of activations.
//
//   wlan2 = 02:00:00:00:02:00, the station
//   RzHidden  02:00:00:00:00:00  hidden, WEP, channel 6, heard at -30 dBm
//   RzOpen    02:00:00:00:01:00  open, channel 6
//   RzAdhoc   b2:55:ff:db:0e:dd  ad-hoc, channel 11, started by 02:00:00:00:03:00
//
// The session: searching; the WEP profile, associated to RzHidden; a
// profile with a wrong key, searching; the ad-hoc profile, joined.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <tuple>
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

// One poll's link as the card reports it: port status, network, channel.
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

// The states the session passes through, in order, each for some polls.
const Seen kSearching{2, "", 0};
const Seen kLinkedToHidden{4, "RzHidden", 6};
const Seen kJoinedAdhoc{3, "RzAdhoc", 11};

TEST(VmSession, PassesThroughEachProfilesState) {
  const Recording r = session();
  ASSERT_FALSE(r.polls.empty());
  EXPECT_EQ(r.interface, "wlan2");
  const std::vector<Seen> want = {kSearching, kLinkedToHidden, kSearching, kJoinedAdhoc};
  std::size_t next = 0;
  for (const RecordedPoll& poll : r.polls) {
    if (next < want.size() && seen(link_of(poll)) == want[next]) ++next;
  }
  EXPECT_EQ(next, want.size()) << "reached only the first " << next << " states";
}

// With the wrong key the station keeps authenticating: the kernel lists the
// access point's station entry with its flags clear all the while.
TEST(VmSession, AStationStillAuthenticatingIsNotConnected) {
  const Recording r = session();
  for (const RecordedPoll& poll : r.polls) {
    const HostLink link = link_of(poll);
    if (host_port_status(link) != 4) continue;
    EXPECT_FALSE(link.ssid.empty()) << "connected without a network at " << poll.at_ms << " ms";
  }
}

TEST(VmSession, ItsScanCacheHoldsTheHiddenNetworkTwiceAndThePeer) {
  const Recording r = session();
  std::multiset<std::string> names;
  for (const RecordedPoll& poll : r.polls) {
    if (seen(link_of(poll)) != kLinkedToHidden) continue;
    for (const HostBss& b : link_of(poll).bsses) names.insert(b.ssid);
    break;
  }
  EXPECT_EQ(names, (std::multiset<std::string>{"", "RzHidden", "RzOpen", "RzAdhoc"}));
}

// rzctl status over the replay of one stretch of the session: its polls from
// the first in that state to the last, so the replay shows it from its start.
struct Stretch {
  Seen state;
  int port;
  const char* network;
  const char* bssid;
  int channel;
  bool encryption;
};
const Stretch kStretches[] = {
    {kLinkedToHidden, 4, "RzHidden", "02-00-00-00-00-00", 6, true},
    {kJoinedAdhoc, 3, "RzAdhoc", "b2-55-ff-db-0e-dd", 11, false},
};

class VmSessionReplay : public ::testing::Test {
 protected:
  Status replay(const Seen& state) {
    card_.stop();
    Recording r = session();
    Recording part{r.interface, {}};
    for (RecordedPoll& poll : r.polls) {
      if (seen(link_of(poll)) == state) part.polls.push_back(std::move(poll));
      else if (!part.polls.empty()) break;
    }
    if (part.polls.empty()) return Error{"the session never reaches that state"};
    RZ_TRY(write_recording(root_ / "part.jsonl", part));
    if (!card_.start(command("rzcardd", {"--quiet", "--replay", (root_ / "part.jsonl").string()}))) {
      return Error{"rzcardd did not start"};
    }
    if (!eventually([] { return send_control({"time"}, 500).ok(); })) return Error{"rzcardd does not answer"};
    return {};
  }

  rz::testing::TempDeviceRoot root_;
  ChildProcess card_;
};

TEST_F(VmSessionReplay, RzctlStatusShowsEachLink) {
  for (const Stretch& s : kStretches) {
    SCOPED_TRACE(s.network);
    const Status started = replay(s.state);
    ASSERT_TRUE(started) << started.message();
    const auto run = run_program(command("rzctl", {"status", "--json"}));
    ASSERT_EQ(run.code, 0) << run.err;
    const auto status = nlohmann::json::parse(run.out);
    EXPECT_EQ(status["card"]["mac"], "02-00-00-00-02-00");
    EXPECT_EQ(status["port"]["status"], s.port);
    EXPECT_EQ(status["network"], s.network);
    EXPECT_EQ(status["bssid"], s.bssid);
    EXPECT_EQ(status["channel"], s.channel);
    EXPECT_EQ(status["encryption"], s.encryption);
  }
}

TEST_F(VmSessionReplay, RzctlStatusShowsTheAccessPointsSignal) {
  const Status started = replay(kLinkedToHidden);
  ASSERT_TRUE(started) << started.message();
  const auto run = run_program(command("rzctl", {"status", "--json"}));
  ASSERT_EQ(run.code, 0) << run.err;
  const auto status = nlohmann::json::parse(run.out);
  EXPECT_EQ(status["quality"]["signal_dbm"], -30);
  EXPECT_EQ(status["quality"]["noise_dbm"], -92);
}

TEST_F(VmSessionReplay, RzctlScanListsBothAccessPointsAndThePeer) {
  const Status started = replay(kLinkedToHidden);
  ASSERT_TRUE(started) << started.message();
  const auto run = run_program(command("rzctl", {"scan", "--json"}));
  ASSERT_EQ(run.code, 0) << run.err;
  std::set<std::tuple<std::string, std::string, std::string>> entries;  // bssid, network, type
  const auto scan = nlohmann::json::parse(run.out);
  for (const auto& e : scan["entries"]) {
    entries.emplace(e["bssid"].get<std::string>(), e["ssid"].get<std::string>(), e["type"].get<std::string>());
  }
  const std::set<std::tuple<std::string, std::string, std::string>> want = {
      {"02-00-00-00-00-00", "", "access point"},
      {"02-00-00-00-00-00", "RzHidden", "access point"},
      {"02-00-00-00-01-00", "RzOpen", "access point"},
      {"b2-55-ff-db-0e-dd", "RzAdhoc", "peer"},
  };
  EXPECT_EQ(entries, want) << run.out;
}

}  // namespace
}  // namespace rz::emu::hostwifi::testing
