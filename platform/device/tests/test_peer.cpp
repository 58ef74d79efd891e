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
      ::listen(listen_fd_, 8) < 0 || ::pipe2(stop_pipe_, O_CLOEXEC) < 0) {
    ::close(listen_fd_);
    listen_fd_ = -1;
    return;
  }
  thread_ = std::thread([this] { serve(); });
}

TestPeer::~TestPeer() {
  if (thread_.joinable()) {
    const char byte = 0;
    (void)!::write(stop_pipe_[1], &byte, 1);
    thread_.join();
  }
  for (int fd : conns_) ::close(fd);
  for (int fd : stop_pipe_) {
    if (fd >= 0) ::close(fd);
  }
  if (listen_fd_ >= 0) ::close(listen_fd_);
  std::error_code ec;
  std::filesystem::remove(path_, ec);
}

std::vector<std::vector<std::uint8_t>> TestPeer::requests() const {
  std::lock_guard lock(mu_);
  return requests_;
}

int TestPeer::undelivered() const {
  std::lock_guard lock(mu_);
  return undelivered_;
}

void TestPeer::serve() {
  for (;;) {
    std::vector<pollfd> fds{{stop_pipe_[0], POLLIN, 0}, {listen_fd_, POLLIN, 0}};
    for (int fd : conns_) fds.push_back({fd, POLLIN, 0});
    if (::poll(fds.data(), fds.size(), -1) < 0) continue;
    if (fds[0].revents) return;
    if (fds[1].revents & POLLIN) {
      const int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd >= 0) conns_.push_back(fd);
    }
    for (std::size_t i = 2; i < fds.size(); ++i) {
      if (fds[i].revents) handle(fds[i].fd);
    }
  }
}

void TestPeer::handle(int fd) {
  std::vector<std::uint8_t> buf(wire::kMaxMessage + 1);
  const ssize_t n = ::recv(fd, buf.data(), buf.size(), 0);
  if (n <= 0) {
    conns_.erase(std::find(conns_.begin(), conns_.end(), fd));
    ::close(fd);
    return;
  }
  buf.resize(static_cast<std::size_t>(n));
  {
    std::lock_guard lock(mu_);
    requests_.push_back(buf);
  }
  const PeerAction action = script_(buf);
  if (action.kind == PeerAction::Kind::kClose) {
    conns_.erase(std::find(conns_.begin(), conns_.end(), fd));
    ::close(fd);
    return;
  }
  if (action.kind == PeerAction::Kind::kIgnore) return;
  if (action.delay.count() > 0) std::this_thread::sleep_for(action.delay);
  if (::send(fd, action.reply.data(), action.reply.size(), MSG_NOSIGNAL) < 0) {
    std::lock_guard lock(mu_);
    ++undelivered_;
  }
}

}  // namespace rz::device::testing
