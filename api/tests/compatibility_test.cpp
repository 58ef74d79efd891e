// The library's compatibility check against an in-process card whose
// driver identity each case sets: the verdict, and the trace that names
// every mismatch.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "api/tests/record_fixture.h"
#include "api/tests/trace_frames.h"

namespace rz::api::testing {
namespace {

using Lines = std::vector<std::string>;
using Words = std::vector<std::uint16_t>;

constexpr std::uint16_t kDriverIdentityRecord = 0x0826;

// The three lines report independent findings, so one check can trace more than one of them.
constexpr char kModeLine[] = "DAI: Compilation mode mismatch";
constexpr char kActorLine[] = "DAI: Actor - Supplier mismatch";
constexpr char kDriverLine[] = "DAI: Dll - Driver mismatch";

// Num takes the full number of entries, but the copy stops at MAX_NUM_VARIANTS, so a list that is
// too long cannot write past Vbt. An empty list gives Num 0, which the library refuses. The
// entries are variant, bottom and top version, in that order.
CompatibilityRangeBuffer actor_range(std::uint32_t id, std::vector<CompatibilityVariant> entries) {
  CompatibilityRangeBuffer b{};
  b.TS = {CompatibilityRangeBufferType, sizeof b};
  b.Role = COMP_ROLE_ACT;
  b.Id = id;
  b.Num = static_cast<std::uint32_t>(entries.size());
  for (std::size_t i = 0; i < entries.size() && i < MAX_NUM_VARIANTS; ++i) b.Vbt[i] = entries[i];
  return b;
}

// Each test starts with a matching driver identity and tracing on. A call to check() replaces
// lines_ and frames_, so the two helpers below describe the latest check only.
class CompatibilityTest : public RecordTest {
 protected:
  void SetUp() override {
    RecordTest::SetUp();
    // Component, variant, major and minor. The last three equal the library's own 1, 7 and 62, so
    // a test gets a mismatch only where it changes something.
    card_.set_record(kDriverIdentityRecord, {41, 1, 7, 62});
    enable_trace();
  }

  // The trace of one check without stamps, and its exit lines in frames_.
  RZRESULT check(CompatibilityRangeBuffer range, std::int32_t mode) {
    // Marks the end of the log first, so that lines from earlier checks in a loop cannot satisfy
    // an expectation. The range is taken by value because the call needs a pointer to a modifiable
    // buffer and the table rows are const.
    mark_trace();
    const RZRESULT verdict = RZDAICompatibilityGet(&range, mode);
    lines_ = without_stamps(new_trace_lines());
    frames_ = call_frames(lines_);
    return verdict;
  }
  bool traced(const std::string& line) const { return has_line(lines_, line); }
  bool exit_traced(const std::string& frame) const { return has_line(frames_, frame); }

