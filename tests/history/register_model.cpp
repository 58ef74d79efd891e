/*
 * Works out which values a read of a register may return when operations overlap in time. The
 * constructor turns the operations' effects into writes per register, and settle then works out
 * when each write is replaced and what rewrites may have stored. The queries afterwards only look
 * at that result, filtering by visibility where a reader's time span is given.
 */
#include "tests/history/register_model.h"

#include <algorithm>

namespace rz::history {

RegisterModel::RegisterModel(const std::map<std::string, std::string>& initial, const std::vector<Op>& ops) {
  // A register that is only read still gets a first write, holding kNothing when no initial value
  // is known.
  const auto start_register = [&](const std::string& reg) -> Register& {
    auto [it, fresh] = regs_.try_emplace(reg);
    if (fresh) {
      Write first;
      const auto known = initial.find(reg);
      first.values = {known == initial.end() ? std::string(kNothing) : known->second};
      it->second.writes.push_back(first);
    }
    return it->second;
  };
  for (const auto& [reg, value] : initial) start_register(reg);
  for (const Op& op : ops) {
    for (const Effect& e : op.effects) {
      Register& r = start_register(e.reg);
      if (e.kind == EffectKind::kRead) continue;
      Write w;
      w.op = op.id;
      w.start = op.start;
      w.end = op.end;
      w.values.insert(e.values.begin(), e.values.end());
      w.rewrite = e.rewrite;
      // A write that may not have happened adds possible values but never replaces earlier ones.
      w.definite = e.kind == EffectKind::kWrite;
      r.writes.push_back(w);
    }
  }
  // Settling waits until all operations are in, since a write can be replaced by one listed
  // anywhere.
  for (auto& [reg, r] : regs_) settle(r);
}

void RegisterModel::settle(Register& r) {
  std::sort(r.writes.begin(), r.writes.end(), [](const Write& a, const Write& b) { return a.start < b.start; });
  for (Write& w : r.writes) {
    for (const Write& later : r.writes) {
      // Only a write that began after this one ended surely replaces it, and the earliest such end
      // counts. For a write ending at 10, later ones spanning 12 to 20 and 11 to 15 give 15; one
      // starting at 9 overlaps and is ignored.
      if (later.definite && later.start > w.end) w.replaced_at = std::min(w.replaced_at, later.end);
    }
  }
  // Rewrites store values other writes stored: grow their sets until stable.
  for (bool grew = true; grew;) {
    // A rewrite can see another rewrite whose set is still growing, hence the repeated passes.
    // They end because sets only grow, from a finite stock of values.
    grew = false;
    for (Write& w : r.writes) {
      if (!w.rewrite) continue;
      for (const Write& other : r.writes) {
        if (!visible(other, w.start, w.end, w.op)) continue;
        for (const std::string& v : other.values) grew |= w.values.insert(v).second;
      }
    }
  }
}

const RegisterModel::Register* RegisterModel::find(const std::string& reg) const {
  const auto it = regs_.find(reg);
  return it == regs_.end() ? nullptr : &it->second;
}

std::set<std::string> RegisterModel::readable(const std::string& reg, Micros start, Micros end, int reader) const {
  std::set<std::string> out;
  const Register* r = find(reg);
  if (!r) return {kNothing};
  for (const Write& w : r->writes) {
    if (visible(w, start, end, reader)) out.insert(w.values.begin(), w.values.end());
  }
  return out;
}

std::vector<std::string> RegisterModel::sources(const std::string& reg, Micros start, Micros end, int reader) const {
  std::vector<std::string> out;
  const Register* r = find(reg);
  if (!r) return out;
  for (const Write& w : r->writes) {
    if (!visible(w, start, end, reader)) continue;
    std::string values;
    for (const std::string& v : w.values) values += (values.empty() ? "\"" : ", \"") + v + "\"";
    // Gives texts such as #7 (unacknowledged) {"0", "1"}; id 0 is reserved for the initial value.
    out.push_back((w.op == 0 ? std::string("initial") : "#" + std::to_string(w.op)) +
                  (w.definite ? "" : " (unacknowledged)") + " {" + values + "}");
  }
  return out;
}

std::vector<int> RegisterModel::writers(const std::string& reg) const {
  std::vector<int> out;
  if (const Register* r = find(reg)) {
    for (const Write& w : r->writes) {
      if (w.op != 0) out.push_back(w.op);
    }
  }
  return out;
}

}  // namespace rz::history
