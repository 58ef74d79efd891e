#pragma once
// A minimal device server for the transport floor: serves $RZ_ROOT/dev/NAME
// with the device wire protocol on one thread; every call succeeds and
// returns the output buffer as sent.

#include <string>
#include <thread>

namespace rz::bench {

class EchoDeviceServer {
 public:
  explicit EchoDeviceServer(const std::string& name);
  ~EchoDeviceServer();
  EchoDeviceServer(const EchoDeviceServer&) = delete;
  EchoDeviceServer& operator=(const EchoDeviceServer&) = delete;

 private:
  void serve();
  int listen_fd_ = -1;
  int stop_fd_ = -1;
  std::thread thread_;
};

}  // namespace rz::bench
