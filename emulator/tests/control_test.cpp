// The control interface: life of card and driver, holding, incompatibility,
// forced records and transport faults.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "emulator/association.h"
#include "emulator/control_commands.h"
#include "emulator/control_protocol.h"
#include "emulator/record_types.h"
#include "emulator/tests/emulator_harness.h"
#include "emulator/uil_status.h"
#include "tests/support/temp_device_root.h"

namespace rz::emu {
namespace {

using testing::DeviceClient;

// The members are built in this order, so the device root exists before the harness opens its
// sockets, and it outlives the harness on the way down.
class ControlTest : public ::testing::Test {
 protected:
  // Looks for the socket's path in the file system; it does not show that a server answers there.
  bool device_exists() { return std::filesystem::exists(device_socket_path()); }

  rz::testing::TempDeviceRoot root_;
  testing::EmulatorHarness emu_;
};

TEST_F(ControlTest, UnloadAndLoadTakeTheDeviceAwayAndBringItBack) {
  // Opened before the unload, so that a device of the old driver is at hand for the check below.
  auto before = testing::connected_client();
  ASSERT_TRUE(device_exists());
  emu_.ok({"unload"});
  EXPECT_FALSE(device_exists());
  EXPECT_FALSE(DeviceClient().is_open());
  // 0xFFFF is what DeviceClient returns when the device call itself fails; it does not come from a
  // reply block.
  EXPECT_EQ(before->get(rec::kPortStatus, 2).status, 0xFFFF)
      << "an open device of the old driver fails";
  // With the driver already gone there is nothing to unload, and the command is refused.
  EXPECT_FALSE(emu_.ctl({"unload"}).ok);

  emu_.ok({"load"});
  EXPECT_TRUE(device_exists());
  auto after = testing::connected_client();
  // A length of 2 is the type word plus one data word. Virtual time has not moved since the load,
  // so the new port cannot have got past its search.
  EXPECT_EQ(after->get(rec::kPortStatus, 2).data, Words{kPortSearching}) << "the port starts again";
}

TEST_F(ControlTest, EjectUnloadsTheDriverAndALoadWithoutCardAnswersNoCard) {
  emu_.ok({"eject"});
  EXPECT_FALSE(device_exists());
  EXPECT_NE(emu_.ok({"status"}).find("card: ejected"), std::string::npos);
  EXPECT_FALSE(emu_.ctl({"eject"}).ok);

  // The load itself succeeds without a card. The device can be opened, and the missing card shows
  // first in the status of the connect.
  emu_.ok({"load"});
  DeviceClient c;
  ASSERT_TRUE(c.is_open());
  EXPECT_EQ(c.connect(), status::kNoNic);

  emu_.ok({"insert"});
  // The same open device is used again: putting the card in needs neither a reload nor a new open.
  EXPECT_EQ(c.connect(), status::kSuccess) << "the loaded driver starts up with the card";
  EXPECT_EQ(c.get(rec::kRadioStatus, 15).data.at(10), 0xC000);
}

TEST_F(ControlTest, HoldKeepsConnectsOutUntilReleased) {
  emu_.ok({"hold"});
  DeviceClient c;
  // A refused connect leaves the client's handle at 0, and the same client can try again after the
  // release.
  EXPECT_EQ(c.connect(), status::kInUse);
  EXPECT_NE(emu_.ok({"status"}).find("held by the control interface"), std::string::npos);
  emu_.ok({"release"});
  EXPECT_EQ(c.connect(), status::kSuccess);
  // The refusal works both ways: a connected device keeps the control interface out, so this hold
  // fails and the release after it finds nothing held.
  const ControlReply r = emu_.ctl({"hold"});
  EXPECT_FALSE(r.ok) << "a device holds it now";
  EXPECT_FALSE(emu_.ctl({"release"}).ok);
}

TEST_F(ControlTest, IncompatibleChangesWhatTheChecksRead) {
  auto c = testing::connected_client();
  emu_.ok({"incompatible", "driver-range", "driver-identity", "station-firmware"});
  EXPECT_EQ(c->get(rec::kDriverSupRange, 6).data.at(2), 47);
  EXPECT_EQ(c->get(rec::kDriverIdentity, 5).data.at(3), 61);
  // The firmware mark is a bit added to the normal word: 0xC000 | 0x2000 = 0xE000.
  EXPECT_EQ(c->get(rec::kRadioStatus, 15).data.at(10), 0xC000 | 0x2000);
  // A second command adds to the first. The 0x2000 from station-firmware stays and 0x1000 joins
  // it, which gives 0xF000.
  emu_.ok({"incompatible", "primary-firmware"});
  EXPECT_EQ(c->get(rec::kRadioStatus, 15).data.at(10), 0xC000 | 0x3000);

  emu_.ok({"unload"});
  emu_.ok({"load"});
  // The unload broke the old device, so a new client has to take its place before the next read.
  c = testing::connected_client();
  EXPECT_EQ(c->get(rec::kDriverSupRange, 6).data.at(2), 47) << "survives a reload";

  // Without arguments it takes back the marks of both earlier commands, and the three records read
  // their normal values again.
  emu_.ok({"compatible"});
  EXPECT_EQ(c->get(rec::kDriverSupRange, 6).data.at(2), 48);
  EXPECT_EQ(c->get(rec::kDriverIdentity, 5).data.at(3), 62);
  EXPECT_EQ(c->get(rec::kRadioStatus, 15).data.at(10), 0xC000);
  EXPECT_FALSE(emu_.ctl({"incompatible", "everything"}).ok);
}

TEST_F(ControlTest, ForcedRecordsAnswerAsTold) {
  auto c = testing::connected_client();
  // A record can be given by name or by number. Both commands here act on the record read as
  // kPortStatus, and the two forced values hold together.
  emu_.ok({"force-status", "PortStatus", "4"});
  emu_.ok({"force-length", "0xFD40", "5"});
  // Six words are offered and five told, so the client takes min(6, 5) - 1 = 4 data words: the
  // real port state, then zeros.
  const auto r = c->get(rec::kPortStatus, 6);
  EXPECT_EQ(r.status, 4);
  EXPECT_EQ(r.length, 5);
  EXPECT_EQ(r.data, (Words{kPortSearching, 0, 0, 0})) << "filled as far as offered and told";

  emu_.ok({"force-status", "OwnChannel", "8"});
  // The forced status also answers writes, and the write of 3 is skipped: the channel still reads
  // 10 once the force is lifted.
  EXPECT_EQ(c->put(rec::kOwnChannel, {3}), 8);
  emu_.ok({"unforce", "OwnChannel"});
  EXPECT_EQ(c->get(rec::kOwnChannel, 2).data, Words{10}) << "the forced write was not done";
  emu_.ok({"unforce", "all"});
  EXPECT_EQ(c->get(rec::kPortStatus, 6).length, 2);
  // After "unforce all" this record has no force left to lift, which is an error and not a silent
  // success.
  EXPECT_FALSE(emu_.ctl({"unforce", "PortStatus"}).ok);
}

TEST_F(ControlTest, DelayedRepliesComeLate) {
  auto c = testing::connected_client();
  emu_.ok({"delay", "60"});
  // The delay passes in real time although the emulator runs in virtual time, so a steady clock
  // measures it.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(c->get(rec::kPortStatus, 2).status, status::kSuccess);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(60));
  emu_.ok({"delay", "0"});
}

TEST_F(ControlTest, DroppedRepliesFailTheCallAndAreCounted) {
  auto c = testing::connected_client();
  const std::uint32_t saved = rz::device::reply_timeout_ms();
  // The timeout belongs to the device layer and not to this client. It is shortened so the lost
  // reply costs 100 ms, and must be put back for the tests that follow in this process.
  rz::device::set_reply_timeout_ms(100);
  emu_.ok({"drop", "1"});
  EXPECT_EQ(c->get(rec::kPortStatus, 2).status, 0xFFFF);
  rz::device::set_reply_timeout_ms(saved);
  EXPECT_NE(emu_.ok({"status"}).find("dropped 1"), std::string::npos);
  // A new client shows that the emulator still answers after the drop, whatever state the
  // timed-out connection is in.
  EXPECT_EQ(testing::connected_client()->get(rec::kPortStatus, 2).status, status::kSuccess);
}

TEST_F(ControlTest, EveryKindOfMalformedReplyFailsTheCall) {
  for (const char* kind : {"short", "bad-flag", "returned-too-large", "missing-byte", "extra-bytes",
                           "reports-failure"}) {
    SCOPED_TRACE(kind);
    auto c = testing::connected_client();
    emu_.ok({"malformed", kind});
    // The first read meets the broken reply and fails. The second, on the same open device, must
    // succeed, so a bad reply does not spoil the connection.
    EXPECT_EQ(c->get(rec::kPortStatus, 2).status, 0xFFFF);
    EXPECT_EQ(c->get(rec::kPortStatus, 2).status, status::kSuccess) << "only the next reply";
  }
  // One broken reply for each of the six kinds above; a kind added to the list changes this count.
  EXPECT_NE(emu_.ok({"status"}).find("malformed 6"), std::string::npos);
  EXPECT_FALSE(emu_.ctl({"malformed", "sideways"}).ok);
}

TEST_F(ControlTest, BadCommandsAreRefusedWithAReason) {
  struct Case {
    std::vector<std::string> argv;
    const char* says;
  };
  // The level cases fail at successive checks: too few arguments, then text that is no address,
  // then a proper address that belongs to no station.
  const Case cases[] = {
      {{"bogus"}, "unknown command"},
      {{"level", "02:00:00:00:00:01"}, "usage: level ADDRESS SIGNAL NOISE"},
      {{"level", "nope", "1", "2"}, "not a station address"},
      {{"level", "02:00:00:00:00:09", "1", "2"}, "no station"},
      {{"force-status", "NoSuchRecord", "1"}, "not a record type"},
      {{"add-station", "{\"address\": 5}"}, "is not a station address"},
      {{"remove-station", "02:00:00:00:00:09"}, "no station"},
      {{"delay", "-1"}, "not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argv[0]);
    const ControlReply r = emu_.ctl(c.argv);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.text.find(c.says), std::string::npos) << r.text;
  }
}

TEST_F(ControlTest, StationsComeAndGo) {
  // Kind and channel are left out, and the listing shows what they default to: an access point on
  // channel 1.
  emu_.ok({"add-station", R"({"address": "02:00:00:00:00:01", "ssid": "New", "signal": 99})"});
  EXPECT_NE(emu_.ok({"stations"}).find("02-00-00-00-00-01 ap   ch  1 signal  99"),
            std::string::npos);
  // An address can be present once; adding it again is refused and does not replace the station.
  EXPECT_FALSE(emu_.ctl({"add-station", R"({"address": "02:00:00:00:00:01"})"}).ok);
  // Addresses are taken with dashes as well as colons, so one copied from the listing works here.
  emu_.ok({"remove-station", "02-00-00-00-00-01"});
  EXPECT_EQ(emu_.ok({"stations"}), "");
}

TEST(ControlHelpTest, HelpListsEveryCommandWithItsArguments) {
  const std::string help = control_help();
  for (const ControlCommand& c : control_commands()) {
    SCOPED_TRACE(c.name);
    // A command without arguments is looked for without the space that would part its name from
    // its usage.
    EXPECT_NE(help.find(std::string("  ") + c.name + (*c.usage ? " " : "") + c.usage),
              std::string::npos);
  }
}

}  // namespace
}  // namespace rz::emu

