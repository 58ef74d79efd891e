#pragma once
// CPU time and memory of a running process, read from /proc.

#include <cstdint>

namespace rz::bench {

// CPU time of every thread of pid, in nanoseconds: the scheduler's own count
// (/proc/PID/task/*/schedstat) where the kernel keeps it, else user + system
// time from /proc/PID/stat (clock-tick resolution). -1 when pid is gone.
std::int64_t cpu_ns(int pid);

struct Memory {
  long rss_kib = -1;   // VmRSS: resident now
  long peak_kib = -1;  // VmHWM: the most it was resident
};
Memory memory(int pid);

}  // namespace rz::bench
