// Connections, handles and holding the driver, over the real device socket.
#include <gtest/gtest.h>

#include "emulator/record_types.h"
#include "emulator/tests/emulator_harness.h"
#include "emulator/uil_status.h"
#include "tests/support/temp_device_root.h"

namespace rz::emu {
namespace {

using testing::DeviceClient;
using testing::EmulatorHarness;

// Sends request blocks from one or more DeviceClients to an emulator started by the fixture and
// checks the status and handle in each answer. Two things are kept apart throughout: a device's
// handle, which lasts until the device closes, and holding the driver, which one device at a time
// gains by connect and gives up by disconnect.
class ProtocolTest : public ::testing::Test {
 protected:
  // Declared first so that the device root exists before the emulator starts and is removed after
  // it stops.
  rz::testing::TempDeviceRoot root_;
  EmulatorHarness emu_;
};

TEST_F(ProtocolTest, ConnectGivesANonzeroHandleThatStaysTheDevicesOwn) {
  DeviceClient a;
  ASSERT_TRUE(a.is_open());
  EXPECT_EQ(a.connect(), status::kSuccess);
  const std::uint32_t first = a.handle();
  EXPECT_NE(first, 0u);
  EXPECT_NE(first, testing::kSentinel);
  EXPECT_EQ(a.disconnect(), status::kSuccess);
  EXPECT_EQ(a.connect(), status::kSuccess);
  EXPECT_EQ(a.handle(), first) << "a device keeps its handle until it is closed";

  DeviceClient b;
  // The first device lets go of the driver but stays open, so b can connect while both handles
  // exist and can be compared.
  EXPECT_EQ(a.disconnect(), status::kSuccess);
  EXPECT_EQ(b.connect(), status::kSuccess);
  EXPECT_NE(b.handle(), first);
}

TEST_F(ProtocolTest, ASecondConnectWhileHeldAnswersInUseButRequestsStillWork) {
  DeviceClient holder, other;
  ASSERT_EQ(holder.connect(), status::kSuccess);
  // This gives up the driver but not the handle, which the record request below still uses.
  ASSERT_EQ(holder.disconnect(), status::kSuccess);  // as the channel's open does
  ASSERT_EQ(other.connect(), status::kSuccess);      // the other one now holds it
  const std::uint32_t other_handle = other.handle();

  // Built by hand so that the handle in the refused answer can be compared with the one the client
  // kept.
  wire::RequestBlock b = holder.block(wire::kCmdConnect, 2, 0);
  ASSERT_TRUE(holder.exchange(b));
  EXPECT_EQ(b.status, status::kInUse);
  EXPECT_EQ(b.handle, holder.handle()) << "a refused connect leaves the handle alone";

  // Not holding does not stop record requests on a handle the device has.
  const auto r = holder.get(rec::kPortStatus, 2);
  EXPECT_EQ(r.status, status::kSuccess);
  EXPECT_EQ(other.get(rec::kPortStatus, 2).status, status::kSuccess);

  EXPECT_EQ(other.disconnect(), status::kSuccess);
  EXPECT_EQ(holder.connect(), status::kSuccess) << "a disconnect releases the driver";
  EXPECT_EQ(other.handle(), other_handle);
}

TEST_F(ProtocolTest, ClosingTheDeviceReleasesTheDriver) {
  auto holder = testing::connected_client();
  // Opened while the other device still holds the driver, so the later success can come only from
  // the close.
  DeviceClient other;
  EXPECT_EQ(other.connect(), status::kInUse);
  holder->close();
  // The close reaches the emulator's loop before the next request does: the
  // control round trip after it orders them.
  emu_.ok({"time"});
  EXPECT_EQ(other.connect(), status::kSuccess);
}

TEST_F(ProtocolTest, AHandleTheDeviceWasNeverGivenIsRefused) {
  DeviceClient a, b;
  ASSERT_EQ(a.connect(), status::kSuccess);
  ASSERT_EQ(a.disconnect(), status::kSuccess);
  // Now b holds the driver and has a valid handle. Sent by a, that handle can be refused only by
  // checking which device it was given to.
  ASSERT_EQ(b.connect(), status::kSuccess);
  struct Case {
    const char* what;
    std::uint32_t handle;
  };
  const Case cases[] = {{"zero", 0}, {"another device's", b.handle()}, {"made up", 0x12345678}};
  struct Command {
    std::uint16_t command, length, type;
  };
  // Action 4 and a port status read of length 2 succeed in other tests with the device's own
  // handle, so the refusal here comes from the handle.
  constexpr Command kCommands[] = {{wire::kCmdDisconnect, 0, 0},
                                   {wire::kCmdAction, wire::kActionLength, 4},
                                   {wire::kCmdSendDiag, 10, 0},
                                   {wire::kCmdGetRecord, 2, rec::kPortStatus},
                                   {wire::kCmdPutRecord, 2, rec::kOwnChannel}};
  for (const Case& c : cases) {
    for (const Command& cmd : kCommands) {
      SCOPED_TRACE(std::string(c.what) + " handle, command " + std::to_string(cmd.command));
      wire::RequestBlock blk = a.block(cmd.command, cmd.length, cmd.type);
      // Replaces the handle in the prepared block just before sending; the client's own one stays
      // intact for the read at the end.
      blk.handle = c.handle;
      ASSERT_TRUE(a.exchange(blk));
      EXPECT_EQ(blk.status, status::kWrongBlock);
    }
  }
  // Nothing of that reached the card: the channel is still the factory one.
  EXPECT_EQ(a.get(rec::kOwnChannel, 2).data, Words{10});
}

TEST_F(ProtocolTest, UnknownCommandsFail) {
  auto c = testing::connected_client();
  for (std::uint16_t command : std::initializer_list<std::uint16_t>{6, 7, 100, 0xFFFF}) {
    SCOPED_TRACE(command);
    wire::RequestBlock b = c->block(command, 2, 0);
    // An unknown command still gets an answer, and the connection survives it, since the next
    // round uses the same client.
    ASSERT_TRUE(c->exchange(b));
    EXPECT_EQ(b.status, status::kFailure);
  }
}

TEST_F(ProtocolTest, ActionCodesOutsideTheDriversSetFail) {
  auto c = testing::connected_client();
  for (std::uint16_t code : std::initializer_list<std::uint16_t>{4, 6, 11, 12, 128, 129}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(c->action(code), status::kSuccess);
  }
  // 5, 7, 127 and 130 lie right beside accepted codes, so a range check that is too wide would
  // show here.
  for (std::uint16_t code : std::initializer_list<std::uint16_t>{0, 5, 7, 127, 130, 0xFFFF}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(c->action(code), status::kFailure);
  }
}

TEST_F(ProtocolTest, ManyDevicesAtOnce) {
  std::vector<std::unique_ptr<DeviceClient>> clients;
  // The vector keeps all twenty devices open until the end of the test, which the count in the
  // status text depends on.
  for (int i = 0; i < 20; ++i) clients.push_back(std::make_unique<DeviceClient>());
  int connected = 0;
  for (auto& c : clients) {
    const std::uint16_t s = c->connect();
    connected += s == status::kSuccess;
    // The driver has one holder at a time, so each device must release it before the next one
    // connects.
    if (s == status::kSuccess) c->disconnect();
  }
  EXPECT_EQ(connected, 20);
  // None of them holds the driver now; the handles alone are enough for reading.
  for (auto& c : clients) EXPECT_EQ(c->get(rec::kPortStatus, 2).status, status::kSuccess);
  EXPECT_NE(emu_.ok({"status"}).find("devices: 20 open"), std::string::npos);
}

}  // namespace
}  // namespace rz::emu
