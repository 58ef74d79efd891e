/*
 * Judges a recorded history and turns the verdict into text. check_history builds a Checker, which
 * walks the operations in the order given, asks the RegisterModel what a register may have held
 * during each one, and collects Failures. failure_report counts those by check and prints the
 * first ones, each with the operations slice selects as its context; full_log prints everything.
 * Checker refers to the caller's operations and the report helpers pass around pointers into the
 * caller's vectors, so both must stay alive and unchanged meanwhile.
 */
#include "tests/history/history_check.h"

#include <algorithm>
#include <limits>
#include <set>

#include "tests/history/register_model.h"

namespace rz::history {
namespace {

std::string quoted(const std::string& v) { return v.empty() ? "(nothing)" : "\"" + v + "\""; }

std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : "; ") + p;
  return out;
}

std::string seen_text(const std::vector<std::string>& values) {
  std::string out;
  for (const std::string& v : values) out += (out.empty() ? "" : " or ") + quoted(v);
  return out;
}

bool is_name(const std::string& reg) { return reg.rfind("name/", 0) == 0; }

// Meant for one run: out_ is never cleared, so a second run would return the first one's failures
// again.
class Checker {
 public:
  Checker(const std::vector<Op>& ops, const std::map<std::string, std::string>& initial)
      : ops_(ops), model_(initial, ops) {}

  std::vector<Failure> run(const std::vector<std::string>& notes) {
    for (const std::string& n : notes) out_.push_back({"process", n, {}, {}, {}});
    for (const Op& op : ops_) {
      for (const Problem& p : op.problems) out_.push_back({p.check, describe(op) + ": " + p.text, {op.id}, regs_of(op), {}});
      // Exactly 15,000,000 microseconds still passes; the limit must be exceeded.
      if (op.end - op.start > kOperationBound) {
        out_.push_back({"bound", describe(op) + ": took " + std::to_string((op.end - op.start) / 1000) +
                                     " ms, more than 15 s", {op.id}, {}, {}});
      }
      for (const Effect& e : op.effects) {
        // Writes are not judged themselves; they matter through the model, which got all
        // operations in the constructor.
        if (e.kind == EffectKind::kRead) check_read(op, e);
      }
      check_unique(op);
      if (op.refusal) check_refusal(op, *op.refusal);
    }
    return out_;
  }

 private:
  static std::vector<std::string> regs_of(const Op& op) {
    std::vector<std::string> out;
    for (const Effect& e : op.effects) out.push_back(e.reg);
    return out;
  }

  // The values of a read are alternatives, so one the model allows is enough to pass. A read with
  // no values at all always fails.
  void check_read(const Op& op, const Effect& e) {
    const std::set<std::string> allowed = model_.readable(e.reg, op.start, op.end, op.id);
    for (const std::string& v : e.values) {
      if (allowed.count(v)) return;
    }
    // The actor name "final" changes only the check's name and the wording; the allowed values are
    // worked out the same way.
    const bool final = op.actor == "final";
    out_.push_back({final ? "end state" : "read",
                    describe(op) + ": " + e.reg + " read " + seen_text(e.values) + ", but " +
                        (final ? "at the end" : "during this operation") +
                        " it may only hold what these writes left: " + joined(model_.sources(e.reg, op.start, op.end, op.id)),
                    {op.id},
                    {e.reg},
                    e.values});
  }

  // One read showing one name in two slots.
  void check_unique(const Op& op) {
    std::map<std::string, std::set<std::string>> slots_of;
    for (const Effect& e : op.effects) {
      // A read with several candidate values does not prove which one the slot held, and many
      // slots may be empty at once, so neither counts as evidence of a duplicate.
      if (e.kind == EffectKind::kRead && is_name(e.reg) && e.values.size() == 1 && !e.values[0].empty()) {
        slots_of[e.values[0]].insert(e.reg);
      }
    }
    for (const auto& [name, slots] : slots_of) {
      if (slots.size() < 2) continue;
      std::string where;
      for (const std::string& s : slots) where += (where.empty() ? "" : ", ") + s;
      out_.push_back({"profile twice", describe(op) + ": profile " + quoted(name) + " is in " + where,
                      {op.id}, std::vector<std::string>(slots.begin(), slots.end()), {name}});
    }
  }

  // Whether the register may have been empty (or, with empty false, in use) at some moment of the
  // operation. Both can hold for one register when a write overlaps the operation.
  bool possibly(const std::string& reg, const Op& op, bool empty) const {
    for (const std::string& v : model_.readable(reg, op.start, op.end, op.id)) {
      if (v.empty() == empty) return true;
    }
    return false;
  }

  // Either cause excuses the refusal: the named profile may have been gone, or too few slots may
  // have been free. A failure is recorded only when neither fits.
  void check_refusal(const Op& op, const Refusal& r) {
    if (!r.gone.empty() && possibly(r.gone, op, true)) return;
    int possibly_used = 0;
    for (unsigned s = kFirstSlot; s <= kLastSlot; ++s) possibly_used += possibly(name_reg(s), op, false);
    // Counting every slot that may have been in use gives the lowest possible number of free ones,
    // in the store's favour. With only slot 1 ever used, 14 - 1 = 13 were free, so a refusal for 1
    // slot fails; with all 14 used, 0 < 1 explains it. kLastSlot serves as the slot count because
    // slots start at 1.
    const int fewest_free = static_cast<int>(kLastSlot) - possibly_used;
    if (r.room > 0 && fewest_free < r.room) return;
    std::string why;
    if (!r.gone.empty()) {
      why = "no program deleted " + r.gone + " before or during it (it held " +
            joined(model_.sources(r.gone, op.start, op.end, op.id)) + ")";
    }
    if (r.room > 0) {
      why += (why.empty() ? "" : ", and ") + std::string("at least ") + std::to_string(fewest_free) +
             " slots were free all along and it needed " + std::to_string(r.room);
    }
    out_.push_back({"refused", describe(op) + ": refused, yet " + why, {op.id},
                    r.gone.empty() ? std::vector<std::string>{} : std::vector<std::string>{r.gone}, {}});
  }

