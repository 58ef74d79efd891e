/*
 * Runs a poll loop on one thread that owns the client connections, while the test's thread reaches
 * it through two pipes and the state under mu_. The stop pipe ends the loop; the late pipe asks it
 * to send a prepared message on the connection of the last request, and the outcome comes back
 * through late_done_. A request is recorded first and then given to the script, whose action
 * decides between a reply, a close and silence.
 */
#include "platform/device/tests/test_peer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/device/wire.h"

namespace rz::device::testing {

TestPeer::TestPeer(const std::filesystem::path& socket_path, PeerScript script)
    : path_(socket_path), script_(std::move(script)) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, path_.c_str(), sizeof addr.sun_path - 1);
  listen_fd_ = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
  if (::bind(listen_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) < 0 ||
      ::listen(listen_fd_, 8) < 0 || ::pipe2(stop_pipe_, O_CLOEXEC) < 0 ||
      ::pipe2(late_pipe_, O_CLOEXEC) < 0) {
    ::close(listen_fd_);
    // With -1 here listening() reports the failure, and as no thread was started the destructor
    // skips the join.
    listen_fd_ = -1;
    return;
  }
  thread_ = std::thread([this] { serve(); });
}

TestPeer::~TestPeer() {
  if (thread_.joinable()) {
    const char byte = 0;
    (void)!::write(stop_pipe_[1], &byte, 1);
    // The peer thread uses conns_ without a lock, so it must have ended before the loop below
    // closes them.
    thread_.join();
  }
  for (int fd : conns_) ::close(fd);
  for (int fd : {stop_pipe_[0], stop_pipe_[1], late_pipe_[0], late_pipe_[1], listen_fd_}) {
    if (fd >= 0) ::close(fd);
  }
  std::error_code ec;
  std::filesystem::remove(path_, ec);
}

std::vector<std::vector<std::uint8_t>> TestPeer::requests() const {
  std::lock_guard lock(mu_);
  return requests_;
}

bool TestPeer::send_late(std::vector<std::uint8_t> bytes) {
  std::unique_lock lock(mu_);
  late_ = std::move(bytes);
  late_result_ = -1;
  const char byte = 0;
  (void)!::write(late_pipe_[1], &byte, 1);
  // Waiting releases mu_, which deliver_late() needs to read late_ and set the result. The reset
  // to -1 above keeps an earlier result from ending this wait.
  late_done_.wait(lock, [this] { return late_result_ >= 0; });
  return late_result_ == 1;
}

void TestPeer::serve() {
  for (;;) {
    std::vector<pollfd> fds{
        {stop_pipe_[0], POLLIN, 0}, {late_pipe_[0], POLLIN, 0}, {listen_fd_, POLLIN, 0}};
    // Rebuilt each round, so handle() may erase from conns_ while the loop below walks this copy.
    for (int fd : conns_) fds.push_back({fd, POLLIN, 0});
    if (::poll(fds.data(), fds.size(), -1) < 0) continue;
    if (fds[0].revents) return;
    // Requests and hang-ups first, so a late reply finds the connection's
    // true state.
    for (std::size_t i = 3; i < fds.size(); ++i) {
      if (fds[i].revents) handle(fds[i].fd);
    }
    if (fds[1].revents) deliver_late();
    if (fds[2].revents & POLLIN) {
      const int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd >= 0) conns_.push_back(fd);
    }
  }
}

void TestPeer::drop(int fd) {
  conns_.erase(std::find(conns_.begin(), conns_.end(), fd));
  ::close(fd);
  // The system can reuse the number for the next accepted connection, which a late reply would
  // then reach by mistake.
  if (fd == last_fd_) last_fd_ = -1;
}

void TestPeer::handle(int fd) {
  // The extra byte keeps an oversized message recognisable: cut to kMaxMessage + 1 bytes, it is
  // still over the decoder's limit.
  std::vector<std::uint8_t> buf(wire::kMaxMessage + 1);
  const ssize_t n = ::recv(fd, buf.data(), buf.size(), 0);
  if (n <= 0) return drop(fd);
  buf.resize(static_cast<std::size_t>(n));
  {
    std::lock_guard lock(mu_);
    // Recorded before the script runs, so a client that has its reply already finds the request in
    // requests().
    requests_.push_back(buf);
  }
  last_fd_ = fd;
  const PeerAction action = script_(buf);
  if (action.kind == PeerAction::Kind::kClose) return drop(fd);
  if (action.kind == PeerAction::Kind::kReply) {
    (void)::send(fd, action.reply.data(), action.reply.size(), MSG_NOSIGNAL);
  }
}

void TestPeer::deliver_late() {
  char byte;
  (void)!::read(late_pipe_[0], &byte, 1);
  std::lock_guard lock(mu_);
  const bool sent = last_fd_ >= 0 && ::send(last_fd_, late_.data(), late_.size(), MSG_NOSIGNAL) ==
                                         static_cast<ssize_t>(late_.size());
  late_result_ = sent ? 1 : 0;
  late_done_.notify_all();
}

}  // namespace rz::device::testing
