// The adapter agent's read rules against an in-process driver that scripts
// every reply and records every exchange, where the emulator cannot show
// them: replies of the wrong type, length words that claim more than the
// buffer holds, and the exact driver traffic per tick.

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "driver/tests/fake_driver.h"
#include "monitor/model/adapter_agent.h"
#include "monitor/model/adapter_status_provider.h"
#include "monitor/model/network_provider.h"
#include "monitor/model/quality_provider.h"
#include "monitor/model/record_bytes.h"
#include "monitor/model/item_ref.h"
#include "monitor/model/tests/test_objects.h"
#include "monitor/model/ticker.h"
#include "platform/os/clock.h"
#include "profiles/adapter_list.h"
#include "api/profiles/registry_layout.h"
#include "api/profiles/tests/registry_probe.h"
#include "tests/support/temp_device_root.h"

namespace rz::model {
namespace {

using rz::driver::testing::FakeDriver;
using testing::RecordingSink;

// One scripted answer to a record read. A zero type or length leaves the value that the request
// brought.
struct Reply {
  std::uint16_t status;
  std::uint16_t type;  // 0: the requested type
  std::uint16_t length = 0;  // 0: the requested length
};

// Routes the driver's requests through Respond. Tests steer the replies with script_, mailbox_ and
// words_ and check the traffic in driver_.seen.
class AgentFakeDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The registry values must be in place before AdapterListLoad below, which is expected to find
    // exactly one adapter.
    rz::profiles::testing::RegistryProbe::set_number(u"Comm\\RZZEB521\\Parms", u"BusType", 8);
    rz::profiles::testing::RegistryProbe::set_number(u"Comm\\RZZEB521\\Parms", u"APMode", 0);
    driver_.responder = [this](rz::wire::RequestBlock& b) { return Respond(b); };
    ASSERT_EQ(rz::adapters::AdapterListLoad(rz::profiles::kProfileBaseKey, u"ZEB"), 1u);
  }
  void TearDown() override {
    // Stops the bus while the adapter list still exists; the references go next and the list last.
    if (bus_) bus_->Stop();
    access_.reset();
    bus_.reset();
    rz::adapters::AdapterListFree();
  }
  // Tests that need more providers add them before this call, so that Start attaches them along
  // with the tickers.
  void StartBus() {
    bus_->AddProvider(fast_.get());
    bus_->AddProvider(slow_.get());
    bus_->Start();
    ASSERT_EQ(bus_->GetAgent(access_.put()), S_OK);
  }

  // Picks a reply in a fixed order: queued mailbox records, then the script, then the words set
  // for the type, then plain success.
  bool Respond(rz::wire::RequestBlock& b) {
    // Other commands and reads of 0x0827 get the default reply, so they use up no scripted one.
    if (b.command != rz::wire::kCmdGetRecord || b.type == 0x0827) return driver_.default_reply(b);
    // With mailbox_ empty, a mailbox read falls through to the script, which the case for the
    // mailbox in the retry test relies on.
    if (b.type == kMailboxRecord && !mailbox_.empty()) {
      const std::vector<std::uint8_t> r = mailbox_.front();
      mailbox_.pop_front();
      b.status = 0;
      // The record's own length word is passed on even if it claims too much, while the copy below
      // is bounded by the bytes present and the size of the block.
      b.length = le16(r.data());
      b.type = le16(r.data() + 2);
      std::memcpy(b.data, r.data() + 4, std::min<std::size_t>(r.size() - 4, sizeof b.data));
      return true;
    }
    if (!script_.empty()) {
      const Reply reply = script_.front();
      script_.pop_front();
      b.status = reply.status;
      if (reply.type) b.type = reply.type;
      if (reply.length) b.length = reply.length;
      return true;
    }
    b.status = 0;
    if (auto it = words_.find(b.type); it != words_.end()) {
      // The length counts the type word as well: 14 data words give 15.
      b.length = static_cast<std::uint16_t>(it->second.size() + 1);
      std::memcpy(b.data, it->second.data(), 2 * it->second.size());
    }
    return true;
  }
  // Counts record reads alone, so the Action calls between cases do not disturb the difference.
  int Reads() const {
    int n = 0;
    for (const auto& s : driver_.seen) n += s.command == rz::wire::kCmdGetRecord;
    return n;
  }

  rz::testing::TempDeviceRoot root_;
  rz::os::ScopedTestClock clock_;
  FakeDriver driver_;
  std::deque<Reply> script_;
  std::deque<std::vector<std::uint8_t>> mailbox_;
  std::map<std::uint16_t, std::vector<std::uint16_t>> words_;
  Ref<StatusBus> bus_ = CreateMonitorBus();
  // The timer factories return null, so time passes only when a test calls Tick.
  Ref<Ticker> fast_ = Ticker::Create(kTickFast, kTickFastMs, [](TimerTarget*) { return nullptr; });
  Ref<Ticker> slow_ = Ticker::Create(kTickSlow, kTickSlowMs, [](TimerTarget*) { return nullptr; });
  Ref<AdapterAccess> access_;
};

