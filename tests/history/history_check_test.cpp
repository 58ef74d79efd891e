// The history checker on small made-up histories: each finds exactly the
// checks it should, and a correct history passes however its operations
// overlap. Times are in microseconds; "final" reads come after everything.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/history/history_check.h"

namespace rz::history {
namespace {

// One operation of a made-up history. Its id comes from its position in the case, while the times
// alone say what overlaps, so steps need not be listed in time order.
struct Step {
  const char* actor;
  Micros start, end;
  std::vector<Effect> effects;
  std::optional<Refusal> refusal = std::nullopt;
};

// Registers left out of `initial` start out holding nothing, which is why many cases can begin
// with an empty map and still expect a read of "" to be legal.
struct Case {
  const char* what;
  std::map<std::string, std::string> initial;
  std::vector<Step> steps;
  std::set<std::string> found;  // the checks that must fail, no others
};

// These must stay above kCases: all of them are initialized at run time, in the order they are
// defined in this file, and the table copies these strings.
const std::string kName = name_reg(2);
const std::string kChannel = channel_reg(2);

// Unlike read_of, takes a list, for a read that may have seen one of several values.
Effect reads(const std::string& reg, std::vector<std::string> values) {
  return {EffectKind::kRead, reg, std::move(values), false};
}

// Gives each of the 14 slots its own name, p1 to p14, so no slot counts as free.
std::map<std::string, std::string> all_slots_used() {
  std::map<std::string, std::string> m;
  for (unsigned s = kFirstSlot; s <= kLastSlot; ++s) m[name_reg(s)] = "p" + std::to_string(s);
  return m;
}

// Most cases come in pairs that differ in one detail, such as an overlap or the value read, to pin
// down both sides of a rule. In the rewrite case with three writers, b runs from 20 to 30 and can
// read "5" before c stores "7" at 22 to 25, then write "5" back after it, so "5" at the end is
// correct. Without c, "10" at the end fails, because a had replaced it by 10, before b began. In
// the bound case one microsecond over the limit is enough.
const Case kCases[] = {
    {"a read after an acknowledged write sees it",
     {},
     {{"a", 0, 10, {write_of(kName, "x")}}, {"b", 20, 30, {read_of(kName, "x")}}},
     {}},
    {"a read after an acknowledged write that sees the old value is stale",
     {},
     {{"a", 0, 10, {write_of(kName, "x")}}, {"b", 20, 30, {read_of(kName, "")}}},
     {"read"}},
    {"a read overlapping a write may see the old value",
     {},
     {{"a", 0, 10, {write_of(kName, "x")}}, {"b", 5, 15, {read_of(kName, "")}}},
     {}},
    {"a read overlapping a write may see the new value",
     {},
     {{"a", 0, 10, {write_of(kName, "x")}}, {"b", 5, 15, {read_of(kName, "x")}}},
     {}},
    {"a read cannot see a write that began after it ended",
     {},
     {{"b", 0, 10, {read_of(kName, "x")}}, {"a", 20, 30, {write_of(kName, "x")}}},
     {"read"}},
    {"a change replaced by a later acknowledged one is gone at the end",
     {},
     {{"a", 0, 10, {write_of(kName, "x")}}, {"b", 20, 30, {write_of(kName, "y")}}, {"final", 40, 50, {read_of(kName, "x")}}},
     {"end state"}},
    {"an acknowledged change missing at the end is lost",
     {{kName, "old"}},
     {{"a", 0, 10, {write_of(kName, "x")}}, {"final", 40, 50, {read_of(kName, "old")}}},
     {"end state"}},
    {"of two overlapping changes either may stand (the first)",
     {},
     {{"a", 0, 10, {write_of(kName, "x")}}, {"b", 5, 15, {write_of(kName, "y")}}, {"final", 40, 50, {read_of(kName, "x")}}},
     {}},
    {"of two overlapping changes either may stand (the second)",
     {},
     {{"a", 0, 10, {write_of(kName, "x")}}, {"b", 5, 15, {write_of(kName, "y")}}, {"final", 40, 50, {read_of(kName, "y")}}},
     {}},
    {"a value nothing acknowledged wrote is not allowed",
     {},
     {{"a", 0, 10, {write_of(kName, "x")}}, {"final", 40, 50, {read_of(kName, "z")}}},
     {"end state"}},
    {"an unacknowledged write may have happened",
     {},
     {{"a", 0, 10, {maybe_write_of(kName, {"x"})}}, {"final", 40, 50, {read_of(kName, "x")}}},
     {}},
    {"an unacknowledged write may have not happened",
     {},
     {{"a", 0, 10, {maybe_write_of(kName, {"x"})}}, {"final", 40, 50, {read_of(kName, "")}}},
     {}},
    {"an unacknowledged write replaces nothing",
     {},
     {{"a", 0, 10, {write_of(kName, "x")}}, {"b", 20, 30, {maybe_write_of(kName, {"y"})}}, {"final", 40, 50, {read_of(kName, "x")}}},
     {}},
    {"a rewrite may store back a value it read while another write ran",
     {{kChannel, "10"}},
     {{"a", 0, 10, {write_of(kChannel, "5")}},
      {"b", 20, 30, {rewrite_of(kChannel)}},
      {"c", 22, 25, {write_of(kChannel, "7")}},
      {"final", 40, 50, {read_of(kChannel, "5")}}},
     {}},
    {"a rewrite stores no value that was gone before it began",
     {{kChannel, "10"}},
     {{"a", 0, 10, {write_of(kChannel, "5")}}, {"b", 20, 30, {rewrite_of(kChannel)}}, {"final", 40, 50, {read_of(kChannel, "10")}}},
     {"end state"}},
    {"a rewrite keeps what it read",
     {{kChannel, "10"}},
     {{"a", 0, 10, {write_of(kChannel, "5")}}, {"b", 20, 30, {rewrite_of(kChannel)}}, {"final", 40, 50, {read_of(kChannel, "5")}}},
     {}},
    {"an operation does not read its own write (a toggle that read a stale value)",
     {{kLoadUnloadReg, "1"}},
     {{"rzmon", 0, 10, {reads(kLoadUnloadReg, {"0"}), write_of(kLoadUnloadReg, "1")}}},
     {"read"}},
    {"one profile in two slots",
     {},
     {{"a", 0, 10, {write_of(name_reg(2), "x"), write_of(name_reg(3), "x")}},
      {"final", 40, 50, {read_of(name_reg(2), "x"), read_of(name_reg(3), "x")}}},
     {"profile twice"}},
    {"a profile refused as gone while it was there all along",
     {{kName, "a"}},
     {{"a", 10, 20, {}, refused_as_gone(kName)}},
     {"refused"}},
    {"a profile refused as gone while another program deleted it",
     {{kName, "a"}},
     {{"b", 5, 15, {write_of(kName, "")}}, {"a", 10, 20, {}, refused_as_gone(kName)}},
     {}},
    {"refused for want of room while slots were free",
     {{name_reg(1), "Default"}},
     {{"a", 10, 20, {}, refused_for_room(1)}},
     {"refused"}},
    {"refused for want of room with every slot in use",
     all_slots_used(),
     {{"a", 10, 20, {}, refused_for_room(1)}},
     {}},
    {"a refusal either cause may explain, explained by the room",
     all_slots_used(),
     {{"a", 10, 20, {}, Refusal{kName, 1}}},
     {}},
    {"a refusal either cause may explain, explained by neither",
     {{name_reg(1), "Default"}, {kName, "a"}},
     {{"a", 10, 20, {}, Refusal{kName, 1}}},
     {"refused"}},
    {"an operation longer than the bound",
     {},
     {{"a", 0, kOperationBound + 1, {}}},
     {"bound"}},
};

// Compares sets of check names, so a case fails on a missing check as well as on an extra one, but
// not on how often a check fired. EXPECT_EQ lets the remaining cases run after a mismatch, and the
// trace names the case concerned.
TEST(HistoryCheck, FindsWhatEachHistoryHoldsAndNothingElse) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    std::vector<Op> ops;
    for (const Step& s : c.steps) {
      Op op;
      // Ids run from 1 and must differ within a case, since the model and the report tell
      // operations apart by them.
      op.id = static_cast<int>(ops.size()) + 1;
      op.actor = s.actor;
      op.command = "step";
      op.start = s.start;
      op.end = s.end;
      op.effects = s.effects;
      op.refusal = s.refusal;
      ops.push_back(op);
    }
    // No notes are passed, so "process" can never turn up among the checks found.
    const std::vector<Failure> failures = check_history(ops, c.initial, {});
    std::set<std::string> found;
    for (const Failure& f : failures) found.insert(f.check);
    EXPECT_EQ(found, c.found) << failure_report(failures, ops);
  }
}

// The operation has no effects, no refusal and zero duration, so the noted problem and the note
// are the only things that can fail.
TEST(HistoryCheck, NotesAndProblemsOfAnswersAreFailures) {
  Op op;
  op.id = 1;
  op.actor = "rzctl-1";
  op.problems.push_back({"store agrees", "the list names \"x\" as profile 3 but there is no key Config03"});
  // The vector made from op lives only until this statement ends; that suffices because the
  // failures hold their own copies of texts and ids.
  const std::vector<Failure> failures = check_history({op}, {}, {"rzmon holds a deleted registry.db-wal"});
  // Has to stop the test on a wrong count, as the lines below index both elements.
  ASSERT_EQ(failures.size(), 2u);
  // Notes come first because run records them before it looks at any operation.
  EXPECT_EQ(failures[0].check, "process");
  EXPECT_EQ(failures[1].check, "store agrees");
}

}  // namespace
}  // namespace rz::history
