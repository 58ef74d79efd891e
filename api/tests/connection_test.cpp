// Connect, disconnect, apply and the generic record calls against an
// in-process card, where the exact exchange sequence is the point.

#include <cstdint>
#include <string>
#include <vector>

#include "api/connection.h"
#include "api/tests/api_fixture.h"
#include "api/tests/fake_card.h"
#include "platform/device/device.h"
#include "platform/os/version.h"
#include "platform/text/wide_string.h"
#include "regaccess/reg_access.h"
#include "rzapi.h"

namespace rz::api::testing {
namespace {

using Lines = std::vector<std::string>;
using Exchanges = std::vector<Exchange>;

// Call this once, straight after the library call under test: the fetch is a library call too and
// leaves its own exit line as the next return string.
std::string return_string() {
  RZCHAR text[256];
  std::uint32_t size = 256;
  EXPECT_EQ(RZReturnStringGet(text, &size), RZ_SUCCESS);
  return rz::text::narrow(std::u16string_view(text, size));
}

// Joins the parts in order, so an expected sequence can be written as the opening, the exchanges
// of the call and the closing.
Exchanges concat(std::initializer_list<Exchanges> parts) {
  Exchanges out;
  for (const Exchanges& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Provides a card but makes no connection, so each test decides whether a call runs on an explicit
// connection or has to open its own.
class ConnectionTest : public ApiTest {
 protected:
  FakeCard card_;
};

TEST_F(ConnectionTest, DisconnectWithoutConnectIsRefused) {
  EXPECT_EQ(RZDisconnect(), RZ_NOT_CONNECTED);
  EXPECT_NE(return_string().find("<RZDisconnect> returned [!Connected] (RZ_NOT_CONNECTED"),
            std::string::npos);
  EXPECT_TRUE(card_.exchanges().empty());
}

// Connections are not counted. The second RZConnect succeeds without touching the driver, one
// RZDisconnect then closes the device, and another is refused.
TEST_F(ConnectionTest, SecondConnectMakesNoTraffic) {
  ASSERT_EQ(RZConnect(), RZ_SUCCESS);
  EXPECT_EQ(card_.exchanges(), kOpenAndClaim);
  card_.clear_log();
  EXPECT_EQ(RZConnect(), RZ_SUCCESS);
  EXPECT_TRUE(card_.exchanges().empty());
  EXPECT_EQ(RZDisconnect(), RZ_SUCCESS);
  EXPECT_EQ(card_.exchanges(), kFinalDisconnect);
  EXPECT_EQ(card_.open_devices(), 0);
  EXPECT_EQ(RZDisconnect(), RZ_NOT_CONNECTED);
}

// The incompatibility shows during connecting. The device must be closed again on that path and
// the library must not count as connected, or a later call would use a driver it cannot work with.
TEST_F(ConnectionTest, IncompatibleDriverLeavesNoConnection) {
  card_.driver.range_variant = 47;
  EXPECT_EQ(RZConnect(), RZ_INCOMPATIBLE);
  EXPECT_EQ(card_.open_devices(), 0);
  EXPECT_FALSE(library_connected());
  EXPECT_EQ(RZDisconnect(), RZ_NOT_CONNECTED);
}

// The platform check precedes the driver, so the exchange log stays empty.
TEST_F(ConnectionTest, UnknownPlatformIsRefusedBeforeTheDriver) {
  rz::os::set_version_override("fail");
  EXPECT_EQ(RZConnect(), RZ_DATA_NOT_AVAILABLE);
  // Lifts the override for later tests. The expectation above does not end the test when it fails,
  // so this line is still reached.
  rz::os::set_version_override(std::nullopt);
  EXPECT_NE(return_string().find("[GetOSType (NULL) == OS_UNKNOWN]"), std::string::npos);
  EXPECT_TRUE(card_.exchanges().empty());
}

// A read without a connection opens one, reads and closes it again, leaving the library
// disconnected. The start value differs from the card's 7, so a read that stored nothing would
// show.
TEST_F(ConnectionTest, ReadWithoutConnectOpensATemporaryConnection) {
  card_.set_record(0xFC03, {7});
  std::int32_t channel = static_cast<std::int32_t>(0xdeadbeef);
  EXPECT_EQ(RZChannelGet(&channel), RZ_SUCCESS);
  EXPECT_EQ(channel, 7);
  EXPECT_EQ(card_.exchanges(), concat({kOpenAndClaim, {get(0xFC03)}, kFinalDisconnect}));
  EXPECT_EQ(card_.open_devices(), 0);
  EXPECT_FALSE(library_connected());
}

// The temporary connection goes through the public functions, so their entry and exit lines appear
// inside those of RZChannelGet, around the channel's read.
TEST_F(ConnectionTest, TemporaryConnectionIsTracedAsNestedCalls) {
  card_.set_record(0xFC03, {7});
  enable_trace();
  std::int32_t channel = 0;
  RZChannelGet(&channel);
  EXPECT_EQ(trace_lines(),
            (Lines{"RZ 00000: ", ">>> entering RZChannelGet ***",
                   "RZ 00000: ", ">>> entering RZConnect ***",
                   "RZ 00000: uil <uil_connect> returned (0x0, 0)",
                   "RZ 00000: ", "<<< function <RZConnect> returned [NORMAL RETURN] (RZ_SUCCESS, 0x0, 0)",
                   "RZ 00000: uil <uil_get_info> returned (0x0, 0)",
                   "RZ 00000: ", ">>> entering RZDisconnect ***",
                   "RZ 00000: uil <uil_disconnect> returned (0x0, 0)",
                   "RZ 00000: ", "<<< function <RZDisconnect> returned [NORMAL RETURN] (RZ_SUCCESS, 0x0, 0)",
                   // The generic read ends with its connection; the value comes after.
                   "RZ 00000: Int has value <7> (0x00000007) [0000 0000 0000 0000 0000 0000 0000 0111]",
                   "RZ 00000: ", "<<< function <RZChannelGet> returned [NORMAL RETURN] (RZ_SUCCESS, 0x0, 0)"}));
}

// The first word is the length in words including the type, so 3 offers room for two data words.
// The card has no such record: the length comes back as 0 and the result is an error, not an empty
// success.
TEST_F(ConnectionTest, GenericReadOfAnEmptyRecordIsNoData) {
  ASSERT_EQ(RZConnect(), RZ_SUCCESS);
  std::uint16_t words[4] = {3, 0xFD99, 0xBEEF, 0xBEEF};
  EXPECT_EQ(RZGenericGet(reinterpret_cast<RZLtv*>(words)), RZ_DATA_NOT_AVAILABLE);
  EXPECT_EQ(words[0], 0);
}

// A length of 2 leaves room for one data word. The record has ten, so one is stored, but the
// length reports 11, the size of the whole record, and the call succeeds. Callers must limit their
// reading to the room they offered, not to the returned length.
TEST_F(ConnectionTest, GenericReadOfALongerRecordFillsOnlyItsCapacity) {
  card_.set_record(0xFD13, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  ASSERT_EQ(RZConnect(), RZ_SUCCESS);
  std::uint16_t words[5] = {2, 0xFD13, 0xBEEF, 0xBEEF, 0xBEEF};
  EXPECT_EQ(RZGenericGet(reinterpret_cast<RZLtv*>(words)), RZ_SUCCESS);
  EXPECT_EQ(words[0], 11);
  EXPECT_EQ(words[2], 1);
  EXPECT_EQ(words[3], 0xBEEF);
}

struct ApplyCase {
  std::uint16_t type;
  bool applied;
};

// The values sit on both sides of the edges: 0xFC00 and 0xFC7F are applied, 0xFBFF and 0xFC80 are
// not. 0xFC02 is an exception inside that range. Below it, 0x0901 and 0x0902 are applied but
// 0x0900 is not.
constexpr ApplyCase kApplyCases[] = {
    {0xFC02, false}, {0xFC03, true}, {0x0901, true}, {0x0902, true}, {0xFC81, false},
    {0xFC00, true},  {0xFC7F, true}, {0xFC80, false}, {0xFBFF, false}, {0x0900, false},
};

TEST_F(ConnectionTest, GenericWriteAppliesExactlyTheTypesThatNeedIt) {
  ASSERT_EQ(RZConnect(), RZ_SUCCESS);
  for (const ApplyCase& c : kApplyCases) {
    SCOPED_TRACE(c.type);
    // Removes the exchanges of the connect or of the previous row, since the comparison below
    // covers the whole log.
    card_.clear_log();
    std::uint16_t words[3] = {2, c.type, 1};
    EXPECT_EQ(RZGenericSet(reinterpret_cast<RZLtv*>(words)), RZ_SUCCESS);
    const Exchanges expected =
        c.applied ? Exchanges{put(c.type), kApply} : Exchanges{put(c.type)};
    EXPECT_EQ(card_.exchanges(), expected);
  }
}

// The apply is sent even after the card refused the put, so a failed write still causes an action.
// A failure of either step gives the caller the same result.
TEST_F(ConnectionTest, FailedPutIsStillAppliedAndReportedNotWriteable) {
  card_.record_status[0xFC03] = 6;
  ASSERT_EQ(RZConnect(), RZ_SUCCESS);
  card_.clear_log();
  EXPECT_EQ(RZChannelSet(3), RZ_DATA_NOT_WRITEABLE);
  EXPECT_EQ(card_.exchanges(), (Exchanges{put(0xFC03), kApply}));
  // Clears the put failure, so that the second error can only come from the action.
  card_.record_status.clear();
  card_.action_status = 6;
  EXPECT_EQ(RZChannelSet(3), RZ_DATA_NOT_WRITEABLE);
}

// Unlike reads, writes and RZApply, these two calls do not open a temporary connection; the driver
// is not opened at all.
TEST_F(ConnectionTest, ActionAndDiagnosticMessageNeedAnExplicitConnection) {
  const std::uint8_t frame[4] = {1, 2, 3, 4};
  EXPECT_EQ(RZGenericAction(128), RZ_NOT_CONNECTED);
  EXPECT_NE(return_string().find("[!Connected]"), std::string::npos);
  EXPECT_EQ(RZGenericSendDiagMsg(frame, 4), RZ_NOT_CONNECTED);
  // The missing frame is reported although there is no connection either, so the parameter check
  // comes first.
  EXPECT_EQ(RZGenericSendDiagMsg(nullptr, 4), RZ_INVALID_PARAMETER);
  EXPECT_EQ(card_.driver.opens, 0);
  EXPECT_TRUE(card_.exchanges().empty());

  ASSERT_EQ(RZConnect(), RZ_SUCCESS);
  card_.clear_log();
  EXPECT_EQ(RZGenericAction(6), RZ_SUCCESS);
  EXPECT_EQ(RZGenericAction(5), RZ_GENERAL_ERROR);  // refused by the channel, nothing sent
  EXPECT_EQ(RZGenericSendDiagMsg(frame, 4), RZ_SUCCESS);
  EXPECT_EQ(card_.exchanges(), (Exchanges{{rz::wire::kCmdAction, 6}, {rz::wire::kCmdSendDiag, 0}}));
  // The length is the 4 bytes passed in. A record of that size would count two words plus the
  // type, which is 3.
  EXPECT_EQ(card_.driver.blocks.back().length, 4);
}

// Applying follows the same pattern as a read: connect, send the one action, disconnect.
TEST_F(ConnectionTest, ApplyOpensATemporaryConnection) {
  EXPECT_EQ(RZApply(), RZ_SUCCESS);
  EXPECT_EQ(card_.exchanges(), concat({kOpenAndClaim, {kApply}, kFinalDisconnect}));
}

// No card at all: nothing registered, nothing serves the device.
class NoCardTest : public ApiTest {};

// The disconnect is attempted even though the connect failed, and its refusal shows in the trace.
// RZApply returns the error of the connect, not the later RZ_NOT_CONNECTED.
TEST_F(NoCardTest, ApplyShowsTheFailedNestedConnectAndTheRefusedDisconnect) {
  enable_trace();
  EXPECT_EQ(RZApply(), RZ_GENERAL_ERROR);
  EXPECT_EQ(trace_lines(),
            (Lines{"RZ 00000: ", ">>> entering RZApply ***",
                   "RZ 00000: ", ">>> entering RZConnect ***",
                   "RZ 00000: uil <uil_connect> returned (0x5, 5)",
                   "RZ 00000: GeneralErrorString <low level error code [UIL_ERR_NO_NIC] (0x5, 5)>",
                   "RZ 00000: ",
                   "<<< function <RZConnect> returned [NORMAL RETURN] (RZ_GENERAL_ERROR, 0x2328, 9000)",
                   "RZ 00000: ", ">>> entering RZDisconnect ***",
                   "RZ 00000: ",
                   "<<< function <RZDisconnect> returned [!Connected] (RZ_NOT_CONNECTED, 0x2330, 9008)",
                   "RZ 00000: ",
                   "<<< function <RZApply> returned [NORMAL RETURN] (RZ_GENERAL_ERROR, 0x2328, 9000)"}));
}

// Two instances are registered and the device refuses to open, so two attempts are made. No sleep
// is recorded on the test clock, which means the library does not wait and retry. The resulting
// error is the same as with nothing registered.
TEST_F(NoCardTest, EveryRegisteredInstanceIsTriedOnceWhenTheDeviceDoesNotOpen) {
  for (const char16_t* key : {u"Comm\\RZZEB521\\Parms", u"Comm\\RZZEB522\\Parms"}) {
    ASSERT_TRUE(rz::regaccess::reg_write_number(rz::reg::kLocalMachine, key, u"BusType", 8));
  }
  int attempts = 0;
  // Returning null makes the open fail. The handler refers to the local counter, so the route must
  // be removed before this test ends.
  rz::device::route(u"UIL0:", [&attempts]() -> std::unique_ptr<rz::device::Handler> {
    ++attempts;
    return nullptr;
  });
  EXPECT_EQ(RZConnect(), RZ_GENERAL_ERROR);
  rz::device::unroute(u"UIL0:");
  EXPECT_EQ(attempts, 2);
  EXPECT_TRUE(clock_->sleeps().empty());
  RZCHAR text[256];
  std::uint32_t size = 256;
  ASSERT_EQ(RZGeneralErrorStringGet(text, &size), RZ_SUCCESS);
  EXPECT_EQ(rz::text::narrow(text), "low level error code [UIL_ERR_NO_NIC] (0x5, 5)");
}

// A failed read leaves the caller's value as it was. Reads and writes hide the connection error
// behind their own results, whereas RZApply passes it on.
TEST_F(NoCardTest, ReadFailsWithoutChangingTheValue) {
  std::int32_t value = static_cast<std::int32_t>(0xdeadbeef);
  EXPECT_EQ(RZChannelGet(&value), RZ_DATA_NOT_AVAILABLE);
  EXPECT_EQ(value, static_cast<std::int32_t>(0xdeadbeef));
  EXPECT_EQ(RZChannelSet(3), RZ_DATA_NOT_WRITEABLE);
}

}  // namespace
}  // namespace rz::api::testing
