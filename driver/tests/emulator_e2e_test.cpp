// The driver channel against the card emulator over the real device socket.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "driver/adapter_context.h"
#include "driver/driver_check.h"
#include "driver/ltv.h"
#include "driver/requests.h"
#include "tests/support/emulator_process.h"
#include "driver/uil_codes.h"
#include "platform/os/clock.h"
#include "tests/support/temp_device_root.h"

namespace rz::driver {
namespace {

using rz::testing::EmulatorProcess;

// Variants a successful open can report; the open itself refuses others, such as 47.
constexpr std::uint16_t kAcceptedVariants[] = {41, 46, 48, 51, 52};

class DriverEmulatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (EmulatorProcess::binary().empty()) GTEST_SKIP() << "rzcardd is not built";
    const rz::Status started = emulator_.start(root_.path(), {"--quiet"});
    ASSERT_TRUE(started.ok()) << started.message();
  }
  void TearDown() override {
    adapter_close(&first_);
    adapter_close(&second_);
    emulator_.stop();
  }

  // Declared before emulator_, so the root is there before the process starts and outlives it.
  rz::testing::TempDeviceRoot root_;
  EmulatorProcess emulator_;
  AdapterContext* first_ = nullptr;
  AdapterContext* second_ = nullptr;
};

// Needs no emulator binary, so it stands outside the fixture and runs even where the others are
// skipped.
TEST(DriverEmulatorAbsentTest, NoDriverWhenNothingServesTheDevice) {
  rz::testing::TempDeviceRoot root;
  rz::os::ScopedTestClock clock;
  AdapterContext* ctx = reinterpret_cast<AdapterContext*>(0xdeadbeef);
  EXPECT_EQ(adapter_open(u"", u"ZEB", &ctx), UIL_ERR_NO_DRV);
  EXPECT_EQ(ctx, nullptr);
  EXPECT_TRUE(clock->sleeps().empty());
}

TEST_F(DriverEmulatorTest, OpensAndReadsTheSupplierRange) {
  ASSERT_EQ(adapter_open(u"Comm\\RZZEB521\\Parms", u"ZEB", &first_), UIL_SUCCESS);
  EXPECT_NE(first_->data_block.handle, 0u);
  // Room for five data words; with the type word the length is 1 + 5 = 6, and data[2] holds the
  // variant.
  LtvBuffer<5> range(kSupplierRangeRecord);
  ASSERT_EQ(adapter_get(first_, range.ltv()), UIL_SUCCESS);
  EXPECT_EQ(range.head.length, 6);
  EXPECT_EQ(range.head.type, kSupplierRangeRecord);
  EXPECT_NE(std::find(std::begin(kAcceptedVariants), std::end(kAcceptedVariants), range.data[2]),
            std::end(kAcceptedVariants));
  EXPECT_EQ(adapter_disconnect(first_), UIL_SUCCESS);
  EXPECT_EQ(first_->device, rz::device::kInvalidHandle);
}

TEST_F(DriverEmulatorTest, ClaimedDriverKeepsASecondClientOut) {
  // Records the retry waits, ten of 100, that the second open makes below.
  rz::os::ScopedTestClock clock;
  ASSERT_EQ(adapter_open(u"", u"ZEB", &first_), UIL_SUCCESS);
  ASSERT_EQ(adapter_claim(first_), UIL_SUCCESS);

  EXPECT_EQ(adapter_open(u"", u"ZEB", &second_), UIL_ERR_IN_USE);
  EXPECT_EQ(clock->sleeps(), std::vector<std::uint32_t>(10, 100));
  adapter_close(&second_);

  // The release frees the driver although first_ keeps its device open and stays connected.
  ASSERT_EQ(adapter_release(first_), UIL_SUCCESS);
  EXPECT_EQ(adapter_open(u"", u"ZEB", &second_), UIL_SUCCESS);
}

TEST_F(DriverEmulatorTest, WrittenRecordReadsBack) {
  constexpr std::uint16_t kPortType = 0xFC00;
  ASSERT_EQ(adapter_open(u"", u"ZEB", &first_), UIL_SUCCESS);
  LtvBuffer<1> written(kPortType);
  written.data[0] = 3;
  ASSERT_EQ(adapter_put(first_, written.ltv()), UIL_SUCCESS);
  LtvBuffer<4> read(kPortType);
  // Marks the buffer: one word was written, so data[1] must come back untouched and the length
  // falls to 2, type plus one word.
  read.data[0] = read.data[1] = 0xBEEF;
  ASSERT_EQ(adapter_get(first_, read.ltv()), UIL_SUCCESS);
  EXPECT_EQ(read.head.length, 2) << "the record's true length";
  EXPECT_EQ(read.data[0], 3);
  EXPECT_EQ(read.data[1], 0xBEEF);
}

TEST_F(DriverEmulatorTest, ApplyActionAndRefusedCode) {
  ASSERT_EQ(adapter_open(u"", u"ZEB", &first_), UIL_SUCCESS);
  EXPECT_EQ(adapter_action(first_, UIL_ACT_APPLY), UIL_SUCCESS);
  EXPECT_EQ(adapter_action(first_, 5), UIL_FAILURE);
}

TEST_F(DriverEmulatorTest, EmulatorGoneMakesRequestsFailWithNoDriver) {
  ASSERT_EQ(adapter_open(u"", u"ZEB", &first_), UIL_SUCCESS);
  // The context still holds its connection here; TearDown's second stop finds no pid and returns.
  emulator_.stop();
  LtvBuffer<5> range(kSupplierRangeRecord);
  EXPECT_EQ(adapter_get(first_, range.ltv()), UIL_ERR_NO_DRV);
  EXPECT_EQ(adapter_action(first_, UIL_ACT_APPLY), UIL_ERR_NO_DRV);
}

}  // namespace
}  // namespace rz::driver
