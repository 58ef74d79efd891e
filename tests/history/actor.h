#pragma once
// An actor of the history test: one thread that acts on the device root
// again and again until told to stop, recording every operation. Actors
// choose their operations from a generator started from the mix number; which profiles they aim
// at comes from what the last reads listed (a hint only: the checker never
// relies on it), so that several actors work on the same profiles at once.

#include <atomic>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "tests/history/history.h"
#include "tests/support/child_process.h"

namespace rz::history {

// The slots the actors last saw in use.
class SlotHints {
 public:
  static constexpr int kNearlyFull = 11;
  static constexpr int kNearlyEmpty = 4;

  void seen(const Op& op);
  // A slot that is probably in use (2 to 14); any such slot when none is.
  unsigned in_use(std::mt19937& rng) const;
  // How many slots are probably in use (slot 1 included).
  int count() const;
  // Weights of operations that add or remove profiles: lower near a full
  // or an empty store, so that the store stays between the two mostly.
  int grow(int weight) const { return count() >= kNearlyFull ? weight / 4 + 1 : weight; }
  int shrink(int weight) const { return count() <= kNearlyEmpty ? weight / 4 + 1 : weight; }

 private:
  mutable std::mutex mu_;
  bool used_[kLastSlot + 1] = {};
};

struct World {
  History history;
  SlotHints hints;
  std::filesystem::path scratch;  // files the actors write (imports), outside the device root
  std::atomic<bool> stopping{false};
};

// Runs a program of this build, bounded well past the operation bound, so
// that a hung one ends and its time is still recorded.
rz::testing::RunResult run_tool(const std::string& program, const std::vector<std::string>& args);
// "rzctl profile add n12" from a program and its arguments.
std::string command_text(const std::string& program, const std::vector<std::string>& args);
// A program's output as recorded: standard output, then standard error.
std::string answer_text(const rz::testing::RunResult& r);
// An answer that does not read as documented is a problem of its own.
void unreadable(Op& op);

class Actor {
 public:
  Actor(std::string name, World& world, unsigned mix) : name_(std::move(name)), world_(world), rng_(mix) {}
  virtual ~Actor() = default;
  Actor(const Actor&) = delete;
  Actor& operator=(const Actor&) = delete;

  // Pauses a random moment and steps, until the world stops.
  void run();
  virtual void step() = 0;
  const std::string& name() const { return name_; }

 protected:
  Op begin(const std::string& command) { return world_.history.begin(name_, command); }
  void finish(Op op);
  // Runs a program of this build as one operation; after(op, result) reads
  // its answer into the operation.
  template <class After>
  void tool_operation(const std::string& program, const std::vector<std::string>& args, After after) {
    Op op = begin(command_text(program, args));
    const rz::testing::RunResult r = run_tool(program, args);
    op.code = r.code;
    op.answer = answer_text(r);
    after(op, r);
    finish(std::move(op));
  }
  // A number from lo to hi.
  int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool chance(int percent) { return between(1, 100) <= percent; }
  // An index into weights, each chosen in proportion to its weight.
  std::size_t pick(const std::vector<int>& weights);
  // A fresh profile name, unique in the whole history: "n" and a number.
  std::string fresh_name() { return "n" + std::to_string(world_.history.next_id()); }
  virtual int pause_ms() { return between(0, 25); }

  std::string name_;
  World& world_;
  std::mt19937 rng_;
};

}  // namespace rz::history
