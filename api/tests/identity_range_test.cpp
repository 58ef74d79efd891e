// Identities and compatibility ranges read into typed buffers, and the
// library's own identity and supplied range.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "api/tests/record_fixture.h"
#include "api/tests/trace_frames.h"

namespace rz::api::testing {
namespace {

using Exchanges = std::vector<Exchange>;
using Frames = std::vector<std::string>;
using Words = std::vector<std::uint16_t>;
using IdentityTest = RecordTest;
using RangeTest = RecordTest;

// A filler with bits set in both halves of the word. An untouched field stands out, and so does a
// store that fills just the low half: 0x8001 written that way would leave 0xdead8001.
constexpr std::uint32_t kFieldSentinel = 0xdeadbeef;
// Check text the trace shows in square brackets when an entry count is refused. It is compared as
// text, so its spacing and commas have to match the library's.
constexpr char kNumCheck[] = "!INTERVAL (1, <=, Val->Num, <=, MAX_NUM_VARIANTS)";

IdentityBuffer fresh_identity() {
  return {{IdentityBufferType, sizeof(IdentityBuffer)}, kFieldSentinel, kFieldSentinel,
          kFieldSentinel, kFieldSentinel};
}

// The fill covers the whole struct, header included, so TS has to be set after it. A 32-bit field
// that the library leaves alone then reads 0xEEEEEEEE.
CompatibilityRangeBuffer fresh_range() {
  CompatibilityRangeBuffer b;
  std::memset(&b, 0xEE, sizeof b);
  b.TS = {CompatibilityRangeBufferType, sizeof b};
  return b;
}

// The three members of a row belong together: the test stores a record under record_type, expects
// get to ask for that same record, and looks for name in the trace.
struct IdentityMember {
  RZRESULT (*get)(IdentityBuffer*);
  const char* name;
  std::uint16_t record_type;
};

const IdentityMember kIdentities[] = {
    {&RZPRIIdentityGet, "RZPRIIdentityGet", 0xFD02},
    {&RZNICIdentityGet, "RZNICIdentityGet", 0xFD0B},
    {&RZSTAIdentityGet, "RZSTAIdentityGet", 0xFD20},
    {&RZDRVIdentityGet, "RZDRVIdentityGet", 0x0826},
};

// 0x8001 and 0xFFFF have their top bit set, so sign extension would show as 0xFFFF8001 and
// 0xFFFFFFFF instead of the expected 32769 and 65535.
TEST_F(IdentityTest, DriverIdentitiesAreReadZeroExtended) {
  enable_trace();
  for (const IdentityMember& m : kIdentities) {
    SCOPED_TRACE(m.name);
    // The exchanges are compared with a list of one, so those of the previous row have to go
    // first.
    card_.clear_log();
    card_.set_record(m.record_type, {0x8001, 2, 7, 0xFFFF});
    IdentityBuffer b = fresh_identity();
    mark_trace();
    ASSERT_EQ(m.get(&b), RZ_SUCCESS);
    EXPECT_EQ(b.ComponentId, 0x8001u);
    EXPECT_EQ(b.Variant, 2u);
    EXPECT_EQ(b.Major, 7u);
    EXPECT_EQ(b.Minor, 65535u);
    EXPECT_EQ(card_.exchanges(), Exchanges{get(m.record_type)});
    // Four data words plus the type word, which the length counts too: 4 + 1 = 5.
    EXPECT_EQ(card_.driver.blocks[0].length, 5);
    // The inner operation writes its exit line only.
    EXPECT_EQ(call_frames(new_trace_lines()),
              (Frames{std::string("> ") + m.name, "< RZIdentityBufferGet [NORMAL RETURN] RZ_SUCCESS",
                      std::string("< ") + m.name + " [NORMAL RETURN] RZ_SUCCESS"}));
  }
}

// No record is set, so the read fails before a field is filled. The first and last fields are
// checked.
TEST_F(IdentityTest, FailedReadLeavesTheBufferAsItWas) {
  IdentityBuffer b = fresh_identity();
  EXPECT_EQ(RZPRIIdentityGet(&b), RZ_DATA_NOT_AVAILABLE);
  EXPECT_EQ(b.ComponentId, kFieldSentinel);
  EXPECT_EQ(b.Minor, kFieldSentinel);
}

// The fixture has already connected and cleared the log, so an empty exchange list means that this
// call answers from the library's own values.
TEST_F(IdentityTest, LibraryIdentityNeedsNoDriver) {
  IdentityBuffer b = fresh_identity();
  ASSERT_EQ(RZDAIIdentityGet(&b), RZ_SUCCESS);
  EXPECT_EQ(b.ComponentId, 46u);
  EXPECT_EQ(b.Variant, 1u);
  EXPECT_EQ(b.Major, 7u);
  EXPECT_EQ(b.Minor, 62u);
  EXPECT_TRUE(card_.exchanges().empty());
}

struct RangeMember {
  RZRESULT (*get)(CompatibilityRangeBuffer*);
  std::uint16_t record_type;
};

const RangeMember kRanges[] = {
    {&RZPRISupRangeGet, 0xFD03},     {&RZCFIActRangesPRIGet, 0xFD04}, {&RZMFISupRangeGet, 0xFD0C},
    {&RZCFISupRangeGet, 0xFD0D},     {&RZSTASupRangeGet, 0xFD21},     {&RZMFIActRangesGet, 0xFD22},
    {&RZCFIActRangesSTAGet, 0xFD23}, {&RZDRVSupRangeGet, 0x0827},     {&RZHSISupRangeGet, 0xFD09},
};

// The stored record is role, id and two entries of variant, bottom and top. Num is not a word of
// the record but follows from its length: 8 data words and the type word make 9, and (9 * 2 - 6) /
// 6 = 2. The second entry sits on the upper limits 99 and 255, which are accepted.
TEST_F(RangeTest, EveryRangeIsReadFromItsRecord) {
  for (const RangeMember& m : kRanges) {
    SCOPED_TRACE(m.record_type);
    card_.clear_log();
    card_.set_record(m.record_type, {1, 4, 3, 1, 9, 99, 255, 255});
    CompatibilityRangeBuffer b = fresh_range();
    ASSERT_EQ(m.get(&b), RZ_SUCCESS);
    EXPECT_EQ(b.Role, 1u);
    EXPECT_EQ(b.Id, 4u);
    EXPECT_EQ(b.Num, 2u);
    EXPECT_EQ(b.Vbt[0].Variant, 3);
    EXPECT_EQ(b.Vbt[0].Bottom, 1);
    EXPECT_EQ(b.Vbt[0].Top, 9);
    EXPECT_EQ(b.Vbt[1].Variant, 99);
    EXPECT_EQ(b.Vbt[1].Top, 255);
    EXPECT_EQ(b.Vbt[2].Variant, static_cast<std::int32_t>(0xEEEEEEEE));  // past Num: untouched
    EXPECT_EQ(card_.exchanges(), Exchanges{get(m.record_type)});
    // The length asked for is the room for a full range, not the size of the stored record: type,
    // role and id, then 20 entries of 3 words, 3 + 60 = 63.
    EXPECT_EQ(card_.driver.blocks[0].length, 63);
  }
}

// num is what the buffer holds after the call, for refused lengths as well, because Num is stored
// before it is checked.
struct LengthCase {
  std::uint16_t length;  // the length word the driver reports
  RZRESULT result;
  std::uint32_t num;
};

// Num = (length * 2 - 6) / 6 in unsigned arithmetic.
const LengthCase kLengths[] = {
    {9, RZ_SUCCESS, 2},
    {6, RZ_SUCCESS, 1},
    {5, RZ_INVALID_PARAMETER, 0},
    {3, RZ_INVALID_PARAMETER, 0},
    {2, RZ_INVALID_PARAMETER, 715827882},   // (4 - 6) wraps
    {1, RZ_INVALID_PARAMETER, 715827882},   // (2 - 6) wraps
    {63, RZ_SUCCESS, 20},
    {65, RZ_SUCCESS, 20},
    {66, RZ_INVALID_PARAMETER, 21},
    {0xFFFF, RZ_INVALID_PARAMETER, 21844},
};

// The length the driver reports is varied while the record stays full, so Num can follow the
// length alone. The 6 bytes taken off are the type, role and id words, and an entry takes 6 more.
// Length 5 gives (10 - 6) / 6 = 0, too few; 65 gives 124 / 6 = 20 with the rest dropped; 66 gives
// 126 / 6 = 21, too many.
TEST_F(RangeTest, EntryCountFollowsTheRecordLength) {
  Words record = {0, 5};
  // All 20 entries are alike and valid, so an accepted length passes the later range checks and
  // its last entry has Top 10 whatever the count.
  for (int i = 0; i < 20; ++i) record.insert(record.end(), {48, 1, 10});
  card_.set_record(0x0827, record);
  enable_trace();
  for (const LengthCase& c : kLengths) {
    SCOPED_TRACE(c.length);
    card_.claim_length(0x0827, c.length);
    CompatibilityRangeBuffer b = fresh_range();
    mark_trace();
    EXPECT_EQ(RZDRVSupRangeGet(&b), c.result);
    // Holds on refusal too: the caller finds the refused count in Num while Role still has its
    // fill.
    EXPECT_EQ(b.Num, c.num);
    const auto lines = without_stamps(new_trace_lines());
    if (c.result != RZ_SUCCESS) {
      EXPECT_TRUE(has_line(lines, std::string("<<< function <CompatibilityRangeLtvToBuffer> returned [") +
                                      kNumCheck + "] (RZ_INVALID_PARAMETER, 0x2329, 9001)"));
      EXPECT_EQ(b.Role, 0xEEEEEEEEu);  // refused before the fields
    } else {
      EXPECT_EQ(b.Vbt[c.num - 1].Top, 10);
    }
  }
}

// The words are role, id, then variant, bottom and top for an entry. Five words make one entry and
// eight make two.
struct ValidityCase {
  Words record;
  const char* check;  // null: accepted
};

// The rows fix the order of the checks: Role first, then Variant, Bottom and Top of an entry, and
// last Top against Bottom. A row that breaks several rules expects the earliest one, so {2, 7,
// 100, 0, 0} is refused for its role although its variant and bottom are out of range as well.
const ValidityCase kValidity[] = {
    {{2, 7, 1, 1, 1}, "!((Val->Role == COMP_ROLE_SUPL) || (Val->Role == COMP_ROLE_ACT))"},
    {{0, 7, 1, 5, 4}, "!(Vbt->Top >= Vbt->Bottom)"},
    {{0, 7, 1, 5, 5}, nullptr},
    {{1, 7, 0, 1, 255}, nullptr},
    {{0, 7, 100, 1, 1}, "!INTERVAL (0, <=, Vbt->Variant, <=, 99)"},
    {{0, 7, 1, 0, 1}, "!INTERVAL (1, <=, Vbt->Bottom, <=, 255)"},
    {{0, 7, 1, 256, 256}, "!INTERVAL (1, <=, Vbt->Bottom, <=, 255)"},
    {{0, 7, 1, 1, 256}, "!INTERVAL (1, <=, Vbt->Top, <=, 255)"},
    {{0, 7, 1, 1, 0}, "!INTERVAL (1, <=, Vbt->Top, <=, 255)"},  // before the order check
    {{0, 7, 1, 1, 1, 0xFFFF, 1, 1}, "!INTERVAL (0, <=, Vbt->Variant, <=, 99)"},  // second entry
    {{2, 7, 100, 0, 0}, "!((Val->Role == COMP_ROLE_SUPL) || (Val->Role == COMP_ROLE_ACT))"},
};

// Unlike a refused length, a refused value leaves a filled buffer: the checks run on the buffer
// after the record has been copied in, so a caller must go by the result and not by the contents.
TEST_F(RangeTest, DriverRangesAreCheckedInOrder) {
  enable_trace();
  for (const ValidityCase& c : kValidity) {
    SCOPED_TRACE(c.check ? c.check : "accepted");
    card_.set_record(0xFD21, c.record);
    CompatibilityRangeBuffer b = fresh_range();
    mark_trace();
    const RZRESULT result = RZSTASupRangeGet(&b);
    const auto lines = without_stamps(new_trace_lines());
    if (c.check == nullptr) {
      EXPECT_EQ(result, RZ_SUCCESS);
      continue;
    }
    EXPECT_EQ(result, RZ_INVALID_PARAMETER);
    EXPECT_TRUE(has_line(lines, std::string("<<< function <ValidCompatibilityRangeBuffer> returned [") +
                                    c.check + "] (RZ_INVALID_PARAMETER, 0x2329, 9001)"));
    EXPECT_EQ(b.Role, c.record[0]);  // the fields were filled before the check
  }
}

// The validity check runs inside the conversion, which runs inside the generic read, so the frames
// close in reverse order. Tracing starts after the fixture has connected, which keeps the
// connection's own lines out of the list.
TEST_F(RangeTest, RangeReadIsTracedThroughItsInnerOperations) {
  card_.set_record(0xFD03, {0, 3, 1, 1, 4});
  enable_trace();
  CompatibilityRangeBuffer b = fresh_range();
  ASSERT_EQ(RZPRISupRangeGet(&b), RZ_SUCCESS);
  EXPECT_EQ(call_frames(trace_lines()),
            (Frames{"> RZPRISupRangeGet", "> RZCompatibilityRangeBufferGet",
                    "> CompatibilityRangeLtvToBuffer", "> ValidCompatibilityRangeBuffer",
                    "< ValidCompatibilityRangeBuffer [NORMAL RETURN] RZ_SUCCESS",
                    "< CompatibilityRangeLtvToBuffer [NORMAL RETURN] RZ_SUCCESS",
                    "< RZCompatibilityRangeBufferGet [NORMAL RETURN] RZ_SUCCESS",
                    "< RZPRISupRangeGet [NORMAL RETURN] RZ_SUCCESS"}));
}

// The record is present and valid, so the failure comes from the status alone. Num keeps its fill
// here, since a failed read ends before the count is worked out.
TEST_F(RangeTest, FailedReadLeavesTheBufferAsItWas) {
  card_.record_status[0xFD04] = 6;
  card_.set_record(0xFD04, {0, 3, 1, 1, 4});
  CompatibilityRangeBuffer b = fresh_range();
  EXPECT_EQ(RZCFIActRangesPRIGet(&b), RZ_DATA_NOT_AVAILABLE);
  EXPECT_EQ(b.Num, 0xEEEEEEEEu);
  EXPECT_EQ(b.Role, 0xEEEEEEEEu);
}

// The entry after the first keeps its fill, so a caller may read no further than Num. No exchange
// takes place, as with the library's identity.
TEST_F(RangeTest, LibrarySuppliedRangeWritesOnlyItsEntry) {
  CompatibilityRangeBuffer b = fresh_range();
  ASSERT_EQ(RZDAISupRangeGet(&b), RZ_SUCCESS);
  EXPECT_EQ(b.Role, 0u);
  EXPECT_EQ(b.Id, 7u);
  EXPECT_EQ(b.Num, 1u);
  EXPECT_EQ(b.Vbt[0].Variant, 1);
  EXPECT_EQ(b.Vbt[0].Bottom, 1);
  EXPECT_EQ(b.Vbt[0].Top, 1);
  EXPECT_EQ(b.Vbt[1].Variant, static_cast<std::int32_t>(0xEEEEEEEE));
  EXPECT_TRUE(card_.exchanges().empty());
}

}  // namespace
}  // namespace rz::api::testing
