#pragma once
// A private device root for one benchmark process: a fresh temporary folder
// installed as RZ_ROOT (exported to the programs the benchmark starts) and as
// the device root override, removed again at the end.

#include <filesystem>

namespace rz::bench {

class BenchRoot {
 public:
  BenchRoot();
  ~BenchRoot();
  BenchRoot(const BenchRoot&) = delete;
  BenchRoot& operator=(const BenchRoot&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The one root of this process, made on first use. A process has one: the
// API library reads RZ_ROOT once per process state (its registry connection
// stays on the root it first opened).
BenchRoot& process_root();

}  // namespace rz::bench
