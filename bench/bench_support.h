#pragma once
// Helpers shared by the benchmarks: a private device root and a minimal
// device server that answers every call with the output buffer unchanged.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>

namespace rz::bench {

class BenchRoot {
 public:
  BenchRoot();
  ~BenchRoot();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Serves $RZ_ROOT/dev/NAME with the device wire protocol on one thread;
// every call succeeds and returns the output buffer as sent.
class EchoDeviceServer {
 public:
  explicit EchoDeviceServer(const std::string& name);
  ~EchoDeviceServer();

 private:
  void serve();
  int listen_fd_ = -1;
  int stop_fd_ = -1;
  std::thread thread_;
};

}  // namespace rz::bench
