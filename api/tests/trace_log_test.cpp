// The trace log: switched by the file's existence, stamps, line rules and
// cuts, entry and exit lines and value dumps.

#include <filesystem>
#include <string>
#include <vector>

#include "api/tests/api_fixture.h"
#include "rzapi.h"

namespace rz::api::testing {
namespace {

using TraceLogTest = ApiTest;
using Lines = std::vector<std::string>;

TEST_F(TraceLogTest, OffWithoutTheFileAndCreatesNone) {
  EXPECT_EQ(RZLog(u"hello\n"), -1);
  EXPECT_EQ(RZChannelGet(nullptr), RZ_INVALID_PARAMETER);
  EXPECT_EQ(RZChannelSet(15), RZ_INVALID_PARAMETER);
  EXPECT_FALSE(std::filesystem::exists(root_ / "rzlog.txt"));
}

TEST_F(TraceLogTest, StampsCountHundredthsFromTheFirstTracedCall) {
  clock_->advance(5000);  // the clock's own start does not matter
  enable_trace();
  EXPECT_EQ(RZLog(u"first"), 0);
  clock_->advance(1234);
  EXPECT_EQ(RZLog(u"second"), 0);
  EXPECT_EQ(trace_lines(), (Lines{"RZ 00000: first", "RZ 00123: second"}));
}

TEST_F(TraceLogTest, OneLineFeedEndsEveryLine) {
  enable_trace();
  RZLog(u"no line feed");
  RZLog(u"own line feed\n");
  RZLog(u"");
  EXPECT_EQ(trace_text(), "RZ 00000: no line feed\nRZ 00000: own line feed\nRZ 00000: \n");
}

TEST_F(TraceLogTest, DirectivesOfTheFormatApplyAsInPrintf) {
  enable_trace();
  RZLog(u"%d%% of <%s> at %04x", 50, u"net", 0xAB);
  EXPECT_EQ(trace_lines(), (Lines{"RZ 00000: 50% of <net> at 00ab"}));
}

// 8-bit text and characters (%S, %hs, %C, %hc) take their own arguments, so
// the directives after them read the right ones.
TEST_F(TraceLogTest, NarrowTextDirectivesTakeTheirArguments) {
  enable_trace();
  EXPECT_EQ(RZLog(u"%S|%c|%5.2s", "narrow", u'w', u"wide"), 0);
  EXPECT_EQ(RZLog(u"%hs|%C%hc|%d", "net", 'o', 'k', 7), 0);
  EXPECT_EQ(trace_lines(), (Lines{"RZ 00000: narrow|w|   wi", "RZ 00000: net|ok|7"}));
}

TEST_F(TraceLogTest, LongFormatIsCutTo511Characters) {
  enable_trace();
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
  RZLog(u"caf\u00e9 \u20ac");
  EXPECT_EQ(trace_text(), "RZ 00000: caf\xc3\xa9 \xe2\x82\xac\n");
}

TEST_F(TraceLogTest, FileDeletedAfterTheFirstLineIsCreatedAgain) {
  enable_trace();
  RZLog(u"one");
  std::filesystem::remove(root_ / "rzlog.txt");
  clock_->advance(20);
  EXPECT_EQ(RZLog(u"two"), 0);
  EXPECT_EQ(trace_lines(), (Lines{"RZ 00002: two"}));
}

TEST_F(TraceLogTest, NullFormatWritesAnEmptyLine) {
  enable_trace();
  EXPECT_EQ(RZLog(nullptr), 0);
  EXPECT_EQ(trace_lines(), (Lines{"RZ 00000: "}));
}

TEST_F(TraceLogTest, RefusedWriteShowsEntryCheckAndExit) {
  enable_trace();
  EXPECT_EQ(RZBcnIntSet(63), RZ_INVALID_PARAMETER);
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
  EXPECT_EQ(lines[2],
            "RZ 00000: Int has value <5> (0x00000005) [0000 0000 0000 0000 0000 0000 0000 0101]");
}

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
