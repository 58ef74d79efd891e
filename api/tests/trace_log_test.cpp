// The trace log: switched by the file's existence once per call, stamps,
// line rules, cuts and escapes, the log's mode, entry and exit lines and value dumps.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "api/tests/api_fixture.h"
#include "platform/device/device.h"
#include "platform/registry/registry.h"
#include "regaccess/reg_access.h"
#include "rzapi.h"

namespace rz::api::testing {
namespace {

using TraceLogTest = ApiTest;
using Lines = std::vector<std::string>;

// Without the file RZLog returns -1, and the other calls return their usual codes. Refused calls
// are used because they would write entry and exit lines if tracing were on.
TEST_F(TraceLogTest, OffWithoutTheFileAndCreatesNone) {
  EXPECT_EQ(RZLog(u"hello\n"), -1);
  EXPECT_EQ(RZChannelGet(nullptr), RZ_INVALID_PARAMETER);
  EXPECT_EQ(RZChannelSet(15), RZ_INVALID_PARAMETER);
  EXPECT_FALSE(std::filesystem::exists(root_ / "rzlog.txt"));
}

TEST_F(TraceLogTest, StampsCountHundredthsFromTheFirstTracedCall) {
  // Moves the clock before anything is traced. If stamps counted from the clock's zero, the first
  // line would show 00500.
  clock_->advance(5000);  // the clock's own start does not matter
  enable_trace();
  EXPECT_EQ(RZLog(u"first"), 0);
  // 1234 ms are 123.4 hundredths; the stamp drops the fraction and shows 00123.
  clock_->advance(1234);
  EXPECT_EQ(RZLog(u"second"), 0);
  EXPECT_EQ(trace_lines(), (Lines{"RZ 00000: first", "RZ 00123: second"}));
}

// A line feed is added only where the text does not end in one, and an empty text still gives a
// stamped line. The raw text is compared because the line feeds themselves are the point.
TEST_F(TraceLogTest, OneLineFeedEndsEveryLine) {
  enable_trace();
  RZLog(u"no line feed");
  RZLog(u"own line feed\n");
  RZLog(u"");
  EXPECT_EQ(trace_text(), "RZ 00000: no line feed\nRZ 00000: own line feed\nRZ 00000: \n");
}

// The format is 16-bit text, and %s takes a 16-bit argument like it. %% uses up no argument, so
// <net> and 00ab still get theirs.
TEST_F(TraceLogTest, DirectivesOfTheFormatApplyAsInPrintf) {
  enable_trace();
  RZLog(u"%d%% of <%s> at %04x", 50, u"net", 0xAB);
  EXPECT_EQ(trace_lines(), (Lines{"RZ 00000: 50% of <net> at 00ab"}));
}

// 8-bit text and characters (%S, %hs, %C, %hc) take their own arguments, so
// the directives after them read the right ones.
TEST_F(TraceLogTest, NarrowTextDirectivesTakeTheirArguments) {
  enable_trace();
  // In %5.2s the precision cuts "wide" to "wi" and the width pads it on the left to five
  // characters.
  EXPECT_EQ(RZLog(u"%S|%c|%5.2s", "narrow", u'w', u"wide"), 0);
  EXPECT_EQ(RZLog(u"%hs|%C%hc|%d", "net", 'o', 'k', 7), 0);
  EXPECT_EQ(trace_lines(), (Lines{"RZ 00000: narrow|w|   wi", "RZ 00000: net|ok|7"}));
}

TEST_F(TraceLogTest, LongFormatIsCutTo511Characters) {
  enable_trace();
  // The limit covers the whole line: 10 characters of stamp, 500 of text and the line feed make
  // 511. The cut leaves room for the line feed, so the next line still starts on its own.
  const std::u16string plain(600, u'x');
  RZLog(plain.c_str());
  const std::string text = trace_text();
  ASSERT_EQ(text.size(), 511u);
  EXPECT_EQ(text.substr(0, 10), "RZ 00000: ");
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(text.substr(10, 500), std::string(500, 'x'));
}

TEST_F(TraceLogTest, LinesAreStoredAsUtf8) {
  enable_trace();
  // U+00E9 becomes two bytes and U+20AC three, so a stored line can have more bytes than the text
  // has characters.
  RZLog(u"caf\u00e9 \u20ac");
  EXPECT_EQ(trace_text(), "RZ 00000: caf\xc3\xa9 \xe2\x82\xac\n");
}

TEST_F(TraceLogTest, FileCreatedOrRemovedBetweenCallsTakesEffectFromTheNextCall) {
  // The same lines are expected after each creation of the file. The clock stands still, so the
  // stamps stay at 00000, and the calls made without a file must leave nothing behind. 63 is just
  // below the lowest allowed value.
  const Lines refused = {"RZ 00000: ", ">>> entering RZBcnIntSet ***", "RZ 00000: ",
                         "<<< function <RZBcnIntSet> returned [!INTERVAL (64, <=, Val, <=, 65535)] "
                         "(RZ_INVALID_PARAMETER, 0x2329, 9001)"};
  EXPECT_EQ(RZBcnIntSet(63), RZ_INVALID_PARAMETER);
  enable_trace();
  EXPECT_EQ(RZBcnIntSet(63), RZ_INVALID_PARAMETER);
  EXPECT_EQ(trace_lines(), refused);
  // Removing the file turns tracing off again; the next two calls must neither write to it nor
  // bring it back.
  std::filesystem::remove(root_ / "rzlog.txt");
  EXPECT_EQ(RZBcnIntSet(63), RZ_INVALID_PARAMETER);
  EXPECT_EQ(RZLog(u"two"), -1);
  EXPECT_FALSE(std::filesystem::exists(root_ / "rzlog.txt"));
  enable_trace();
  EXPECT_EQ(RZBcnIntSet(63), RZ_INVALID_PARAMETER);
  EXPECT_EQ(trace_lines(), refused);
}

// The driver's device opens in the middle of RZConnect: a factory that
// removes or creates the log there shows what the call's later lines do.
void on_device_open(std::function<void()> action) {
  // A failed ASSERT leaves only this helper, not the test that called it.
  ASSERT_TRUE(rz::regaccess::reg_write_number(rz::reg::kLocalMachine, u"Comm\\RZZEB521\\Parms",
                                              u"BusType", 8));
  // Copies the action, since the factory runs after this helper has returned. The null handler
  // makes the open fail, which is why RZConnect ends with RZ_GENERAL_ERROR in both tests.
  rz::device::route(u"UIL0:", [action]() -> std::unique_ptr<rz::device::Handler> {
    action();
    return nullptr;
  });
}

// The call starts with tracing on and loses the file halfway. Its exit lines must then be dropped,
// because opening the log in a mode that creates it would bring the file back.
TEST_F(TraceLogTest, NoLineGoesToAFileRemovedDuringACall) {
  enable_trace();
  on_device_open([this] { std::filesystem::remove(root_ / "rzlog.txt"); });
  EXPECT_EQ(RZConnect(), RZ_GENERAL_ERROR);
  // The factory holds a pointer to this test, so it must not stay registered after the test ends.
  rz::device::unroute(u"UIL0:");
  EXPECT_FALSE(std::filesystem::exists(root_ / "rzlog.txt"));
}

// Whether a call is traced is settled when it starts. The file that appears halfway stays empty,
// so no exit line stands there without its entry line.
TEST_F(TraceLogTest, FileCreatedDuringACallIsWrittenFromTheNextCall) {
  on_device_open([this] { enable_trace(); });
  EXPECT_EQ(RZConnect(), RZ_GENERAL_ERROR);
  rz::device::unroute(u"UIL0:");
  EXPECT_EQ(trace_text(), "");
  EXPECT_EQ(RZLog(u"next"), 0);
  EXPECT_EQ(trace_lines(), (Lines{"RZ 00000: next"}));
}

TEST_F(TraceLogTest, LogIsKeptReadableByItsOwnerOnly) {
  enable_trace();
  namespace fs = std::filesystem;
  // Gives group and others read access first. The next write must take it away from an existing
  // file too, not just set the mode on creation.
  fs::permissions(root_ / "rzlog.txt", fs::perms::owner_read | fs::perms::owner_write |
                                           fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(RZLog(u"line"), 0);
  // The mask keeps only the permission bits of owner, group and others in the comparison.
  EXPECT_EQ(fs::status(root_ / "rzlog.txt").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

// Text from callers could otherwise start a new line in the log or send control sequences to the
// terminal that displays it. Both arguments of RZLog and the value dumps of other calls go through
// the escaping.
TEST_F(TraceLogTest, ControlCharactersAreStoredAsEscapes) {
  enable_trace();
  RZLog(u"%s|%s", u"Comm\\RZ", u"\x1b[2J\t\r\x7f\x9b");
  // Eight characters including both control characters. The dump reports this size, not that of
  // the longer escaped text.
  const std::u16string name = u"\x1b]0;net\x07";
  RZSSIDSet(name.c_str(), static_cast<std::uint32_t>(name.size()));
  const Lines lines = trace_lines();
  ASSERT_GE(lines.size(), 4u);
  // The backslash in the first argument is stored as it is. 0x7f and 0x9b are escaped as well, so
  // the rule reaches beyond the codes under 0x20.
  EXPECT_EQ(lines[0], "RZ 00000: Comm\\RZ|\\x1b[2J\\x09\\x0d\\x7f\\x9b");
  EXPECT_EQ(lines[3], "RZ 00000: String of size <8> has value <\\x1b]0;net\\x07>");
  for (const std::string& line : lines) {
    for (const char c : line) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20) << line;
  }
}

// A null format is treated like an empty text: the call succeeds and writes only the stamp.
TEST_F(TraceLogTest, NullFormatWritesAnEmptyLine) {
  enable_trace();
  EXPECT_EQ(RZLog(nullptr), 0);
  EXPECT_EQ(trace_lines(), (Lines{"RZ 00000: "}));
}

TEST_F(TraceLogTest, RefusedWriteShowsEntryCheckAndExit) {
  enable_trace();
  EXPECT_EQ(RZBcnIntSet(63), RZ_INVALID_PARAMETER);
  // A blank stamped line comes before the entry line and before the exit line, which have no stamp
  // of their own. The exit line gives the code by name, in hex and in decimal: 0x2329 is 9001.
  EXPECT_EQ(trace_lines(),
            (Lines{"RZ 00000: ", ">>> entering RZBcnIntSet ***", "RZ 00000: ",
                   "<<< function <RZBcnIntSet> returned [!INTERVAL (64, <=, Val, <=, 65535)] "
                   "(RZ_INVALID_PARAMETER, 0x2329, 9001)"}));
}

TEST_F(TraceLogTest, IntegerDumpShowsTheBitsInGroupsOfFour) {
  enable_trace();
  RZChannelSet(5);  // no card: the dump comes before the write fails
  const Lines lines = trace_lines();
  ASSERT_GE(lines.size(), 3u);
  // Index 2 follows the blank line and the entry line. The value appears in decimal, hex and
  // binary, with 5 ending in the group 0101.
  EXPECT_EQ(lines[2],
            "RZ 00000: Int has value <5> (0x00000005) [0000 0000 0000 0000 0000 0000 0000 0101]");
}

// A size of 0 writes no dump line at all, not one with empty brackets. The second call shows that
// the dump does appear once there is text.
TEST_F(TraceLogTest, TextDumpOfSizeZeroWritesNothing) {
  enable_trace();
  RZSSIDSet(u"", 0);
  for (const std::string& line : trace_lines()) EXPECT_EQ(line.find("String of size"), std::string::npos);
  mark_trace();
  RZSSIDSet(u"net", 3);
  const Lines lines = new_trace_lines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[2], "RZ 00000: String of size <3> has value <net>");
}

// The export is RZClkCtlGet, but both trace lines spell it RZClkCTlGet. Whole lines are compared,
// so changing the traced name to match the export would fail here.
TEST_F(TraceLogTest, ClockControlReadIsTracedUnderItsOldSpelling) {
  enable_trace();
  RZClkCtlGet(nullptr);
  EXPECT_EQ(trace_lines(),
            (Lines{"RZ 00000: ", ">>> entering RZClkCTlGet ***", "RZ 00000: ",
                   "<<< function <RZClkCTlGet> returned [Val == NULL] "
                   "(RZ_INVALID_PARAMETER, 0x2329, 9001)"}));
}

}  // namespace
}  // namespace rz::api::testing