// A first reply of the right type or a plain failure settles the read. Once a record of another
// type has come, mismatches and failures alike are retried, up to eleven attempts in all, and the
// last reply decides.
TEST_F(AgentFakeDriverTest, ReadRetriesOnlyAfterARecordOfAnotherType) {
  struct Case {
    const char* name;
    std::uint16_t request;
    std::vector<Reply> replies;
    HResult result;
    int attempts;
    std::int32_t error;
  };
  const Case kCases[] = {
      {"the type asked for", 0xFD40, {{0, 0}}, S_OK, 1, 0},
      {"a failure without a mismatch before", 0xFD40, {{4, 0}}, E_FAIL, 1, 4},
      {"another type, then the right one", 0xFD40, {{0, 0x1111}, {0, 0}}, S_OK, 2, 0},
      {"after a mismatch failures are retried", 0xFD40, {{0, 0x1111}, {4, 0}, {4, 0}, {0, 0}}, S_OK, 4, 0},
      {"eleven mismatches: the last counts", 0xFD40, std::vector<Reply>(11, {0, 0x1111}), S_OK, 11, 0},
      {"mismatch then ten failures", 0xFD40,
       [] { std::vector<Reply> r(11, {4, 0}); r[0] = {0, 0x1111}; return r; }(), E_FAIL, 11, 4},
      {"the mailbox takes any type", kMailboxRecord, {{0, 0x1111}}, S_OK, 1, 0},
      {"0x0823 takes any type", kAnyTypeRecord, {{0, 0x2222}}, S_OK, 1, 0},
  };
  // Comes before any reply is scripted, so the traffic of starting the bus cannot use up the
  // replies of the first case.
  StartBus();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    script_.assign(c.replies.begin(), c.replies.end());
    const int before = Reads();
    std::uint8_t record[8] = {};
    EXPECT_EQ(access_->GetRecord(c.request, record, sizeof record), c.result);
    EXPECT_EQ(Reads() - before, c.attempts);
    // A value no case expects, so a call that leaves it unwritten fails the comparison.
    std::int32_t error = 0x5eed;
    access_->GetConnectionError(&error);
    if (c.result != S_OK) {
      EXPECT_EQ(error, c.error);
    }
    // Drops replies the agent did not ask for; left over, they would answer the reads of the next
    // case.
    script_.clear();
    access_->Action(128);  // a success clears what a failure left
  }
}

TEST_F(AgentFakeDriverTest, EachAttemptOffersTheCapacityAgain) {
  StartBus();
  // The first reply claims 4000 words of another type; the retry must not
  // offer that length back.
  script_ = {{0, 0x1111, 4000}, {0, 0}};
  std::uint8_t record[10] = {};
  ASSERT_EQ(access_->GetRecord(0xFD42, record, sizeof record), S_OK);
  ASSERT_GE(driver_.seen.size(), 2u);
  // The 10-byte buffer has room for the length word and four more words, so both attempts must
  // offer 4.
  EXPECT_EQ(driver_.seen[driver_.seen.size() - 1].length, 4);
  EXPECT_EQ(driver_.seen[driver_.seen.size() - 2].length, 4);
}

// The size of a notice follows the bytes read, not the length word: 4000 words would mean 8002
// bytes, but the notice has 3004, the header and 3000 data bytes. A record of length 1 gives 4
// bytes and no data.
TEST_F(AgentFakeDriverTest, NoticesHoldOnlyWhatWasRead) {
  StartBus();
  Ref<RecordingSink> sink(new RecordingSink("notice", nullptr));
  bus_->Subscribe(sink.get(), kDriverNotice);
  std::vector<std::uint8_t> huge(4 + 8000, 0x5A);
  // Low byte first: A0 0F is 4000, and 01 F1 below is the type 0xF101.
  huge[0] = 0xA0;  // length word 4000: more than a mailbox read holds
  huge[1] = 0x0F;
  huge[2] = 0x01;
  huge[3] = 0xF1;
  std::vector<std::uint8_t> bare = {1, 0, 0x77, 0x77};  // the type word alone
  mailbox_ = {huge, bare};
  // A single tick must deliver both records, in the order they were queued.
  fast_->Tick();
  ASSERT_EQ(sink->items_.size(), 2u);
  const struct {
    std::uint16_t type;
    std::uint32_t size;
  } kExpected[] = {{0xF101, 3004}, {0x7777, 4}};
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    ItemRef<DriverNotice> n(sink->items_[i].get());
    std::uint16_t type = 0;
    std::uint32_t size = 0;
    n->GetRecordType(&type);
    n->GetRecordSize(&size);
    EXPECT_EQ(type, kExpected[i].type);
    EXPECT_EQ(size, kExpected[i].size);
  }
}

// The driver traffic of one fast tick, the figure the monitor's idle cost
// rests on: idle (card not connected) and connected to an access point.
TEST_F(AgentFakeDriverTest, RoundTripsPerFastTick) {
  // Added before StartBus so that their reads are part of the measured traffic.
  bus_->AddProvider(NetworkProvider::Create().get());
  bus_->AddProvider(QualityProvider::Create().get());
  bus_->AddProvider(AdapterStatusProvider::Create().get());
  StartBus();
  words_[0x0825] = std::vector<std::uint16_t>(14, 0);
  words_[0x0825][10] = 0xC000;  // ready
  const struct {
    const char* name;
    std::uint16_t port;
    // Compared with all driver requests of the tick, not just record reads.
    int reads;
  } kCases[] = {{"searching", 2, 9}, {"idle", 1, 7}, {"connected", 4, 10}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    words_[0xFD40] = {c.port};
    // The first tick after a new port value may cause extra requests, so the second one is
    // measured.
    fast_->Tick();  // settle the change
    const std::size_t before = driver_.seen.size();
    fast_->Tick();
    EXPECT_EQ(static_cast<int>(driver_.seen.size() - before), c.reads);
    std::printf("[ figures  ] driver round trips per fast tick, %s: %zu\n", c.name,
                driver_.seen.size() - before);
  }
}

}  // namespace
}  // namespace rz::model
