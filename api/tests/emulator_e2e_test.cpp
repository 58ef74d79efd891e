// The library against the card emulator rzcardd over the real device
// socket, with its default scenario.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "api/connection.h"
#include "api/tests/api_fixture.h"
#include "driver/adapter_context.h"
#include "tests/support/emulator_process.h"
#include "platform/text/wide_string.h"
#include "rzapi.h"
#include "tests/support/scenario_ids.h"

namespace rz::api::testing {
namespace {

using namespace rz::testing::scenario;
using rz::testing::EmulatorProcess;

// Drives the library's public calls against an emulator process that each test starts for itself
// under the fixture's root, so requests cross the real device socket. SetUp starts the emulator
// after the base fixture is ready, a test then connects, writes or reads and checks the results,
// and TearDown stops the process last. The fixture's clock records the library's pauses, so a test
// can compare them exactly. The sentinel preloads an out value to show that a failed read left it
// alone.
constexpr std::int32_t kSentinelValue = static_cast<std::int32_t>(0xdeadbeef);

class EmulatorE2eTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    if (EmulatorProcess::binary().empty()) GTEST_SKIP() << "rzcardd is not built";
    const rz::Status started = emulator_.start(root_.path(), {});
    ASSERT_TRUE(started.ok()) << started.message();
  }
  void TearDown() override {
    ApiTest::TearDown();
    rz::driver::adapter_close(&other_client_);
    emulator_.stop();
  }

  static std::string general_error() {
    RZCHAR text[256];
    // Room offered on the way in, text length on the way out; the length bounds the view, so no
    // terminator is relied on.
    std::uint32_t size = 256;
    RZGeneralErrorStringGet(text, &size);
    return rz::text::narrow(std::u16string_view(text, size));
  }

  EmulatorProcess emulator_;
  rz::driver::AdapterContext* other_client_ = nullptr;
};

TEST_F(EmulatorE2eTest, ConfigurationRoundTrips) {
  ASSERT_EQ(RZConnect(), RZ_SUCCESS);
  EXPECT_EQ(RZChannelSet(6), RZ_SUCCESS);
  EXPECT_EQ(RZMaxDataLengthSet(2304), RZ_SUCCESS);
  EXPECT_EQ(RZSSIDSet(u"RZNET", 5), RZ_SUCCESS);
  EXPECT_EQ(RZOwnNameSet(u"Handheld 7", 10), RZ_SUCCESS);
  std::int32_t value = 0;
  EXPECT_EQ(RZChannelGet(&value), RZ_SUCCESS);
  EXPECT_EQ(value, 6);
  EXPECT_EQ(RZMaxDataLengthGet(&value), RZ_SUCCESS);
  EXPECT_EQ(value, 2304);
  RZCHAR text[33];
  std::uint32_t size = 32;
  EXPECT_EQ(RZSSIDGet(text, &size), RZ_SUCCESS);
  EXPECT_EQ(std::u16string(text), u"RZNET");
  // Reset because the size is also an output: the previous call may have left 5 for RZNET, too
  // little for the ten characters of the next name.
  size = 32;
  EXPECT_EQ(RZOwnNameGet(text, &size), RZ_SUCCESS);
  EXPECT_EQ(std::u16string(text), u"Handheld 7");
  EXPECT_EQ(size, 10u);
  EXPECT_EQ(RZDisconnect(), RZ_SUCCESS);
}

TEST_F(EmulatorE2eTest, CardInformationOfTheDefaultCard) {
  ASSERT_EQ(RZConnect(), RZ_SUCCESS);
  std::uint8_t mac[6] = {};
  EXPECT_EQ(RZOwnMACAddressGet(mac), RZ_SUCCESS);
  EXPECT_EQ(std::vector<std::uint8_t>(mac, mac + 6),
            std::vector<std::uint8_t>(std::begin(kCardMac), std::end(kCardMac)));
  std::vector<std::uint8_t> cis(481, 0xEE);
  std::uint32_t size = 480;
  EXPECT_EQ(RZCISGet(cis.data(), &size), RZ_SUCCESS);
  EXPECT_EQ(size, 400u);
  EXPECT_EQ(cis[400], 0);
  SupportedDataRateBuffer rates{};
  rates.TS = {SupportedDataRateBufferType, sizeof rates};
  EXPECT_EQ(RZSupportedDataRatesGet(&rates), RZ_SUCCESS);
  ASSERT_GE(rates.Count, 1u);
  EXPECT_EQ(rates.Rate[0].Mbps, 1.0);
  TalliesBuffer tallies{};
  tallies.TS = {TalliesBufferType, sizeof tallies};
  EXPECT_EQ(RZTalliesGet(&tallies), RZ_SUCCESS);
  EXPECT_EQ(RZDisconnect(), RZ_SUCCESS);
}

TEST_F(EmulatorE2eTest, RadioOffAndOnAgain) {
  ASSERT_EQ(RZConnect(), RZ_SUCCESS);
  EXPECT_EQ(RZRadioStatusSet(0), RZ_SUCCESS);
  std::int32_t on = -1;
  EXPECT_EQ(RZRadioStatusGet(&on), RZ_SUCCESS);
  EXPECT_EQ(on, 0);
  EXPECT_EQ(RZRadioStatusSet(1), RZ_SUCCESS);
  EXPECT_EQ(RZRadioStatusGet(&on), RZ_SUCCESS);
  EXPECT_EQ(on, 1);
  EXPECT_EQ(clock_->sleeps(), (std::vector<std::uint32_t>{1000, 1000}));
  EXPECT_EQ(RZDisconnect(), RZ_SUCCESS);
}

TEST_F(EmulatorE2eTest, ReadsWithoutConnectEachOpenAndReleaseTheDriver) {
  std::int32_t port_type = 0;
  EXPECT_EQ(RZPortTypeGet(&port_type), RZ_SUCCESS);
  EXPECT_EQ(RZPortStatusGet(&port_type), RZ_SUCCESS);
  EXPECT_FALSE(library_connected());
  // Nothing held the driver afterwards.
  ASSERT_EQ(RZConnect(), RZ_SUCCESS);
  EXPECT_EQ(RZDisconnect(), RZ_SUCCESS);
}

TEST_F(EmulatorE2eTest, DriverHeldByAnotherClient) {
  ASSERT_EQ(rz::driver::adapter_open(u"", u"ZEB", &other_client_), 0);
  ASSERT_EQ(rz::driver::adapter_claim(other_client_), 0);
  EXPECT_EQ(RZConnect(), RZ_GENERAL_ERROR);
  EXPECT_EQ(general_error(), "low level error code [UIL_ERR_IN_USE] (0x44, 68)");
  // Ten pauses of 100 show that a busy driver is retried a bounded number of times before the
  // error is returned.
  EXPECT_EQ(clock_->sleeps(), std::vector<std::uint32_t>(10, 100));
  EXPECT_FALSE(library_connected());
  std::int32_t channel = kSentinelValue;
  EXPECT_EQ(RZChannelGet(&channel), RZ_DATA_NOT_AVAILABLE);
  EXPECT_EQ(channel, kSentinelValue);
}

}  // namespace
}  // namespace rz::api::testing
