/*
 * Checks adapter_open against a FakeDriver: connect, read the supplier range, then release, so a
 * successful open leaves a connected but unclaimed context. Tests script the replies through
 * responder or the range settings, then compare the received requests, the recorded waits and the
 * context's fields. With UIL_ERR_NO_DRV the out pointer becomes null, while the other driver
 * errors tested leave the caller a context that holds open_result and must still be closed.
 */
#include <gtest/gtest.h>

#include <string>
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

// A non-null value that is no real context, so a test can tell a pointer adapter_open cleared or
// replaced from one it never wrote. It must not be dereferenced or closed.
AdapterContext* const kSentinelContext = reinterpret_cast<AdapterContext*>(0xdeadbeef);

// The first connect carries handle 0, as no connection exists yet. The status is a parameter
// because a retry sends back the status of the previous reply.
constexpr Seen Connect(std::uint16_t preset_status, int device) {
  return {rz::wire::kCmdConnect, 2, 0, 0, preset_status, device};
}
constexpr Seen CheckDriver(int device) {
  return {rz::wire::kCmdGetRecord, 6, 0x0827, kConnectionHandle, 0, device};
}
constexpr Seen Release(int device) {
  return {rz::wire::kCmdDisconnect, 2, 0, kConnectionHandle, UIL_ERR_NSTL, device};
}

class AdapterOpenTest : public ::testing::Test {
 protected:
  // The destructor body runs before the members are destroyed, so the close still finds driver_
  // routed. The sentinel is skipped, as in a test whose open never wrote the pointer.
  ~AdapterOpenTest() override {
    if (ctx_ != kSentinelContext) adapter_close(&ctx_);
  }

  FakeDriver driver_;
  rz::os::ScopedTestClock clock_;
  AdapterContext* ctx_ = kSentinelContext;
};

TEST_F(AdapterOpenTest, OpensConnectsChecksAndReleases) {
  ASSERT_EQ(adapter_open(u"Comm\\RZZEB521\\Parms", u"ZEB", &ctx_), UIL_SUCCESS);
  ASSERT_NE(ctx_, nullptr);
  const std::vector<Seen> expected = {Connect(0, 1), CheckDriver(1), Release(1)};
  EXPECT_EQ(driver_.seen, expected);
  EXPECT_EQ(driver_.malformed, 0);

  EXPECT_EQ(std::u16string(ctx_->device_name), u"UIL0:");
  EXPECT_EQ(std::u16string(ctx_->instance_key), u"Comm\\RZZEB521\\Parms");
  EXPECT_EQ(std::u16string(ctx_->oem_code), u"ZEB");
  EXPECT_EQ(ctx_->connected, 1);
  EXPECT_NE(ctx_->device, rz::device::kInvalidHandle);
  EXPECT_EQ(ctx_->attached, 0u);
  EXPECT_EQ(ctx_->open_result, UIL_SUCCESS);
  EXPECT_EQ(ctx_->data_block.handle, kConnectionHandle);
  EXPECT_EQ(ctx_->control_block.handle, kConnectionHandle);
  // Stored little-endian this is 01 04 02 FF, the four header bytes FakeDriver::respond compares;
  // a difference would also show in malformed.
  EXPECT_EQ(ctx_->control_header, 0xFF020401u);
  EXPECT_EQ(ctx_->bytes_returned, rz::wire::kBlockSize);
  EXPECT_TRUE(clock_->sleeps().empty());
  EXPECT_EQ(driver_.open_devices(), 1);

  adapter_close(&ctx_);
  EXPECT_EQ(ctx_, nullptr);
  EXPECT_EQ(driver_.open_devices(), 0);
  EXPECT_EQ(driver_.seen.size(), expected.size()) << "a released context needs no exchange to close";
}

TEST_F(AdapterOpenTest, DriverNotLoadedFailsAtOnceAndClearsThePointer) {
  // The route then yields no handler, so not even a connect is seen and, unlike a driver in use,
  // the failure is not retried.
  driver_.device_present = false;
  EXPECT_EQ(adapter_open(u"", u"ZEB", &ctx_), UIL_ERR_NO_DRV);
  EXPECT_EQ(ctx_, nullptr);
  EXPECT_TRUE(driver_.seen.empty());
  EXPECT_TRUE(clock_->sleeps().empty());
}

