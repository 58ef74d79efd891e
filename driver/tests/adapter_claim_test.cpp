/*
 * Checks how an opened context claims, releases and finally disconnects the driver, by comparing
 * the requests a FakeDriver received with the expected ones. The fixture opens the context first,
 * which leaves it connected but unclaimed, so a test starts with attached at 0 and an empty
 * exchange list. Claims raise attached, one release or disconnect brings it back to 0, and a close
 * sends a release first if a claim is still held. The last two tests need no opened context: they
 * work on a hand-filled one and on null pointers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "driver/adapter_context.h"
#include "driver/tests/fake_driver.h"
#include "driver/uil_codes.h"
#include "platform/os/clock.h"

namespace rz::driver {
namespace {

using testing::FakeDriver;
using testing::kConnectionHandle;
using testing::Seen;
using rz::wire::RequestBlock;

// A context opened against the fake driver, with the open's exchanges
// forgotten so each test sees only its own.
class AdapterConnectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(adapter_open(u"", u"ZEB", &ctx_), UIL_SUCCESS);
    driver_.seen.clear();
  }
  // Runs before driver_ is destroyed, whose destructor expects no open device. Tests that closed
  // the context themselves arrive here with ctx_ null, which adapter_close accepts.
  void TearDown() override { adapter_close(&ctx_); }

  FakeDriver driver_;
  rz::os::ScopedTestClock clock_;
  AdapterContext* ctx_ = nullptr;
};

TEST_F(AdapterConnectionTest, ClaimConnectsOnTheControlBlockWithStatusPreset) {
  EXPECT_EQ(adapter_claim(ctx_), UIL_SUCCESS);
  // A Seen row reads command, length, type, handle, preset status, device. The preset UIL_ERR_NSTL
  // is what the caller gets if no reply overwrites it.
  const std::vector<Seen> expected = {
      {rz::wire::kCmdConnect, 2, 0, kConnectionHandle, UIL_ERR_NSTL, 1}};
  EXPECT_EQ(driver_.seen, expected);
  EXPECT_EQ(ctx_->attached, 1u);
}

TEST_F(AdapterConnectionTest, ClaimReturnsTheDriversStatus) {
  struct Case {
    bool call_ok;
    std::uint16_t status;
    std::int32_t result;
  };
  // A call that never reached the driver leaves the preset.
  constexpr Case kCases[] = {{true, UIL_ERR_IN_USE, UIL_ERR_IN_USE},
                             {true, UIL_ERR_BUSY, UIL_ERR_BUSY},
                             {false, 0, UIL_ERR_NSTL}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "expected " << c.result);
    // c is captured by value because the responder outlives the loop: attached ends at 3, so
    // TearDown's close sends a release through the last responder after the test body has
    // returned.
    driver_.responder = [c](RequestBlock& b) {
      if (!c.call_ok) return false;
      b.status = c.status;
      return true;
    };
    const std::uint32_t attached = ctx_->attached;
    EXPECT_EQ(adapter_claim(ctx_), c.result);
    EXPECT_EQ(ctx_->attached, attached + 1) << "counted whether or not it worked";
  }
}

TEST_F(AdapterConnectionTest, ReleaseWithoutClaimIsRefusedUnsent) {
  EXPECT_EQ(adapter_release(ctx_), UIL_FAILURE);
  EXPECT_TRUE(driver_.seen.empty());
}

TEST_F(AdapterConnectionTest, ReleaseDisconnectsAndKeepsTheConnectionHandle) {
  ASSERT_EQ(adapter_claim(ctx_), UIL_SUCCESS);
  ASSERT_EQ(adapter_claim(ctx_), UIL_SUCCESS);
  // Set after the claims, so those still get the default reply. The zero handle shows that a
  // disconnect reply must not overwrite the handle kept in control_block.
  driver_.responder = [](RequestBlock& b) {
    b.status = UIL_ERR_SEQ_BUG;
    b.handle = 0;
    return true;
  };
  EXPECT_EQ(adapter_release(ctx_), UIL_ERR_SEQ_BUG);
  ASSERT_EQ(driver_.seen.size(), 3u);
  EXPECT_EQ(driver_.seen[2], (Seen{rz::wire::kCmdDisconnect, 2, 0, kConnectionHandle,
                                   UIL_ERR_NSTL, 1}));
  EXPECT_EQ(ctx_->attached, 0u) << "one release undoes every claim";
  EXPECT_EQ(ctx_->control_block.handle, kConnectionHandle);
  EXPECT_EQ(adapter_release(ctx_), UIL_FAILURE);
}

TEST_F(AdapterConnectionTest, DisconnectSendsTheFinalDisconnectAndClosesTheDevice) {
  ASSERT_EQ(adapter_claim(ctx_), UIL_SUCCESS);
  driver_.responder = [](RequestBlock& b) {
    b.status = UIL_ERR_TIME_OUT;
    return true;
  };
  EXPECT_EQ(adapter_disconnect(ctx_), UIL_SUCCESS) << "whatever the driver answered";
  // Length 0 marks the final disconnect, where a plain release has length 2.
  const std::vector<Seen> expected = {
      {rz::wire::kCmdConnect, 2, 0, kConnectionHandle, UIL_ERR_NSTL, 1},
      {rz::wire::kCmdDisconnect, 0, 0, kConnectionHandle, UIL_ERR_NSTL, 1}};
  EXPECT_EQ(driver_.seen, expected);
  EXPECT_EQ(driver_.open_devices(), 0);
  EXPECT_EQ(ctx_->connected, 0);
  EXPECT_EQ(ctx_->attached, 0u);
  EXPECT_EQ(ctx_->device, rz::device::kInvalidHandle);
  EXPECT_EQ(ctx_->data_block.handle, 0u);

  // Disconnected: a second disconnect and the close send nothing.
  EXPECT_EQ(adapter_disconnect(ctx_), UIL_SUCCESS);
  adapter_close(&ctx_);
  EXPECT_EQ(driver_.seen.size(), expected.size());
}

TEST_F(AdapterConnectionTest, CloseReleasesAClaimThenClosesTheDevice) {
  ASSERT_EQ(adapter_claim(ctx_), UIL_SUCCESS);
  adapter_close(&ctx_);
  EXPECT_EQ(ctx_, nullptr);
  ASSERT_EQ(driver_.seen.size(), 2u);
  EXPECT_EQ(driver_.seen[1].command, rz::wire::kCmdDisconnect);
  EXPECT_EQ(driver_.seen[1].length, 2) << "a release, not the final disconnect";
  EXPECT_EQ(driver_.open_devices(), 0);
}

TEST(AdapterContextTest, DisconnectOfAContextThatIsNotConnectedOnlyClearsState) {
  FakeDriver driver;
  auto ctx = std::make_unique<AdapterContext>();
  // The fill makes the all-zero check below meaningful, and connected = 0 is what keeps the
  // disconnect from sending anything despite the device and attached values.
  std::memset(&ctx->data_block, 0xAB, sizeof ctx->data_block);
  ctx->connected = 0;
  ctx->device = 0x1234;
  ctx->attached = 3;
  EXPECT_EQ(adapter_disconnect(ctx.get()), UIL_SUCCESS);
  EXPECT_TRUE(driver.seen.empty());
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&ctx->data_block);
  EXPECT_TRUE(std::all_of(bytes, bytes + sizeof ctx->data_block, [](std::uint8_t b) { return b == 0; }));
  EXPECT_EQ(ctx->device, rz::device::kInvalidHandle);
  EXPECT_EQ(ctx->attached, 0u);
}

TEST(AdapterContextTest, OperationsWithoutAContext) {
  EXPECT_EQ(adapter_claim(nullptr), UIL_FAILURE);
  EXPECT_EQ(adapter_release(nullptr), UIL_FAILURE);
  EXPECT_EQ(adapter_disconnect(nullptr), UIL_FAILURE);
  adapter_close(nullptr);
  AdapterContext* empty = nullptr;
  adapter_close(&empty);
  EXPECT_EQ(empty, nullptr);
}

}  // namespace
}  // namespace rz::driver
