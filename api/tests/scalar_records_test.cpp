// The one-word records: every row of the table reaches its record, the
// ranges and check texts, and the members with extra behaviour.

#include <cstdint>
#include <string>
#include <vector>

#include "api/connection.h"
#include "api/scalar_records.h"
#include "api/tests/record_fixture.h"

namespace rz::api::testing {
namespace {

using Exchanges = std::vector<Exchange>;
using ScalarTest = RecordTest;

// set is null for a record that can only be read, and the write test skips such rows.
struct MemberFunctions {
  RZRESULT (*get)(std::int32_t*);
  RZRESULT (*set)(std::int32_t);
};

// The exported functions in table order.
constexpr MemberFunctions kFunctions[] = {
#define RZ_SCALAR_RW(get, set, ...) {&get, &set},
#define RZ_SCALAR_RO(get, ...) {&get, nullptr},
#include "api/scalar_members.def"
#undef RZ_SCALAR_RW
#undef RZ_SCALAR_RO
};
// Index i has to mean the same member in both arrays. This catches a difference in their number,
// not in their order.
static_assert(std::size(kFunctions) == std::size(kScalarMembers));

// Each row gets its own value, 0x8000 plus its index, so an answer from another row's record would
// differ. The set top bit shows that the word is not sign-extended.
TEST_F(ScalarTest, EveryReadReachesItsOwnRecord) {
  for (std::size_t i = 0; i < std::size(kScalarMembers); ++i) {
    const ScalarMember& m = kScalarMembers[i];
    if (m.read_kind == ScalarRead::kRadioStatus) continue;  // its own test below
    SCOPED_TRACE(m.read_name);
    const std::uint16_t value = static_cast<std::uint16_t>(0x8000 + i);
    // Goes in before the member's own record: should a member read 0xFD40 itself, its value then
    // replaces the 4 instead of being replaced.
    card_.set_record(0xFD40, {4});  // for the nested port-status read
    card_.set_record(m.record_type, {value});
    card_.clear_log();
    std::int32_t out = kSentinel;
    EXPECT_EQ(kFunctions[i].get(&out), RZ_SUCCESS);
    EXPECT_EQ(out, value);  // zero-extended
    Exchanges expected{get(m.record_type)};
    if (m.read_kind == ScalarRead::kCurrentState) expected.push_back(get(0xFD40));
    EXPECT_EQ(card_.exchanges(), expected);
  }
}

// Takes the limits from the table and tries the values just outside and exactly on them. The exit
// line has to name both limits, and the exchange list has to be empty after the two refusals.
TEST_F(ScalarTest, EveryWriteChecksItsRangeAndReachesItsOwnRecord) {
  for (std::size_t i = 0; i < std::size(kScalarMembers); ++i) {
    const ScalarMember& m = kScalarMembers[i];
    if (kFunctions[i].set == nullptr) continue;
    SCOPED_TRACE(m.write_name);
    const std::string interval = "[!INTERVAL (" + std::to_string(m.low) + ", <=, Val, <=, " +
                                 std::to_string(m.high) + ")] (RZ_INVALID_PARAMETER";
    card_.clear_log();
    EXPECT_EQ(kFunctions[i].set(m.low - 1), RZ_INVALID_PARAMETER);
    EXPECT_NE(last_exit().find(interval), std::string::npos) << last_exit();
    EXPECT_EQ(kFunctions[i].set(m.high + 1), RZ_INVALID_PARAMETER);
    EXPECT_TRUE(card_.exchanges().empty());

    for (const std::int32_t value : {m.low, m.high}) {
      card_.clear_log();
      EXPECT_EQ(kFunctions[i].set(value), RZ_SUCCESS);
      EXPECT_EQ(card_.record(m.record_type), std::vector<std::uint16_t>{static_cast<std::uint16_t>(value)});
      // needs_apply decides by record type whether the write is followed by the apply action;
      // other records take effect with the put alone.
      const Exchanges expected = needs_apply(m.record_type) ? Exchanges{put(m.record_type), kApply}
                                                            : Exchanges{put(m.record_type)};
      EXPECT_EQ(card_.exchanges(), expected);
    }
  }
}

struct RangeCase {
  RZRESULT (*set)(std::int32_t);
  std::int32_t value;
  RZRESULT expected;
};

// The limits are written out here because the test above takes them from the table and would
// follow a wrong entry. The far values guard against cutting to 16 bits before the check: 65536
// and INT32_MIN would become 0, INT32_MAX would become 0xFFFF.
const RangeCase kRangeCases[] = {
    {&RZChannelSet, 15, RZ_INVALID_PARAMETER},        {&RZChannelSet, -1, RZ_INVALID_PARAMETER},
    {&RZChannelSet, 0, RZ_SUCCESS},                   {&RZChannelSet, 14, RZ_SUCCESS},
    {&RZMaxDataLengthSet, 350, RZ_SUCCESS},           {&RZMaxDataLengthSet, 2304, RZ_SUCCESS},
    {&RZMaxDataLengthSet, 349, RZ_INVALID_PARAMETER}, {&RZMaxDataLengthSet, 2305, RZ_INVALID_PARAMETER},
    {&RZBcnIntSet, 63, RZ_INVALID_PARAMETER},         {&RZMaxSleepDurationSet, 65536, RZ_INVALID_PARAMETER},
    {&RZMaxSleepDurationSet, 0, RZ_INVALID_PARAMETER}, {&RZTickTimeSet, 0, RZ_SUCCESS},
    {&RZPortTypeSet, INT32_MIN, RZ_INVALID_PARAMETER}, {&RZRTSThresholdSet, INT32_MAX, RZ_INVALID_PARAMETER},
};

TEST_F(ScalarTest, RangesOfTheMembers) {
  for (const RangeCase& c : kRangeCases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(c.set(c.value), c.expected);
  }
  // Called again because the exit line now belongs to the last row of the loop.
  RZBcnIntSet(63);
  EXPECT_NE(last_exit().find(exit_shows("!INTERVAL (64, <=, Val, <=, 65535)", "RZ_INVALID_PARAMETER")),
            std::string::npos);
}

TEST_F(ScalarTest, ReadOfAllBitsSetIsUnsigned) {
  card_.set_record(0xFC07, {0xFFFF});
  std::int32_t out = kSentinel;
  EXPECT_EQ(RZMaxDataLengthGet(&out), RZ_SUCCESS);
  EXPECT_EQ(out, 65535);
}

// A null pointer is refused before the card is asked. With a valid pointer the card is asked but
// has no such record, and the caller's value stays as it was.
TEST_F(ScalarTest, MissingValueAndFailedReadLeaveNoTrace) {
  EXPECT_EQ(RZChannelGet(nullptr), RZ_INVALID_PARAMETER);
  EXPECT_NE(last_exit().find(exit_shows("Val == NULL", "RZ_INVALID_PARAMETER")), std::string::npos);
  EXPECT_TRUE(card_.exchanges().empty());
  std::int32_t out = kSentinel;
  EXPECT_EQ(RZChannelGet(&out), RZ_DATA_NOT_AVAILABLE);  // the card returns length 0
  EXPECT_EQ(out, kSentinel);
}

// Two names share one record: what RZWakeOnLANSet stores in 0xFC85 comes back from
// RZPromiscuousModeGet. The put is not followed by an apply action.
TEST_F(ScalarTest, WakeOnLanPairAddressesThePromiscuousModeRecord) {
  EXPECT_EQ(RZWakeOnLANSet(1), RZ_SUCCESS);
  EXPECT_EQ(card_.exchanges(), Exchanges{put(0xFC85)});
  std::int32_t out = kSentinel;
  EXPECT_EQ(RZPromiscuousModeGet(&out), RZ_SUCCESS);
  EXPECT_EQ(out, 1);
}

struct RadioCase {
  std::uint16_t word10;
  std::int32_t on;
};
// Both top bits must be set: 0xC000 is on, while 0x8000 or 0x4000 alone is off. 0xFFFF shows that
// the other bits do not matter.
constexpr RadioCase kRadioCases[] = {{0xC000, 1}, {0xFFFF, 1}, {0x8000, 0}, {0x4000, 0}, {0, 0}};

// The status is taken from the data word at index 10 of a 14-word record, so the whole record is
// read: 14 words and the type word give length 15.
TEST_F(ScalarTest, RadioStatusReadsBitsOfTheRadioRecord) {
  for (const RadioCase& c : kRadioCases) {
    SCOPED_TRACE(c.word10);
    std::vector<std::uint16_t> words(14, 0);
    words[10] = c.word10;
    card_.set_record(0x0825, words);
    card_.clear_log();
    std::int32_t out = kSentinel;
    EXPECT_EQ(RZRadioStatusGet(&out), RZ_SUCCESS);
    EXPECT_EQ(out, c.on);
    EXPECT_EQ(card_.exchanges(), Exchanges{get(0x0825)});
    EXPECT_EQ(card_.driver.blocks.back().length, 15);
  }
}

// Searches all lines, so the value dump may not turn up at any point of the call.
TEST_F(ScalarTest, RadioStatusReadWritesNoValueDump) {
  card_.set_record(0x0825, std::vector<std::uint16_t>(14, 0xFFFF));
  enable_trace();
  std::int32_t out = 0;
  RZRadioStatusGet(&out);
  for (const std::string& line : trace_lines()) EXPECT_EQ(line.find("Int has value"), std::string::npos);
}

// The wait follows the write whether or not it succeeded, but a value refused by the range check
// causes none. The write goes to record 0x0902, not to the 0x0825 that the status is read from.
TEST_F(ScalarTest, RadioStatusWriteWaitsOneSecondAfterTheWrite) {
  EXPECT_EQ(RZRadioStatusSet(2), RZ_INVALID_PARAMETER);
  EXPECT_TRUE(clock_->sleeps().empty());

  EXPECT_EQ(RZRadioStatusSet(1), RZ_SUCCESS);
  EXPECT_EQ(card_.exchanges(), (Exchanges{put(0x0902), kApply}));
  EXPECT_EQ(clock_->sleeps(), std::vector<std::uint32_t>{1000});

  // The clock keeps adding to its list, so the first wait has to be dropped before the second is
  // checked.
  clock_->clear_sleeps();
  card_.record_status[0x0902] = 6;
  EXPECT_EQ(RZRadioStatusSet(0), RZ_DATA_NOT_WRITEABLE);
  EXPECT_EQ(clock_->sleeps(), std::vector<std::uint32_t>{1000});
}

TEST_F(ScalarTest, CurrentRateEndsWithANestedPortStatusRead) {
  card_.set_record(0xFD44, {11});
  card_.set_record(0xFD40, {4});
  enable_trace();
  std::int32_t out = kSentinel;
  EXPECT_EQ(RZCurrentTXRateGet(&out), RZ_SUCCESS);
  EXPECT_EQ(out, 11);
  EXPECT_EQ(card_.exchanges(), (Exchanges{get(0xFD44), get(0xFD40)}));
  const std::vector<std::string> lines = trace_lines();
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[5], ">>> entering RZPortStatusGet ***");
  EXPECT_EQ(lines[11], "<<< function <RZCurrentTXRateGet> returned [NORMAL RETURN] (RZ_SUCCESS, 0x0, 0)");
}

// A failed nested read does not spoil the rate: the result stays RZ_SUCCESS and the value is
// delivered, but the exit line names the port status as the check that failed.
TEST_F(ScalarTest, CurrentRateNamesAPortStatusThatCouldNotBeRead) {
  card_.set_record(0xFD44, {11});  // no port status record: length 0
  std::int32_t out = kSentinel;
  EXPECT_EQ(RZCurrentTXRateGet(&out), RZ_SUCCESS);
  EXPECT_EQ(out, 11);
  EXPECT_NE(last_exit().find(
                exit_shows("MACPortStatusGet () == RZ_DATA_NOT_AVAILABLE", "RZ_SUCCESS")),
            std::string::npos);
  // When the rate itself is missing the read's own failure is what the exit shows.
  card_.claim_length(0xFD44, 0);
  // The port status is still missing here, yet the exit line does not mention it, since the
  // failure of the rate read takes precedence.
  EXPECT_EQ(RZCurrentTXRateGet(&out), RZ_DATA_NOT_AVAILABLE);
  EXPECT_NE(last_exit().find(exit_shows("NORMAL RETURN", "RZ_DATA_NOT_AVAILABLE")), std::string::npos);
}

}  // namespace
}  // namespace rz::api::testing
