#pragma once
// The driver's event loop: one poll() over the control socket, the
// management device socket (while the driver is loaded) and every open
// connection. Sockets are non-blocking. A reply goes out as soon as its
// message is handled; one held back (a delay fault, or a client that does
// not read) waits in its connection's own queue, so a client that stops
// reading stalls only itself.

#include <poll.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "emulator/device_driver.h"
#include "platform/base/result.h"

namespace rz::emu {

class Server {
 public:
  explicit Server(DeviceDriver& driver) : driver_(driver) {}
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Creates the folders and the sockets.
  Status open();
  // Serves until the emulator is told to quit or request_stop() is called.
  void run();
  // Safe from a signal handler and from other threads.
  void request_stop();
  // Closes every socket and removes the socket files.
  void close();

 private:
  using SteadyClock = std::chrono::steady_clock;
  struct Pending {
    std::vector<std::uint8_t> bytes;
    SteadyClock::time_point when;
  };
  struct Connection {
    int fd = -1;
    bool control = false;
    ClientId id = 0;
    std::uint64_t generation = 0;
    std::deque<Pending> out;
  };

  void sync_device_socket();
  void accept_all(int listener, bool control);
  void read_from(Connection& c);
  void handle_message(Connection& c, std::span<const std::uint8_t> msg);
  // Sends bytes now when nothing waits before them and they are due, else
  // queues them; a send that fails drops the connection.
  void reply(Connection& c, std::span<const std::uint8_t> bytes, SteadyClock::time_point when);
  void flush(Connection& c);
  void drop(int fd);
  int poll_timeout_ms();

  DeviceDriver& driver_;
  int control_listener_ = -1;
  int device_listener_ = -1;
  int wake_[2] = {-1, -1};
  std::filesystem::path control_path_;
  std::filesystem::path device_path_;
  std::map<int, Connection> connections_;
  std::uint64_t generation_ = 0;
  ClientId next_id_ = 1;
  std::vector<std::uint8_t> buffer_;
  DeviceReply device_reply_;  // storage reused from message to message
  std::vector<pollfd> fds_;   // the same
  std::atomic<bool> stop_{false};
};

}  // namespace rz::emu