  Lines lines_;
  Lines frames_;
};

// Mode 1, interface 7 and variant 1 with versions 1 to 1 match on all points. The filter keeps the
// lines the check writes itself and drops the entry and exit lines of the nested calls, which are
// examined through frames_.
TEST_F(CompatibilityTest, MatchingApplicationAndDriverAreCompatible) {
  EXPECT_EQ(check(actor_range(7, {{1, 1, 1}}), 1), RZ_COMPATIBLE);
  // The lines of the check in order, between the call frames.
  Lines own;
  for (const std::string& line : lines_) {
    if (line.starts_with("DAI") || line.starts_with("DRV") || line.starts_with("Role") ||
        line.starts_with("1:")) {
      own.push_back(line);
    }
  }
  EXPECT_EQ(own, (Lines{"DAI Identity: (C, V, M, m) = (46, 1, 7, 62)",
                        "DRV Identity: (C, V, M, m) = (41, 1, 7, 62)", "DAI Sup Range:",
                        "Role 0, Id 7", "1: Variant 1, Bottom 1, Top 1",
                        "DAI Compatibility: RZ_COMPATIBLE"}));
  // The outermost call returns last, so its exit line ends the frames.
  EXPECT_EQ(frames_.back(), "< RZDAICompatibilityGet [NORMAL RETURN] RZ_COMPATIBLE");
  EXPECT_TRUE(exit_traced("< RZCompatibilityCheck [NORMAL RETURN] RZ_COMPATIBLE"));
  EXPECT_TRUE(exit_traced("< RZIdentityCheck [NORMAL RETURN] RZ_COMPATIBLE"));
  // The identity is the only thing read from the card. The supplier range in the trace comes from
  // the library, not from the driver.
  EXPECT_EQ(card_.exchanges(), std::vector<Exchange>{get(kDriverIdentityRecord)});
}

// mismatch_lines is the complete set: a line not listed must be absent. exit_frames only has to be
// present, and other frames may appear beside it.
struct MismatchCase {
  const char* what;
  CompatibilityRangeBuffer actor;
  std::int32_t mode;
  Words driver;
  std::vector<const char*> mismatch_lines;
  std::vector<const char*> exit_frames;  // nested exit lines that name the reason
};

// Rows before the last change one thing from the matching case of mode 1, actor 7 with {1, 1, 1}
// and driver 1, 7, 62, so that one mismatch line results; the last row breaks all three. Versions
// overlap when the ranges share a number: an actor from 2 to 5 has none in common with the
// supplier's 1 to 1.
const MismatchCase kMismatches[] = {
    {"mode 0", actor_range(7, {{1, 1, 1}}), 0, {41, 1, 7, 62}, {kModeLine}, {}},
    {"driver minor 61", actor_range(7, {{1, 1, 1}}), 1, {41, 1, 7, 61}, {kDriverLine},
     {"< RZIdentityCheck [Id1->Minor != Id2->Minor] RZ_INCOMPATIBLE"}},
    {"driver major 8", actor_range(7, {{1, 1, 1}}), 1, {41, 1, 8, 62}, {kDriverLine},
     {"< RZIdentityCheck [Id1->Major != Id2->Major] RZ_INCOMPATIBLE"}},
    {"actor Num 0", actor_range(7, {}), 1, {41, 1, 7, 62}, {kActorLine},
     {"< ValidCompatibilityRangeBuffer [!INTERVAL (1, <=, Val->Num, <=, MAX_NUM_VARIANTS)] "
      "RZ_INVALID_PARAMETER",
      "< CompatibilityRangeBufferToLtv [ValidCompatibilityRangeBuffer (Val) != RZ_SUCCESS] "
      "RZ_INVALID_PARAMETER",
      "< RZCompatibilityCheck [CompatibilityRangeBufferToLtv (&act, ActBuf) != RZ_SUCCESS] "
      "RZ_INVALID_PARAMETER"}},
    // The ranges are compared: another interface, or no common version.
    {"actor of interface 8", actor_range(8, {{1, 1, 1}}), 1, {41, 1, 7, 62}, {kActorLine},
     {"< RZCompatibilityCheck [act.Id != sup.Id] RZ_INCOMPATIBLE"}},
    {"actor of variant 2", actor_range(7, {{2, 1, 1}}), 1, {41, 1, 7, 62}, {kActorLine},
     {"< RZCompatibilityCheck [!VariantsOverlap (&act, &sup)] RZ_INCOMPATIBLE"}},
    {"actor from version 2", actor_range(7, {{1, 2, 5}}), 1, {41, 1, 7, 62}, {kActorLine},
     {"< RZCompatibilityCheck [!VariantsOverlap (&act, &sup)] RZ_INCOMPATIBLE"}},
    {"everything wrong", actor_range(7, {}), 5, {41, 2, 7, 62},
     {kModeLine, kActorLine, kDriverLine},
     {"< RZIdentityCheck [Id1->Variant != Id2->Variant] RZ_INCOMPATIBLE"}},
};

// The check does not stop at its first mismatch, as the last row with all three lines shows. An
// actor range that is invalid in itself gives RZ_INVALID_PARAMETER in the nested calls, but the
// caller still gets RZ_INCOMPATIBLE.
TEST_F(CompatibilityTest, EveryMismatchIsTracedAndTheCallStillSucceeds) {
  for (const MismatchCase& c : kMismatches) {
    SCOPED_TRACE(c.what);
    // Set for each row, because the card keeps the identity of the row before.
    card_.set_record(kDriverIdentityRecord, c.driver);
    EXPECT_EQ(check(c.actor, c.mode), RZ_INCOMPATIBLE);
    for (const char* line : {kModeLine, kActorLine, kDriverLine}) {
      const bool expected = std::find(c.mismatch_lines.begin(), c.mismatch_lines.end(), line) !=
                            c.mismatch_lines.end();
      EXPECT_EQ(traced(line), expected) << line;
    }
    for (const char* frame : c.exit_frames) EXPECT_TRUE(exit_traced(frame)) << frame;
    EXPECT_TRUE(traced("DAI Compatibility: RZ_INCOMPATIBLE"));
    EXPECT_EQ(frames_.back(), "< RZDAICompatibilityGet [NORMAL RETURN] RZ_INCOMPATIBLE");
  }
}

// The actor's first entry has a variant the supplier lacks. The second, variant 1 with versions 1
// to 3, covers the supplier's version 1, and one such entry is enough whatever its position.
TEST_F(CompatibilityTest, OverlappingEntryOfTheSameVariantIsEnough) {
  EXPECT_EQ(check(actor_range(7, {{2, 1, 9}, {1, 1, 3}}), 1), RZ_COMPATIBLE);
  // The component id is not compared.
  card_.set_record(kDriverIdentityRecord, {99, 1, 7, 62});
  EXPECT_EQ(check(actor_range(7, {{1, 1, 1}}), 1), RZ_COMPATIBLE);
}

// Mode 0 is a mismatch too, yet its line must not appear: the driver identity is read before the
// comparisons start, and a failed read ends the call without a verdict. The library's own identity
// is traced before that read.
TEST_F(CompatibilityTest, UnreadableDriverIdentityEndsTheCheck) {
  card_.record_status[kDriverIdentityRecord] = 66;
  EXPECT_EQ(check(actor_range(7, {{1, 1, 1}}), 0), RZ_DATA_NOT_AVAILABLE);
  EXPECT_EQ(frames_.back(),
            "< RZDAICompatibilityGet [RZDRVIdentityGet (&DRV) != RZ_SUCCESS] RZ_DATA_NOT_AVAILABLE");
  EXPECT_TRUE(traced("DAI Identity: (C, V, M, m) = (46, 1, 7, 62)"));
  EXPECT_FALSE(traced(kModeLine));
}

// A header to put on an otherwise valid actor buffer; it plays no part when null_buffer is set.
struct HeaderCase {
  bool null_buffer;
  RZTypeSize header;
  const char* check;
};

const HeaderCase kHeaders[] = {
    {true, {}, "Val == NULL"},
    {false, {IdentityBufferType, 260}, "Val->TS.Type != CompatibilityRangeBufferType"},
    {false, {CompatibilityRangeBufferType, 259}, "Val->TS.Size != sizeof (CompatibilityRangeBuffer)"},
};

// The range itself would be compatible, so only the pointer or the header can cause the refusal.
// It comes before the driver identity is read, which keeps the exchange log empty.
TEST_F(CompatibilityTest, WrongActorBufferIsRefusedBeforeTheDriver) {
  for (const HeaderCase& c : kHeaders) {
    SCOPED_TRACE(c.check);
    CompatibilityRangeBuffer b = actor_range(7, {{1, 1, 1}});
    b.TS = c.header;
    EXPECT_EQ(RZDAICompatibilityGet(c.null_buffer ? nullptr : &b, 1), RZ_INVALID_PARAMETER);
    EXPECT_NE(last_exit().find(exit_shows(c.check, "RZ_INVALID_PARAMETER")), std::string::npos);
  }
  EXPECT_TRUE(card_.exchanges().empty());
}

// Derives from ApiTest directly, so no card is set up.
class NoCardCompatibilityTest : public ApiTest {};

// The failed connection is not reported as such. The caller gets the same result and the same
// failed check as for a driver whose identity cannot be read.
TEST_F(NoCardCompatibilityTest, NoDriverMeansNoData) {
  CompatibilityRangeBuffer b = actor_range(7, {{1, 1, 1}});
  EXPECT_EQ(RZDAICompatibilityGet(&b, 1), RZ_DATA_NOT_AVAILABLE);
  RZCHAR text[256];
  std::uint32_t size = 256;
  ASSERT_EQ(RZReturnStringGet(text, &size), RZ_SUCCESS);
  EXPECT_NE(rz::text::narrow(std::u16string_view(text, size)).find("RZDRVIdentityGet (&DRV) != RZ_SUCCESS"),
            std::string::npos);
}

}  // namespace
}  // namespace rz::api::testing
