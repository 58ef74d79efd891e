// Device names routed to in-process handlers.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/device/device.h"
#include "tests/support/temp_device_root.h"

namespace rz::device {
namespace {

// Preset in the returned count, so a call that leaves it unwritten shows up.
constexpr std::uint32_t kSentinel = 0xdeadbeef;

struct Call {
  std::uint32_t code;
  // Copies, because the spans passed to a handler are valid just for the call and the output is
  // overwritten in place.
  std::vector<std::uint8_t> in, out_before;
  bool operator==(const Call&) const = default;
};

// Handlers refer to this log from the process-wide handle table, so a test closes its handles
// before the fixture goes away.
struct Log {
  std::vector<Call> calls;
  int created = 0;
  int destroyed = 0;
};

// Records each call, writes 0x5a over the first output byte and returns
// what it was told to return.
class RecordingHandler : public Handler {
 public:
  RecordingHandler(Log& log, std::uint32_t reports) : log_(log), reports_(reports) {
    ++log_.created;
  }
  ~RecordingHandler() override { ++log_.destroyed; }
  bool control(std::uint32_t code, std::span<const std::uint8_t> in, std::span<std::uint8_t> out,
               std::uint32_t* returned) override {
    // Recorded before the write below, so out_before holds what the caller passed in.
    log_.calls.push_back({code, {in.begin(), in.end()}, {out.begin(), out.end()}});
    if (!out.empty()) out[0] = 0x5a;
    *returned = reports_;
    return true;
  }

 private:
  Log& log_;
  std::uint32_t reports_;
};

class DeviceRoute : public ::testing::Test {
 protected:
  // Routes outlive a test, and the factory captures the fixture, so it must not stay registered.
  void TearDown() override { unroute(u"TST1:"); }
  void route_recorder(std::uint32_t reports) {
    route(u"TST1:", [this, reports] { return std::make_unique<RecordingHandler>(log_, reports); });
  }
  static Handle open_device(const char16_t* name) {
    return open(name, kGenericRead, kShareRead | kShareWrite, kOpenExisting);
  }

  rz::testing::TempDeviceRoot root_;
  Log log_;
};

TEST_F(DeviceRoute, EachOpenGetsItsOwnHandlerUntilClosed) {
  route_recorder(2);
  const Handle a = open_device(u"TST1:");
  const Handle b = open_device(u"tst1:");  // routes compare as device names do
  ASSERT_NE(a, kInvalidHandle);
  ASSERT_NE(b, kInvalidHandle);
  EXPECT_EQ(log_.created, 2);

  const std::array<std::uint8_t, 3> in{1, 2, 3};
  std::array<std::uint8_t, 4> out{9, 8, 7, 6};
  std::uint32_t returned = kSentinel;
  EXPECT_TRUE(io_control(a, 0x170002, in.data(), 3, out.data(), 4, &returned));
  EXPECT_EQ(returned, 2u);
  // The handler writes straight into the caller's buffer: its one changed byte shows, and the
  // reported count of 2 does not alter the others.
  EXPECT_EQ(out, (std::array<std::uint8_t, 4>{0x5a, 8, 7, 6}));
  EXPECT_EQ(log_.calls, (std::vector<Call>{{0x170002, {1, 2, 3}, {9, 8, 7, 6}}}));

  EXPECT_TRUE(close(a));
  // No call is in progress, so close() drops the last reference and the handler is destroyed
  // before it returns.
  EXPECT_EQ(log_.destroyed, 1);
  EXPECT_FALSE(io_control(a, 1, nullptr, 0, nullptr, 0, nullptr));
  EXPECT_TRUE(close(b));
  EXPECT_EQ(log_.destroyed, 2);
}

TEST_F(DeviceRoute, HandlerReturningMoreThanTheBufferFailsTheCall) {
  // Reports 5 bytes for a 4-byte buffer. The handler itself returns true; io_control() turns that
  // into a failure and sets the count to 0.
  route_recorder(5);
  const Handle h = open_device(u"TST1:");
  std::array<std::uint8_t, 4> out{};
  std::uint32_t returned = kSentinel;
  EXPECT_FALSE(io_control(h, 1, nullptr, 0, out.data(), 4, &returned));
  EXPECT_EQ(returned, 0u);
  close(h);
}

TEST_F(DeviceRoute, NullBufferWithASizeIsRefusedBeforeTheHandler) {
  route_recorder(0);
  const Handle h = open_device(u"TST1:");
  std::uint32_t returned = kSentinel;
  std::uint8_t byte = 0;
  // A null pointer is accepted just with size 0, as the last call here shows. Otherwise the
  // handler is not reached, but the count is still set to 0.
  EXPECT_FALSE(io_control(h, 1, nullptr, 4, &byte, 1, &returned));
  EXPECT_FALSE(io_control(h, 1, &byte, 1, nullptr, 4, &returned));
  EXPECT_EQ(returned, 0u);
  EXPECT_TRUE(log_.calls.empty());
  EXPECT_TRUE(io_control(h, 1, nullptr, 0, nullptr, 0, nullptr));
  close(h);
}

TEST_F(DeviceRoute, FactoryReturningNothingFailsTheOpen) {
  // The name is routed, so a null handler ends the open; the socket is not tried as a fallback.
  route(u"TST1:", [] { return std::unique_ptr<Handler>(); });
  EXPECT_EQ(open_device(u"TST1:"), kInvalidHandle);
}

TEST_F(DeviceRoute, UnroutedNameGoesBackToTheSocket) {
  route_recorder(0);
  // Removed by its lower-case spelling, since routes match without regard to case. The open then
  // looks for a socket, and the factory is not run.
  unroute(u"tst1:");
  EXPECT_EQ(open_device(u"TST1:"), kInvalidHandle);  // no socket in this device root
  EXPECT_EQ(log_.created, 0);
}

}  // namespace
}  // namespace rz::device
