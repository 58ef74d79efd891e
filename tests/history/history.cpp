/*
 * Ids, timestamps and collects operations for actors on several threads, with one mutex guarding
 * the id counter, the finished operations and the notes. An Op from begin belongs to its caller
 * and enters the record only when finish appends it, so the record need not be in order of id or
 * start. The free functions build effects and register names, and describe renders an operation as
 * one line.
 */
#include "tests/history/history.h"

#include <cstdio>

namespace rz::history {

Micros History::now() const {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0_).count();
}

int History::next_id() {
  // Taken here and released on return; begin relies on that and must not hold the non-recursive
  // mutex itself.
  std::lock_guard lock(mu_);
  return next_id_++;
}

Op History::begin(const std::string& actor, const std::string& command) {
  Op op;
  op.id = next_id();
  op.actor = actor;
  op.command = command;
  // Read last, so waiting for the id is not counted as part of the operation.
  op.start = now();
  return op;
}

void History::finish(Op op) {
  // Read before locking, so contention on the record does not lengthen the operation.
  op.end = now();
  std::lock_guard lock(mu_);
  ops_.push_back(std::move(op));
}

void History::note(const std::string& problem) {
  std::lock_guard lock(mu_);
  notes_.push_back(problem);
}

std::vector<Op> History::ops() const {
  // The copy is made under the lock, so callers can walk it while others append.
  std::lock_guard lock(mu_);
  return ops_;
}

std::vector<std::string> History::notes() const {
  std::lock_guard lock(mu_);
  return notes_;
}

Effect read_of(const std::string& reg, const std::string& value) { return {EffectKind::kRead, reg, {value}, false}; }

Effect write_of(const std::string& reg, const std::string& value) {
  return {EffectKind::kWrite, reg, {value}, false};
}

Effect rewrite_of(const std::string& reg, std::vector<std::string> also) {
  return {EffectKind::kWrite, reg, std::move(also), true};
}

Effect maybe_write_of(const std::string& reg, std::vector<std::string> values) {
  return {EffectKind::kMaybeWrite, reg, std::move(values), false};
}

std::string name_reg(unsigned slot) { return "name/" + std::to_string(slot); }
std::string channel_reg(unsigned slot) { return "channel/" + std::to_string(slot); }
std::string extra_reg(const std::string& value_name) { return "extra/" + value_name; }

std::string describe(const Op& op) {
  char times[64];
  std::snprintf(times, sizeof times, "%.3f-%.3f", static_cast<double>(op.start) / 1e6,
                static_cast<double>(op.end) / 1e6);
  std::string answer = op.answer;
  for (char& c : answer) {
    if (c == '\n') c = '|';
  }
  // 157 characters plus the dots keep a cut answer at 160.
  if (answer.size() > 160) answer = answer.substr(0, 157) + "...";
  return "#" + std::to_string(op.id) + " " + times + " " + op.actor + ": " + op.command + " -> " +
         std::to_string(op.code) + " \"" + answer + "\"";
}

}  // namespace rz::history
