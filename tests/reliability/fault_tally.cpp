/*
 * Sums fault results by kind in one process-wide map guarded by a mutex. count_fault() adds to it,
 * fault_counts() hands out a snapshot, and the map's owner prints the totals when static objects
 * are destroyed.
 */
#include "tests/reliability/fault_tally.h"

#include <cstdio>
#include <mutex>

namespace rz::reliability {
namespace {

struct Tally {
  std::mutex mu;
  std::map<std::string, FaultCount> counts;
  ~Tally() {
    for (const auto& [kind, c] : counts)
      std::printf("fault-figures: %-34s injected %u survived %u calls %u longest %u ms\n",
                  kind.c_str(), c.injected, c.survived, c.calls, c.longest_ms);
  }
};

// Built on first use, so a run that counts no fault and asks for no counts prints nothing.
Tally& tally() {
  static Tally t;
  return t;
}

}  // namespace

void count_fault(const std::string& kind, bool survived, std::uint32_t calls,
                 std::uint32_t longest_ms) {
  std::lock_guard lock(tally().mu);
  FaultCount& c = tally().counts[kind];
  ++c.injected;
  if (survived) ++c.survived;
  c.calls += calls;
  if (longest_ms > c.longest_ms) c.longest_ms = longest_ms;
}

std::map<std::string, FaultCount> fault_counts() {
  std::lock_guard lock(tally().mu);
  return tally().counts;
}

}  // namespace rz::reliability
