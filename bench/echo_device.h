#pragma once
// A minimal device server for the transport floor: serves $RZ_ROOT/dev/NAME
// with the device wire protocol from a child process (as the card emulator
// serves its device); every call succeeds and returns the output buffer as
// sent. Make it before any thread starts: the child runs on after fork().

#include <sys/types.h>

#include <string>

namespace rz::bench {

class EchoDeviceServer {
 public:
  explicit EchoDeviceServer(const std::string& name);
  ~EchoDeviceServer();  // ends the child and waits for it
  EchoDeviceServer(const EchoDeviceServer&) = delete;
  EchoDeviceServer& operator=(const EchoDeviceServer&) = delete;

 private:
  int stop_fd_ = -1;  // the child ends when this pipe end closes
  pid_t child_ = -1;
};

}  // namespace rz::bench
