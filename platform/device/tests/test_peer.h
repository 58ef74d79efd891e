#pragma once
// A device peer for tests: listens on a SOCK_SEQPACKET socket and answers
// each request message with what the test's script says, on its own thread.

#include <chrono>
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
  // Replies that could not be delivered (the client had gone).
  int undelivered() const;

 private:
  void serve();
  void handle(int fd);

  std::filesystem::path path_;
  PeerScript script_;
  int listen_fd_ = -1;
  int stop_pipe_[2] = {-1, -1};
  std::vector<int> conns_;
  mutable std::mutex mu_;
  std::vector<std::vector<std::uint8_t>> requests_;
  int undelivered_ = 0;
  std::thread thread_;
};

}  // namespace rz::device::testing
