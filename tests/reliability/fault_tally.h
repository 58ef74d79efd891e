#pragma once
// Faults injected and survived, counted by kind for the figures: each test
// adds its counts, and the tally prints one line per kind at the end of the
// test binary ("fault-figures: KIND injected N survived M").

#include <cstdint>
#include <map>
#include <string>

namespace rz::reliability {

struct FaultCount {
  std::uint32_t injected = 0;
  std::uint32_t survived = 0;
  std::uint32_t calls = 0;    // calls made while the fault was in force
  std::uint32_t longest_ms = 0;
};

void count_fault(const std::string& kind, bool survived, std::uint32_t calls,
                 std::uint32_t longest_ms);
std::map<std::string, FaultCount> fault_counts();

}  // namespace rz::reliability
