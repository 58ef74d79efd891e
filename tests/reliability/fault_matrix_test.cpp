// The fault matrix: a program calls rzapi in a loop while the card
// emulator, a separate process on the real device socket, is made to fail
// in every way it can. For each fault: no crash, every call returns within
// its bound, the fault shows as failed calls (it fired), the next good
// round comes back once the fault ends, and the registry is as it was.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "api/tests/api_fixture.h"
#include "rzapi.h"
#include "platform/device/device.h"
#include "platform/registry/reg_text.h"
#include "tests/reliability/api_loop.h"
#include "tests/reliability/card_under_test.h"
#include "tests/reliability/fault_tally.h"

namespace rz::reliability {
namespace {

using namespace std::chrono_literals;
using Commands = std::vector<std::vector<std::string>>;

// The transport's bound on one reply, kept small so that late replies cost
// little; a call makes a handful of exchanges at most before it gives up.
constexpr std::uint32_t kReplyTimeoutMs = 150;
constexpr auto kCallBound = 1500ms;
constexpr std::uint32_t kCallsUnderFault = 12;

enum class Recovery { kCommands, kRestart, kByItself };

struct FaultCase {
  const char* kind;
  Commands inject;
  bool kill = false;  // SIGKILL to the driver after inject
  Recovery recovery = Recovery::kCommands;
  Commands recover = {};
  bool shows_as_failure = true;  // false: answers may be odd but usable
};

// The records the loop reads: channel, port status, own SSID, quality.
const std::vector<std::string> kLoopRecords = {"0xFC03", "0xFD40", "0xFC04", "0xFD43"};

std::vector<FaultCase> fault_cases() {
  std::vector<FaultCase> cases = {
      {"card ejected, inserted", {{"eject"}}, false, Recovery::kCommands, {{"insert"}, {"advance", "3000"}}},
      {"driver unloaded, loaded", {{"unload"}}, false, Recovery::kCommands, {{"load"}, {"advance", "3000"}}},
      {"driver killed mid-call", {{"delay", "100"}}, true, Recovery::kRestart},
      // Taken while the driver is away, so that a held connection is broken
      // and the loop has to connect again to a driver someone else holds.
      {"driver held by another client", {{"unload"}, {"hold"}, {"load"}}, false, Recovery::kCommands,
       {{"release"}, {"advance", "3000"}}},
      {"replies delayed past the bound", {{"delay", "400"}}, false, Recovery::kCommands, {{"delay", "0"}}},
      {"replies dropped", {{"drop", "6"}}, false, Recovery::kByItself},
  };
  for (const char* kind : {"short", "bad-flag", "returned-too-large", "missing-byte", "extra-bytes",
                           "reports-failure"}) {
    cases.push_back({"malformed replies", {{"malformed", kind, "6"}}, false, Recovery::kByItself});
  }
  for (const char* status : {"8", "70", "255", "256"}) {
    Commands inject;
    for (const auto& t : kLoopRecords) inject.push_back({"force-status", t, status});
    cases.push_back({"every record answering an error status", inject, false, Recovery::kCommands,
                     {{"unforce", "all"}}});
  }
  for (const char* length : {"1", "2", "4097", "65535"}) {
    Commands inject;
    for (const auto& t : kLoopRecords) inject.push_back({"force-length", t, length});
    const bool longer = std::string(length).size() > 1;
    cases.push_back({longer ? "records longer than asked" : "records shorter than asked", inject,
                     false, Recovery::kCommands, {{"unforce", "all"}}, false});
  }
  return cases;
}

class FaultMatrix : public rz::api::testing::ApiTest,
                    public ::testing::WithParamInterface<ApiLoop::Mode> {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    if (rz::testing::EmulatorProcess::binary().empty()) GTEST_SKIP() << "rzcardd is not built";
    rz::device::set_reply_timeout_ms(kReplyTimeoutMs);
    std::string error;
    ASSERT_TRUE(card_.start(root_.path(), "", &error)) << error;
    registry_ = registry_text();
  }
  void TearDown() override {
    loop_.stop();
    ApiTest::TearDown();
    card_.stop();
    rz::device::clear_reply_timeout_ms();
  }

  static std::string registry_text() {
    std::string text;
    rz::reg::export_text(u"", true, &text);
    return text;
  }

  void run_case(const FaultCase& c) {
    SCOPED_TRACE(c.kind + std::string(" ") + c.inject.front().back());
    ASSERT_TRUE(loop_.wait_success_round(5s)) << "no good round before the fault";
    loop_.take();
    for (const auto& cmd : c.inject) ASSERT_TRUE(card_.ctl(cmd));
    if (c.kill) {
      std::this_thread::sleep_for(30ms);  // a call is waiting for its late reply
      ASSERT_TRUE(card_.kill_hard());
    }
    ASSERT_TRUE(loop_.wait_calls(kCallsUnderFault, 10s)) << "the loop hangs";
    const LoopFigures under = loop_.take();
    EXPECT_LE(under.longest, kCallBound);
    if (c.shows_as_failure) {
      EXPECT_TRUE(under.any_failed()) << "the fault did not fire";
    }
    for (const auto& [code, n] : under.codes) {
      EXPECT_TRUE(code == RZ_SUCCESS || (code >= RZ_GENERAL_ERROR && code <= RZ_NOT_CONNECTED))
          << "code " << code;
    }
    std::string error;
    if (c.recovery == Recovery::kRestart) {
      ASSERT_TRUE(card_.restart(&error)) << error;
    }
    for (const auto& cmd : c.recover) ASSERT_TRUE(card_.ctl(cmd));
    const bool recovered = loop_.wait_success_round(5s);
    EXPECT_TRUE(recovered) << "no good round after the fault";
    const LoopFigures after = loop_.take();
    EXPECT_LE(after.longest, kCallBound);
    EXPECT_EQ(registry_text(), registry_);
    const bool survived = recovered && under.longest <= kCallBound && card_.ctl({"status"});
    count_fault(c.kind, survived, under.calls, static_cast<std::uint32_t>(under.longest.count()));
  }

  CardUnderTest card_;
  ApiLoop loop_{GetParam()};
  std::string registry_;
};

TEST_P(FaultMatrix, EveryFaultIsSurvived) {
  loop_.start();
  for (const FaultCase& c : fault_cases()) run_case(c);
  loop_.stop();
  for (const auto& [kind, count] : fault_counts()) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(count.survived, count.injected);
  }
}

INSTANTIATE_TEST_SUITE_P(Reliability, FaultMatrix,
                         ::testing::Values(ApiLoop::Mode::kTemporaryConnections,
                                           ApiLoop::Mode::kHeldConnection),
                         [](const auto& param_info) {
                           return param_info.param == ApiLoop::Mode::kHeldConnection ? "HeldConnection"
                                                                                : "TemporaryConnections";
                         });

}  // namespace
}  // namespace rz::reliability
