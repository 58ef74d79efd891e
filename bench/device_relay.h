#pragma once
// Counts the device-control calls a program makes: the device socket
// $RZ_ROOT/dev/NAME of the server (the card emulator) is moved aside and a
// relay serves NAME in its place, passing every message through unchanged
// and counting the requests by the command and record type of their request
// block. The server's socket is put back when the relay ends.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace rz::bench {

class DeviceRelay {
 public:
  // (command, type) of a request block: command 4 get record, 5 put
  // record, 2 action, 3 diagnostic message, 0 connect, 1 disconnect.
  using Kind = std::pair<std::uint16_t, std::uint16_t>;

  explicit DeviceRelay(const std::string& name);
  ~DeviceRelay();
  DeviceRelay(const DeviceRelay&) = delete;
  DeviceRelay& operator=(const DeviceRelay&) = delete;

  bool ok() const { return listen_fd_ >= 0; }
  std::uint64_t requests() const { return requests_.load(); }
  std::map<Kind, std::uint64_t> by_kind() const;
  void reset_counts();

 private:
  void serve();
  void count(const std::uint8_t* msg, std::size_t size);

  std::filesystem::path path_;
  std::filesystem::path moved_;
  int listen_fd_ = -1;
  int stop_fd_ = -1;
  std::atomic<std::uint64_t> requests_{0};
  mutable std::mutex mu_;
  std::map<Kind, std::uint64_t> kinds_;
  std::thread thread_;
};

}  // namespace rz::bench
