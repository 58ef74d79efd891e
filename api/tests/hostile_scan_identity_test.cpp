// The identity, range, compatibility, quality, key and scan exports called
// with hostile arguments against a driver that answers every read with the
// longest record it can claim, all bits set, and a mailbox whose
// notifications are as long as a record can be. Buffers are heap blocks of
// exactly their interface size, so the sanitizer build catches any access
// past them.

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "api/tests/api_fixture.h"
#include "api/tests/fake_card.h"
#include "rzapi.h"

namespace rz::api::testing {
namespace {

constexpr std::uint16_t kMailbox = 0x0820;

template <typename Buffer>
std::unique_ptr<Buffer> buffer_of(std::uint32_t type) {
  auto b = std::make_unique<Buffer>();
  std::memset(b.get(), 0xA5, sizeof(Buffer));
  b->TS = {type, sizeof(Buffer)};
  return b;
}

template <typename Buffer>
void call_typed(RZRESULT (*fn)(Buffer*), std::uint32_t type) {
  EXPECT_EQ(fn(nullptr), RZ_INVALID_PARAMETER);
  auto header = std::make_unique<RZTypeSize>();  // only the header: nothing past it is read
  *header = {type + 1, sizeof(Buffer)};
  EXPECT_EQ(fn(reinterpret_cast<Buffer*>(header.get())), RZ_INVALID_PARAMETER);
  *header = {type, 0xFFFFFFFF};
  EXPECT_EQ(fn(reinterpret_cast<Buffer*>(header.get())), RZ_INVALID_PARAMETER);
  fn(buffer_of<Buffer>(type).get());
}

class HostileScanIdentityTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    enable_trace();
    card_.driver.responder = [this](rz::wire::RequestBlock& b) { return greedy(b); };
  }

  bool greedy(rz::wire::RequestBlock& block) {
    if (block.command != rz::wire::kCmdGetRecord || block.type == 0x0827) {
      return card_.driver.default_reply(block);
    }
    if (block.type == kMailbox) block.type = mailbox_type_;
    block.status = 0;
    block.length = 0xFFFF;
    std::memset(block.data, 0xFF, sizeof block.data);
    return true;
  }

  FakeCard card_;
  std::uint16_t mailbox_type_ = 0xF101;
};

TEST_F(HostileScanIdentityTest, GreedyDriver) {
  ASSERT_EQ(RZConnect(), RZ_SUCCESS);

  for (auto get : {&RZPRIIdentityGet, &RZNICIdentityGet, &RZSTAIdentityGet, &RZDRVIdentityGet,
                   &RZDAIIdentityGet}) {
    call_typed(get, IdentityBufferType);
  }
  for (auto get : {&RZPRISupRangeGet, &RZCFIActRangesPRIGet, &RZMFISupRangeGet, &RZCFISupRangeGet,
                   &RZSTASupRangeGet, &RZMFIActRangesGet, &RZCFIActRangesSTAGet, &RZDRVSupRangeGet,
                   &RZHSISupRangeGet, &RZDAISupRangeGet}) {
    call_typed(get, CompatibilityRangeBufferType);
  }
  call_typed(&RZCommunicationsQualityGet, CommunicationsQualityBufferType);
  call_typed(&RZScaleThresholdGet, ScaleThresholdBufferType);
  call_typed(&RZCardProfileGet, CardProfileBufferType);
  call_typed(&RZAuthenticationAlgorithmGet, AuthenticationAlgorithmBufferType);

  // A range of 20 entries, and one whose Num claims far more.
  auto range = buffer_of<CompatibilityRangeBuffer>(CompatibilityRangeBufferType);
  range->Role = COMP_ROLE_ACT;
  range->Id = 7;
  range->Num = MAX_NUM_VARIANTS;
  for (auto& v : range->Vbt) v = {1, 1, 1};
  EXPECT_EQ(RZDAICompatibilityGet(range.get(), 1), RZ_INCOMPATIBLE);  // the driver is 65535.65535
  range->Num = 0xFFFFFFFF;
  EXPECT_EQ(RZDAICompatibilityGet(range.get(), -1), RZ_INCOMPATIBLE);
  EXPECT_EQ(RZDAICompatibilityGet(nullptr, 1), RZ_INVALID_PARAMETER);

  auto keys = buffer_of<KeyInfoBuffer>(KeyInfoBufferType);
  EXPECT_EQ(RZDefaultKeysSet(keys.get()), RZ_INVALID_PARAMETER);  // lengths 0xA5A5A5A5
  for (auto& k : keys->Key) k.Len = 13;
  EXPECT_EQ(RZDefaultKeysSet(keys.get()), RZ_SUCCESS);
  EXPECT_EQ(RZDefaultKeysSet(nullptr), RZ_INVALID_PARAMETER);

  // Scan results claiming far more than 32 entries, each with an SSID
  // length of 65535.
  auto num = std::make_unique<std::uint32_t>(0);
  EXPECT_EQ(RZScanNetworkGet(num.get()), RZ_DATA_NOT_AVAILABLE);
  EXPECT_EQ(*num, 32u);
  for (std::uint32_t i : {0u, 1u, 32u, 33u, 0xFFFFFFFFu}) {
    auto b = buffer_of<ScanResultBuffer>(ScanResultBufferType);
    const RZRESULT r = RZScanNetworkResultGet(b.get(), i);
    EXPECT_EQ(r, i >= 1 && i <= 32 ? RZ_SUCCESS : RZ_INVALID_PARAMETER) << i;
    if (r == RZ_SUCCESS) {
      EXPECT_EQ(std::strlen(b->SSID), 32u);
    }
  }
  EXPECT_EQ(RZScanNetworkResultGet(nullptr, 1), RZ_INVALID_PARAMETER);

  // Every BSSID is FF..FF, the current one too: each entry asks for the
  // name, and the answer's name area is all 0xFF with no terminator.
  EXPECT_EQ(RZScanAPGet(num.get()), RZ_DATA_NOT_AVAILABLE);
  mailbox_type_ = 0x0822;
  for (std::uint32_t i : {1u, 32u, 33u}) {
    auto b = buffer_of<ScanResultBuffer>(ScanResultBufferType);
    const RZRESULT r = RZScanAPResultGet(b.get(), i);
    EXPECT_EQ(r, i <= 32 ? RZ_SUCCESS : RZ_INVALID_PARAMETER) << i;
    if (r == RZ_SUCCESS) {
      EXPECT_EQ(std::string(b->APName), std::string(32, '\xFF'));
    }
  }
  EXPECT_EQ(RZScanAPResultGet(nullptr, 1), RZ_INVALID_PARAMETER);
  EXPECT_EQ(RZScanNetworkGet(nullptr), RZ_INVALID_PARAMETER);
  EXPECT_EQ(RZScanAPGet(nullptr), RZ_INVALID_PARAMETER);

  // Every read of the mailbox another notification: 17 dropped, then no data.
  clock_->clear_sleeps();
  EXPECT_EQ(RZScanNetworkGet(num.get()), RZ_DATA_NOT_AVAILABLE);
  EXPECT_EQ(clock_->sleeps(), std::vector<std::uint32_t>(17, 500));
  EXPECT_EQ(RZDisconnect(), RZ_SUCCESS);
}

}  // namespace
}  // namespace rz::api::testing