TEST_F(AdapterOpenTest, DriverInUseThroughoutTriesTenTimesAndWaitsOneSecond) {
  driver_.responder = [](RequestBlock& b) {
    b.status = UIL_ERR_IN_USE;
    return true;
  };
  EXPECT_EQ(adapter_open(u"", u"ZEB", &ctx_), UIL_ERR_IN_USE);
  // Ten waits of 100 make 1000 ms: the wait follows the last try too.
  EXPECT_EQ(clock_->sleeps(), std::vector<std::uint32_t>(10, 100));
  EXPECT_EQ(driver_.opens, 10);
  EXPECT_EQ(driver_.open_devices(), 0) << "every try closes its device";

  // Each retry carries the previous reply: the status is not preset.
  std::vector<Seen> expected = {Connect(0, 1)};
  for (int d = 2; d <= 10; ++d) expected.push_back(Connect(UIL_ERR_IN_USE, d));
  EXPECT_EQ(driver_.seen, expected);

  ASSERT_NE(ctx_, nullptr) << "the context stays with the caller";
  EXPECT_EQ(ctx_->open_result, UIL_ERR_IN_USE);
  EXPECT_EQ(ctx_->connected, 0);
  EXPECT_EQ(ctx_->device, rz::device::kInvalidHandle);
  // The claim returns the stored open_result without a request, which the unchanged seen count
  // below confirms.
  EXPECT_EQ(adapter_claim(ctx_), UIL_ERR_IN_USE);
  adapter_close(&ctx_);
  EXPECT_EQ(driver_.seen.size(), expected.size()) << "nothing reaches a closed device";
  EXPECT_EQ(driver_.open_devices(), 0);
}

TEST_F(AdapterOpenTest, DriverFreedAfterThreeTriesConnects) {
  int connects = 0;
  driver_.responder = [&](RequestBlock& b) {
    // The && counts connects only: tries 1 to 3 are refused, while the fourth and the later record
    // read and release get the default reply.
    if (b.command == rz::wire::kCmdConnect && ++connects <= 3) {
      b.status = UIL_ERR_IN_USE;
      return true;
    }
    return driver_.default_reply(b);
  };
  EXPECT_EQ(adapter_open(u"", u"ZEB", &ctx_), UIL_SUCCESS);
  EXPECT_EQ(clock_->sleeps(), std::vector<std::uint32_t>(3, 100));
  const std::vector<Seen> expected = {Connect(0, 1), Connect(UIL_ERR_IN_USE, 2),
                                      Connect(UIL_ERR_IN_USE, 3), Connect(UIL_ERR_IN_USE, 4),
                                      CheckDriver(4), Release(4)};
  EXPECT_EQ(driver_.seen, expected);
  EXPECT_EQ(driver_.open_devices(), 1);
}

TEST_F(AdapterOpenTest, ZeroConnectionHandleMeansNoDriver) {
  // Status 0 alone is not enough: a connection needs a nonzero handle, because the later requests
  // carry it.
  driver_.responder = [](RequestBlock& b) {
    b.status = 0;
    b.handle = 0;
    return true;
  };
  EXPECT_EQ(adapter_open(u"", u"ZEB", &ctx_), UIL_ERR_NO_DRV);
  EXPECT_EQ(ctx_, nullptr);
  EXPECT_EQ(driver_.seen.size(), 1u);
  EXPECT_EQ(driver_.open_devices(), 0);
}

TEST_F(AdapterOpenTest, FailedConnectCallOnAFreshContextEndsAsNoDriver) {
  // Nothing came back, so the status read is the fresh block's 0, and the
  // handle 0 with it.
  driver_.responder = [](RequestBlock&) { return false; };
  EXPECT_EQ(adapter_open(u"", u"ZEB", &ctx_), UIL_ERR_NO_DRV);
  EXPECT_EQ(ctx_, nullptr);
  EXPECT_EQ(driver_.open_devices(), 0);
}

TEST_F(AdapterOpenTest, OtherConnectStatusIsReturnedWithTheContext) {
  driver_.responder = [](RequestBlock& b) {
    b.status = UIL_ERR_SEQ_BUG;
    return true;
  };
  EXPECT_EQ(adapter_open(u"", u"ZEB", &ctx_), UIL_ERR_SEQ_BUG);
  ASSERT_NE(ctx_, nullptr);
  EXPECT_EQ(ctx_->open_result, UIL_ERR_SEQ_BUG);
  EXPECT_EQ(driver_.seen.size(), 1u) << "no retry";
  EXPECT_TRUE(clock_->sleeps().empty());
  EXPECT_EQ(driver_.open_devices(), 0);
  EXPECT_EQ(adapter_claim(ctx_), UIL_ERR_SEQ_BUG);
}