  const std::vector<Op>& ops_;
  RegisterModel model_;
  std::vector<Failure> out_;
};

// The operations a failure is about, and the writes of its registers just
// before and after them.
std::vector<const Op*> slice(const Failure& f, const std::vector<Op>& ops) {
  constexpr std::size_t kBefore = 8;
  constexpr std::size_t kAfter = 3;
  const auto named = [&](const Op& op) { return std::find(f.ops.begin(), f.ops.end(), op.id) != f.ops.end(); };
  const std::set<std::string> regs(f.regs.begin(), f.regs.end());
  // An operation that names a value the failure saw (a profile's name is
  // unique to the operation that made it), wherever it wrote it.
  const auto mentions = [&](const Op& op) {
    for (const std::string& v : f.values) {
      // The length and the leading 'n' keep short values such as channel "10" from matching
      // unrelated commands and answers.
      if (v.size() > 2 && v[0] == 'n' && (op.command + " " + op.answer).find(v) != std::string::npos) return true;
    }
    return false;
  };
  std::vector<const Op*> touching;  // in start order
  std::set<const Op*> keep;
  for (const Op& op : ops) {
    bool writes = false;
    for (const Effect& e : op.effects) writes |= e.kind != EffectKind::kRead && regs.count(e.reg) != 0;
    if (writes || named(op)) touching.push_back(&op);
    if (mentions(op) && !named(op)) {
      bool wrote = false;
      for (const Effect& e : op.effects) wrote |= e.kind != EffectKind::kRead;
      // Operations that merely showed the name and succeeded are left out; those that wrote
      // something or returned a nonzero code may explain the failure, however far away in time.
      if (wrote || op.code != 0) keep.insert(&op);
    }
  }
  std::sort(touching.begin(), touching.end(), [](const Op* a, const Op* b) { return a->start < b->start; });
  for (std::size_t i = 0; i < touching.size(); ++i) {
    if (!named(*touching[i])) continue;
    // The window counts touching operations, not time: a failing one at index 10 keeps 2 to 13,
    // one at index 3 keeps 0 to 6. The test on i stops the unsigned subtraction from wrapping.
    for (std::size_t j = i >= kBefore ? i - kBefore : 0; j < touching.size() && j <= i + kAfter; ++j) keep.insert(touching[j]);
  }
  std::vector<const Op*> out(keep.begin(), keep.end());
  // The set removed duplicates but is ordered by address, so start order has to be restored.
  std::sort(out.begin(), out.end(), [](const Op* a, const Op* b) { return a->start < b->start; });
  return out;
}

// The first failure of each check, then the others in order.
std::vector<const Failure*> in_report_order(const std::vector<Failure>& failures) {
  std::vector<const Failure*> first, rest;
  std::set<std::string> seen;
  // Failures of checks read, read, bound come out as read, bound, read, so a report cut at `shown`
  // reaches each kind before it repeats one.
  for (const Failure& f : failures) (seen.insert(f.check).second ? first : rest).push_back(&f);
  first.insert(first.end(), rest.begin(), rest.end());
  return first;
}

}  // namespace

std::vector<Failure> check_history(const std::vector<Op>& ops, const std::map<std::string, std::string>& initial,
                                   const std::vector<std::string>& notes) {
  return Checker(ops, initial).run(notes);
}

std::string failure_report(const std::vector<Failure>& failures, const std::vector<Op>& ops, std::size_t shown) {
  std::map<std::string, int> counts;
  for (const Failure& f : failures) ++counts[f.check];
  std::string out = std::to_string(failures.size()) + " failed checks:";
  for (const auto& [check, n] : counts) out += " " + check + " " + std::to_string(n) + ";";
  out += "\n";
  const std::vector<const Failure*> ordered = in_report_order(failures);
  for (std::size_t i = 0; i < ordered.size() && i < shown; ++i) {
    const Failure& f = *ordered[i];
    out += "\n[" + f.check + "] " + f.text + "\n";
    for (const Op* op : slice(f, ops)) out += "    " + describe(*op) + "\n";
  }
  if (failures.size() > shown) out += "\n(" + std::to_string(failures.size() - shown) + " more not shown)\n";
  return out;
}

std::string full_log(const std::vector<Failure>& failures, const std::vector<Op>& ops) {
  std::vector<const Op*> ordered;
  for (const Op& op : ops) ordered.push_back(&op);
  // The operations arrive in whatever order the caller recorded them; sorting pointers gives a
  // timeline without copying them.
  std::sort(ordered.begin(), ordered.end(), [](const Op* a, const Op* b) { return a->start < b->start; });
  std::string out;
  for (const Op* op : ordered) out += describe(*op) + "\n";
  out += "\n";
  for (const Failure& f : failures) out += "[" + f.check + "] " + f.text + "\n";
  return out;
}

}  // namespace rz::history
