#pragma once
// The checker: holds a recorded history against the register model of the
// store. Every read (the final ones included) must see a value the model
// allows, no two slots may hold one profile, a refusal must have a cause
// the store can explain, no operation may take longer than the bound, and
// every problem the actors noted while reading answers counts.

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "tests/history/history.h"

namespace rz::history {

inline constexpr Micros kOperationBound = 15'000'000;

struct Failure {
  std::string check;              // "read", "profile twice", "refused", ...
  std::string text;
  std::vector<int> ops;           // the operations it is about
  std::vector<std::string> regs;  // the registers it is about
  std::vector<std::string> values;  // values it saw that some operation should explain
};

std::vector<Failure> check_history(const std::vector<Op>& ops, const std::map<std::string, std::string>& initial,
                                   const std::vector<std::string>& notes);

// The failures (at most `shown` in full) with the slice of the history
// each is about: the operations on its registers near it in time.
std::string failure_report(const std::vector<Failure>& failures, const std::vector<Op>& ops, std::size_t shown = 12);
// Every operation, then every failure, one line each (RZ_HISTORY_LOG).
std::string full_log(const std::vector<Failure>& failures, const std::vector<Op>& ops);

}  // namespace rz::history
