/*
 * Takes over a device's socket path and forwards whole messages between each client and a
 * connection of its own to the real server. The constructor moves the server's socket aside, binds
 * a new one under the old name and starts the serving thread; the destructor wakes that thread
 * through an eventfd, joins it and puts the socket back. The thread adds to the counters while
 * other threads read or clear them, so the map is guarded by mu_ and the total is atomic.
 */
#include "bench/device_relay.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "platform/device/wire.h"
#include "platform/os/device_root.h"

namespace rz::bench {
namespace {

constexpr std::size_t kBlockCommand = 6;  // offsets in the request block
constexpr std::size_t kBlockType = 10;

// The structure starts zeroed and one byte is held back, so the path stays terminated; it must fit
// in the remaining space.
sockaddr_un address(const std::filesystem::path& path) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, path.c_str(), sizeof(addr.sun_path) - 1);
  return addr;
}

int connect_to(const std::filesystem::path& path) {
  const sockaddr_un addr = address(path);
  const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
  if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0) return fd;
  if (fd >= 0) ::close(fd);
  return -1;
}

std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

}  // namespace

DeviceRelay::DeviceRelay(const std::string& name)
    : path_(rz::os::device_root() / "dev" / name), moved_(path_.string() + ".relayed") {
  std::error_code ec;
  // A listening socket stays reachable under its new name, so the server needs no restart.
  // Connections opened before this point bypass the relay and are not counted.
  std::filesystem::rename(path_, moved_, ec);
  if (ec) return;
  const sockaddr_un addr = address(path_);
  listen_fd_ = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
  if (::bind(listen_fd_, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listen_fd_, 16) != 0) {
    ::close(listen_fd_);
    listen_fd_ = -1;
    // Without a relay under the old name, the server must get it back to stay reachable.
    std::filesystem::rename(moved_, path_, ec);
    return;
  }
  stop_fd_ = ::eventfd(0, EFD_CLOEXEC);
  thread_ = std::thread([this] { serve(); });
}

DeviceRelay::~DeviceRelay() {
  if (listen_fd_ < 0) return;
  std::uint64_t one = 1;
  // Any event on stop_fd_ ends the loop in serve(). The join comes before the closes because the
  // thread still polls both descriptors.
  [[maybe_unused]] auto n = ::write(stop_fd_, &one, sizeof one);
  thread_.join();
  ::close(listen_fd_);
  ::close(stop_fd_);
  std::error_code ec;
  std::filesystem::remove(path_, ec);
  std::filesystem::rename(moved_, path_, ec);
}

std::map<DeviceRelay::Kind, std::uint64_t> DeviceRelay::by_kind() const {
  std::lock_guard lock(mu_);
  return kinds_;
}

void DeviceRelay::reset_counts() {
  std::lock_guard lock(mu_);
  kinds_.clear();
  requests_ = 0;
}

// The request block travels in the call's output buffer, with command and type as little-endian
// 16-bit fields. Bytes 04 00 at offset 6 and 03 FC at offset 10 give the kind (4, 0xFC03). A
// message that can't be decoded, or a block shorter than 12 bytes, is counted under (0xFFFF, 0),
// so the total still includes it.
void DeviceRelay::count(const std::uint8_t* msg, std::size_t size) {
  const auto req = rz::device::wire::decode_request({msg, size});
  Kind kind{0xFFFF, 0};
  if (req && req->output.size() >= kBlockType + 2) {
    kind = {le16(req->output.data() + kBlockCommand), le16(req->output.data() + kBlockType)};
  }
  std::lock_guard lock(mu_);
  ++kinds_[kind];
  ++requests_;
}

// Every client connection gets its own connection to the server; messages
// go through whole, in both directions.
void DeviceRelay::serve() {
  std::vector<pollfd> fds{{listen_fd_, POLLIN, 0}, {stop_fd_, POLLIN, 0}};
  // fds, peer and from_client are parallel and must grow and shrink together. After one client on
  // descriptor 9 with server connection 10, fds holds listen, stop, 9, 10 and peer holds -1, -1,
  // 10, 9.
  std::vector<int> peer{-1, -1};  // peer[i]: where messages from fds[i] go
  std::vector<bool> from_client{false, false};
  std::vector<std::uint8_t> msg(rz::device::wire::kMaxMessage);
  auto drop = [&](std::size_t i) {
    // Both ends of the pair go: a gone client closes its server connection.
    const int other = peer[i];
    for (std::size_t j = fds.size(); j-- > 2;) {
      if (fds[j].fd == fds[i].fd || fds[j].fd == other) {
        ::close(fds[j].fd);
        fds.erase(fds.begin() + static_cast<std::ptrdiff_t>(j));
        peer.erase(peer.begin() + static_cast<std::ptrdiff_t>(j));
        from_client.erase(from_client.begin() + static_cast<std::ptrdiff_t>(j));
      }
    }
  };
  for (;;) {
    if (::poll(fds.data(), fds.size(), -1) < 0) continue;
    if (fds[1].revents) break;
    if (fds[0].revents & POLLIN) {
      const int c = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
      const int s = c >= 0 ? connect_to(moved_) : -1;
      if (s >= 0) {
        fds.push_back({c, POLLIN, 0});
        peer.push_back(s);
        from_client.push_back(true);
        fds.push_back({s, POLLIN, 0});
        peer.push_back(c);
        from_client.push_back(false);
      } else if (c >= 0) {
        ::close(c);
      }
    }
    for (std::size_t i = 2; i < fds.size(); ++i) {
      if (!fds[i].revents) continue;
      // Cleared before the work, so that a restart of the scan passes over connections already
      // handled; a second recv on them could block.
      fds[i].revents = 0;
      const ssize_t n = ::recv(fds[i].fd, msg.data(), msg.size(), 0);
      // A sequenced-packet socket keeps message boundaries, so one recv is one message.
      // MSG_NOSIGNAL turns a vanished receiver into an error here instead of a SIGPIPE that would
      // end the process.
      if (n <= 0 || ::send(peer[i], msg.data(), static_cast<std::size_t>(n), MSG_NOSIGNAL) != n) {
        drop(i);
        i = 1;  // the list changed: start over
        continue;
      }
      // Only requests that were passed on are counted, not the replies.
      if (from_client[i]) count(msg.data(), static_cast<std::size_t>(n));
    }
  }
  for (std::size_t i = 2; i < fds.size(); ++i) ::close(fds[i].fd);
}

}  // namespace rz::bench
