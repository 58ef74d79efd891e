#include "tests/history/actor.h"

#include <thread>

namespace rz::history {
namespace {

constexpr auto kToolBound = std::chrono::seconds(20);
constexpr std::size_t kAnswerChars = 600;

}  // namespace

void SlotHints::seen(const Op& op) {
  std::vector<std::pair<unsigned, bool>> slots;
  for (const Effect& e : op.effects) {
    if (e.reg.rfind("name/", 0) != 0 || e.values.size() != 1) continue;
    slots.emplace_back(static_cast<unsigned>(std::stoul(e.reg.substr(5))), !e.values[0].empty());
  }
  std::lock_guard lock(mu_);
  for (const auto& [slot, used] : slots) {
    if (slot <= kLastSlot) used_[slot] = used;
  }
}

unsigned SlotHints::in_use(std::mt19937& rng) const {
  std::vector<unsigned> used;
  {
    std::lock_guard lock(mu_);
    for (unsigned s = kFirstChangedSlot; s <= kLastSlot; ++s) {
      if (used_[s]) used.push_back(s);
    }
  }
  if (used.empty()) return std::uniform_int_distribution<unsigned>(kFirstChangedSlot, kLastSlot)(rng);
  return used[std::uniform_int_distribution<std::size_t>(0, used.size() - 1)(rng)];
}

int SlotHints::count() const {
  std::lock_guard lock(mu_);
  int n = 1;
  for (unsigned s = kFirstChangedSlot; s <= kLastSlot; ++s) n += used_[s];
  return n;
}

rz::testing::RunResult run_tool(const std::string& program, const std::vector<std::string>& args) {
  return rz::testing::run_program(rz::testing::command(program, args), kToolBound);
}

std::string command_text(const std::string& program, const std::vector<std::string>& args) {
  std::string out = program;
  for (const std::string& a : args) out += " " + (a.find(' ') == std::string::npos ? a : "'" + a + "'");
  return out;
}

std::string answer_text(const rz::testing::RunResult& r) {
  std::string out = r.out;
  while (!out.empty() && out.back() == '\n') out.pop_back();
  if (!r.err.empty()) out += (out.empty() ? "" : "\n") + r.err;
  while (!out.empty() && out.back() == '\n') out.pop_back();
  if (out.size() > kAnswerChars) out = out.substr(0, kAnswerChars) + "...";
  return out;
}

void unreadable(Op& op) { op.problems.push_back({"answer", "the answer does not read as documented"}); }

void Actor::run() {
  constexpr auto kSlice = std::chrono::milliseconds(20);
  for (;;) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(pause_ms());
    while (!world_.stopping && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(kSlice);
    if (world_.stopping) return;
    step();
  }
}

void Actor::finish(Op op) {
  world_.hints.seen(op);
  world_.history.finish(std::move(op));
}

std::size_t Actor::pick(const std::vector<int>& weights) {
  int total = 0;
  for (int w : weights) total += w;
  int at = between(1, total);
  for (std::size_t i = 0; i < weights.size(); ++i) {
    if ((at -= weights[i]) <= 0) return i;
  }
  return weights.size() - 1;
}

}  // namespace rz::history
