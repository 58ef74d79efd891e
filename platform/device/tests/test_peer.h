#pragma once
// A device peer for tests: listens on a SOCK_SEQPACKET socket and answers
// each request message with what the test's script says, on its own thread.

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

namespace rz::device::testing {

// What the peer does with one request.
struct PeerAction {
  enum class Kind { kReply, kClose, kIgnore } kind = Kind::kReply;
  std::vector<std::uint8_t> reply;     // sent as one message for kReply
  std::chrono::milliseconds delay{0};  // before the reply is sent

  static PeerAction send(std::vector<std::uint8_t> bytes,
                         std::chrono::milliseconds delay = std::chrono::milliseconds(0)) {
    return {Kind::kReply, std::move(bytes), delay};
  }
  static PeerAction close() { return {Kind::kClose, {}, {}}; }
  static PeerAction ignore() { return {Kind::kIgnore, {}, {}}; }
};

using PeerScript = std::function<PeerAction(std::span<const std::uint8_t> request)>;

class TestPeer {
 public:
  // Listens at socket_path (its folder must exist) and serves on a thread.
  TestPeer(const std::filesystem::path& socket_path, PeerScript script);
  ~TestPeer();  // stops the thread, closes every socket, removes the path
  TestPeer(const TestPeer&) = delete;
  TestPeer& operator=(const TestPeer&) = delete;

  bool listening() const { return listen_fd_ >= 0; }
  // Every request received so far, in order.
  std::vector<std::vector<std::uint8_t>> requests() const;
  // Sends bytes, from the peer's thread, on the connection of the last
  // request, as a reply that comes late; false when it could not be
  // delivered (the client had closed that connection).
  bool send_late(std::vector<std::uint8_t> bytes);

 private:
  void serve();
  void handle(int fd);
  void drop(int fd);
  void deliver_late();

  std::filesystem::path path_;
  PeerScript script_;
  int listen_fd_ = -1;
  int stop_pipe_[2] = {-1, -1};
  int late_pipe_[2] = {-1, -1};
  std::vector<int> conns_;  // the peer thread's own
  int last_fd_ = -1;        // connection of the last request, while open
  mutable std::mutex mu_;
  std::condition_variable late_done_;
  std::vector<std::vector<std::uint8_t>> requests_;
  std::vector<std::uint8_t> late_;
  int late_result_ = -1;  // -1 pending, else delivered (1) or not (0)
  std::thread thread_;
};

}  // namespace rz::device::testing