TEST_F(AdapterOpenTest, WithoutOutPointerFails) {
  EXPECT_EQ(adapter_open(u"", u"ZEB", nullptr), UIL_FAILURE);
  EXPECT_EQ(driver_.opens, 0);
}

struct RangeCase {
  std::uint16_t variant;
  std::uint16_t bottom;
  std::uint16_t top;
  std::int32_t result;
};
// The rows fit an inclusive range of 1 to 99: 99..200 and 0..1 touch an end and pass, 100..120 and
// 0..0 miss by one and fail. Variants 47 and 0 fail even where the range overlaps.
constexpr RangeCase kRangeCases[] = {
    {46, 5, 7, UIL_SUCCESS},     {47, 1, 99, UIL_ERR_INCOMP_DRV}, {47, 5, 7, UIL_ERR_INCOMP_DRV},
    {41, 100, 120, UIL_ERR_INCOMP_DRV}, {41, 1, 99, UIL_SUCCESS}, {48, 99, 200, UIL_SUCCESS},
    {51, 0, 1, UIL_SUCCESS},     {52, 0, 0, UIL_ERR_INCOMP_DRV},  {0, 1, 99, UIL_ERR_INCOMP_DRV},
};

TEST_F(AdapterOpenTest, DriverCheckAcceptsOverlappingRangesOfKnownVariants) {
  for (const RangeCase& c : kRangeCases) {
    SCOPED_TRACE(::testing::Message() << "variant " << c.variant << " range " << c.bottom << ".."
                                      << c.top);
    driver_.range_variant = c.variant;
    driver_.range_bottom = c.bottom;
    driver_.range_top = c.top;
    // opens is not reset along with seen, so the expected rows take their device number from
    // driver_.opens.
    driver_.seen.clear();
    ctx_ = kSentinelContext;
    EXPECT_EQ(adapter_open(u"", u"ZEB", &ctx_), c.result);
    ASSERT_NE(ctx_, nullptr);
    EXPECT_EQ(ctx_->open_result, c.result);
    if (c.result == UIL_ERR_INCOMP_DRV) {
      // Refused before the release: the context keeps its device and claim.
      EXPECT_EQ(driver_.seen, (std::vector<Seen>{Connect(0, driver_.opens), CheckDriver(driver_.opens)}));
      // The connect's claim is still counted, so the close below has a release to send before it
      // closes the device.
      EXPECT_EQ(ctx_->attached, 1u);
      EXPECT_EQ(adapter_claim(ctx_), UIL_ERR_INCOMP_DRV);
    }
    adapter_close(&ctx_);
    EXPECT_EQ(driver_.open_devices(), 0);
  }
}

TEST_F(AdapterOpenTest, DriverCheckReadFailurePassesItsCode) {
  struct Case {
    bool call_ok;
    std::uint16_t status;
    std::int32_t result;
    bool context_kept;
  };
  constexpr Case kCases[] = {
      {true, UIL_ERR_LEN, UIL_ERR_LEN, true},
      {true, UIL_ERR_TIME_OUT, UIL_ERR_TIME_OUT, true},
      {false, 0, UIL_ERR_NO_DRV, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "expected " << c.result);
    driver_.responder = [this, c](RequestBlock& b) {
      // Only the record read is changed, so the open gets past its connect. With call_ok false the
      // status is dropped, since the handler copies nothing back.
      if (b.command != rz::wire::kCmdGetRecord) return driver_.default_reply(b);
      b.status = c.status;
      return c.call_ok;
    };
    ctx_ = kSentinelContext;
    EXPECT_EQ(adapter_open(u"", u"ZEB", &ctx_), c.result);
    EXPECT_EQ(ctx_ != nullptr, c.context_kept);
    if (!c.context_kept) {
      EXPECT_EQ(driver_.open_devices(), 0);
    }
    adapter_close(&ctx_);
    EXPECT_EQ(driver_.open_devices(), 0);
  }
}

}  // namespace
}  // namespace rz::driver