namespace rz::emu {
namespace {

TEST(TimelineTest, ScenarioEventsRunAtTheirTime) {
  rz::testing::TempDeviceRoot root;
  testing::EmulatorHarness emu{R"({"timeline": [
      {"at_ms": 0, "command": "incompatible station-firmware"},
      {"at_ms": 500, "command": "unload"},
      {"at_ms": 700, "command": "load"}]})"};
  auto c = testing::connected_client();
  EXPECT_EQ(c->get(rec::kRadioStatus, 15).data.at(10), 0xC000 | 0x2000) << "the event at 0 ran";
  // The clock stands at 499, one short of the unload. The next steps bring it to exactly 500 and
  // 700, so an event runs when its time is reached, not after it.
  emu.advance(499);
  EXPECT_TRUE(std::filesystem::exists(device_socket_path()));
  emu.advance(1);
  EXPECT_FALSE(std::filesystem::exists(device_socket_path()));
  emu.advance(200);
  EXPECT_TRUE(std::filesystem::exists(device_socket_path()));
}

}  // namespace
}  // namespace rz::emu

namespace rz::emu {
namespace {

TEST(TimelineTest, AnEventInsideALongAdvanceTakesEffectAtItsOwnTime) {
  rz::testing::TempDeviceRoot root;
  // The access point goes at 250 ms, before the search time ends at 300.
  testing::EmulatorHarness emu{R"({
      "stations": [{"address": "02:00:00:00:00:01", "ssid": "A"}],
      "timeline": [{"at_ms": 250, "command": "remove-station 02:00:00:00:00:01"}]})"};
  auto c = testing::connected_client();
  // One step crosses both 250 and 300. If events waited for the end of the step, the station would
  // still be there when the search ends and the port would connect.
  emu.advance(1000);
  EXPECT_EQ(c->get(rec::kPortStatus, 2).data, Words{kPortSearching});
}

}  // namespace
}  // namespace rz::emu
