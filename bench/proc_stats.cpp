/*
 * Turns text files under /proc/PID into numbers, reading them afresh on every call and keeping
 * nothing in between. CPU time comes from the per-thread scheduler counts, or from the process's
 * stat line when none of those could be read. The memory figures come from two scans of the status
 * file, one per key. -1 marks a figure that was not found.
 */
#include "bench/proc_stats.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace rz::bench {
namespace {

std::int64_t schedstat_ns(int pid) {
  std::error_code ec;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  std::int64_t total = 0;
  bool any = false;
  for (std::filesystem::directory_iterator it(tasks, ec), end; !ec && it != end; it.increment(ec)) {
    std::ifstream in(it->path() / "schedstat");
    std::int64_t ns = 0;
    if (in >> ns) {
      total += ns;
      any = true;
    }
  }
  // any tells threads that have used 0 ns, a valid total, from no count read at all, which sends
  // cpu_ns to stat_ns.
  return any ? total : -1;
}

std::int64_t stat_ns(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return -1;
  // The command name may hold blanks: fields are counted after its ')'.
  const auto close = line.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(line.substr(close + 2));
  std::string field;
  long long utime = 0, stime = 0;
  // The first field after the ')' is number 3, the state, so utime is field 14 and stime field 15.
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stoll(field);
    if (i == 15) stime = std::stoll(field);
  }
  // At 100 ticks per second a tick is 10,000,000 ns: utime 7 and stime 3 give 100,000,000 ns.
  return (utime + stime) * (1000000000LL / ::sysconf(_SC_CLK_TCK));
}

long status_kib(int pid, const char* key) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + std::string(key).size());
  }
  return -1;
}

}  // namespace

std::int64_t cpu_ns(int pid) {
  const std::int64_t ns = schedstat_ns(pid);
  return ns >= 0 ? ns : stat_ns(pid);
}

Memory memory(int pid) { return {status_kib(pid, "VmRSS:"), status_kib(pid, "VmHWM:")}; }

}  // namespace rz::bench
