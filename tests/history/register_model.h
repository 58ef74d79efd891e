#pragma once
// The store as a set of registers (a profile slot's name, its channel, a
// setting), each a value that writes replace. From the recorded writes it
// answers which values a read over an interval may legitimately see: the
// value of any write that began before the read ended and that no other
// acknowledged write replaced before the read began (one that began after it
// ended and ended before the read began). Reads that overlap writes may so
// see either value; nothing depends on how the actors' runs were timed.
//
// A rewrite (a whole record written back) stores what its operation read of
// the register during its run, so its values are those a read over its own
// interval may see; they are found by repeating until nothing changes. A
// write that was not acknowledged may have happened: its values count, but
// it replaces nothing.

#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/history/history.h"

namespace rz::history {

class RegisterModel {
 public:
  // initial: each register's value when the history began; a register
  // missing there started as kNothing.
  RegisterModel(const std::map<std::string, std::string>& initial, const std::vector<Op>& ops);

  // What a read over [start, end] by operation `reader` (whose own writes
  // it cannot see) may return.
  std::set<std::string> readable(const std::string& reg, Micros start, Micros end, int reader = 0) const;
  // The operations whose writes give those values, for messages ("initial"
  // for the value the history began with).
  std::vector<std::string> sources(const std::string& reg, Micros start, Micros end, int reader = 0) const;
  // Every write of a register, in start order, for the history slice.
  std::vector<int> writers(const std::string& reg) const;

 private:
  static constexpr Micros kBeforeAll = std::numeric_limits<Micros>::min() / 2;
  static constexpr Micros kNever = std::numeric_limits<Micros>::max();

  struct Write {
    int op = 0;  // 0: the initial value
    Micros start = kBeforeAll;
    Micros end = kBeforeAll;
    std::set<std::string> values;
    bool rewrite = false;
    bool definite = true;
    Micros replaced_at = kNever;  // earliest end of a definite write that began after this one ended
  };
  struct Register {
    std::vector<Write> writes;
  };

  bool visible(const Write& w, Micros start, Micros end, int reader) const {
    return w.op != reader && w.start < end && w.replaced_at >= start;
  }
  const Register* find(const std::string& reg) const;
  void settle(Register& r);

  std::map<std::string, Register> regs_;
};

}  // namespace rz::history
