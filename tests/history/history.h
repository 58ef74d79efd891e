#pragma once
// The record of one history: every operation of every actor with its start
// and end time, what it was told and what it answered, and what that answer
// says about the store (its effects). The checker reads only this.

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace rz::history {

// Microseconds since the history began.
using Micros = std::int64_t;

// The value of a register that holds nothing: an empty profile slot, a
// missing registry value.
inline constexpr char kNothing[] = "";

enum class EffectKind {
  kRead,        // the operation saw one of `values`
  kWrite,       // acknowledged: it stored one of `values` (or, with rewrite, what it read)
  kMaybeWrite,  // not acknowledged, yet it may have stored one of `values`
};

struct Effect {
  EffectKind kind = EffectKind::kRead;
  std::string reg;                  // "name/3", "channel/3", "zp_load", ...
  std::vector<std::string> values;
  // A write that stores again what the operation itself read of this
  // register during its run (a whole record written back): any value a
  // read over the operation's interval may see.
  bool rewrite = false;
};

// A refusal the store has to explain, else the checker reports it: by the
// profile `gone` names having been deleted meanwhile, or by fewer than
// `room` slots having been free.
struct Refusal {
  std::string gone;  // a name register, or empty
  int room = 0;      // slots it needed, or 0
};
inline Refusal refused_as_gone(const std::string& name) { return {name, 0}; }
inline Refusal refused_for_room(int needed) { return {"", needed}; }

// Something wrong seen in an answer itself: a check's name and what it found.
struct Problem {
  std::string check;
  std::string text;
};

struct Op {
  int id = 0;
  std::string actor;
  std::string command;
  Micros start = 0;
  Micros end = 0;
  int code = 0;        // exit code or RZ code; -1: no answer
  std::string answer;  // what it printed, shortened
  std::vector<Effect> effects;
  std::optional<Refusal> refusal;
  std::vector<Problem> problems;  // found when the answer was read
};

class History {
 public:
  History() : t0_(std::chrono::steady_clock::now()) {}

  Micros now() const;
  int next_id();
  // A started operation: its id, actor, command and start time.
  Op begin(const std::string& actor, const std::string& command);
  // Its end time is taken now.
  void finish(Op op);
  // A problem outside any operation (a process that died, a deleted WAL).
  void note(const std::string& problem);

  std::vector<Op> ops() const;
  std::vector<std::string> notes() const;

 private:
  std::chrono::steady_clock::time_point t0_;
  mutable std::mutex mu_;
  int next_id_ = 1;
  std::vector<Op> ops_;
  std::vector<std::string> notes_;
};

// Helpers that build effects.
Effect read_of(const std::string& reg, const std::string& value);
Effect write_of(const std::string& reg, const std::string& value);
Effect rewrite_of(const std::string& reg, std::vector<std::string> also = {});
Effect maybe_write_of(const std::string& reg, std::vector<std::string> values);

// Register names.
std::string name_reg(unsigned slot);
std::string channel_reg(unsigned slot);
inline constexpr char kLoadUnloadReg[] = "zp_load";
inline constexpr char kDriverMinorReg[] = "driver_minor";
inline constexpr char kCardChannelReg[] = "card_channel";
std::string extra_reg(const std::string& value_name);  // a value of the test's own key

// A profile's channel when nothing stored one (a fresh profile, a deleted one).
inline constexpr char kDefaultChannel[] = "10";

inline constexpr unsigned kFirstSlot = 1;
inline constexpr unsigned kLastSlot = 14;
// Slot 1 holds "Default" from the start; only the first user's naming of it
// changes it, and nothing deletes it, so the store is never empty again (an
// empty one reads as a fresh "Default").
inline constexpr unsigned kFirstChangedSlot = 2;

// One line for an operation: "#12 3.104-3.151 rzctl-1 rzctl profile add n12 -> 0 "4"".
std::string describe(const Op& op);

}  // namespace rz::history
