#include "platform/device/socket_device.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

#include "platform/device/wire.h"

namespace rz::device::detail {
namespace {

using SteadyClock = std::chrono::steady_clock;

// The peer's answer to one call is awaited against the real clock: a test
// clock moves only when told, and a socket does not wait on it.
class Deadline {
 public:
  explicit Deadline(std::uint32_t ms) : end_(SteadyClock::now() + std::chrono::milliseconds(ms)) {}
  // Milliseconds left for poll(), at least 0.
  int remaining_ms() const {
    auto left = std::chrono::ceil<std::chrono::milliseconds>(end_ - SteadyClock::now()).count();
    return static_cast<int>(std::clamp<decltype(left)>(left, 0, 1 << 30));
  }

 private:
  SteadyClock::time_point end_;
};

// Waits until fd is ready for events; false on timeout, error or hang-up
// without data.
bool wait_ready(int fd, short events, const Deadline& deadline) {
  for (;;) {
    pollfd p{fd, events, 0};
    const int r = ::poll(&p, 1, deadline.remaining_ms());
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    return (p.revents & events) != 0;
  }
}

class SocketDevice final : public Handler {
 public:
  explicit SocketDevice(int fd) : fd_(fd) {}
  ~SocketDevice() override { drop_connection(); }
  SocketDevice(const SocketDevice&) = delete;
  SocketDevice& operator=(const SocketDevice&) = delete;

  bool control(std::uint32_t code, std::span<const std::uint8_t> in, std::span<std::uint8_t> out,
               std::uint32_t* returned) override {
    if (fd_ < 0) return false;  // broken by an earlier failure: fail at once
    wire::encode_request(request_, code, in, out);
    if (request_.size() > wire::kMaxMessage) return false;  // never sent; still in step
    const Deadline deadline(reply_timeout_ms());
    if (!send_request(deadline)) return fail_connection();
    // One byte more than a well-formed reply, so a longer one shows as such.
    reply_.resize(2 * 4 + out.size() + 1);
    const ssize_t got = receive_reply(deadline);
    if (got <= 0) return fail_connection();
    const auto reply = wire::decode_reply({reply_.data(), static_cast<std::size_t>(got)});
    if (!reply || reply->output.size() != out.size()) return false;
    // The reply carries the buffer after the call even when the peer reports
    // failure, as a driver writes the caller's buffer in place.
    std::copy(reply->output.begin(), reply->output.end(), out.begin());
    *returned = reply->returned;
    return reply->ok;
  }

 private:
  bool send_request(const Deadline& deadline) {
    for (;;) {
      const ssize_t r = ::send(fd_, request_.data(), request_.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      if (r == static_cast<ssize_t>(request_.size())) return true;
      if (r >= 0) return false;  // a message socket sends all or nothing
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
      if (!wait_ready(fd_, POLLOUT, deadline)) return false;
    }
  }

  // Bytes of the reply, 0 at end of stream, -1 on error or timeout.
  ssize_t receive_reply(const Deadline& deadline) {
    for (;;) {
      if (!wait_ready(fd_, POLLIN, deadline)) return -1;
      const ssize_t r = ::recv(fd_, reply_.data(), reply_.size(), MSG_DONTWAIT);
      if (r >= 0) return r;
      if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) return -1;
    }
  }

  // After a timeout or a transport error the connection is out of step: a
  // late reply would be taken as the answer to the next call. Close it; the
  // handle stays open but every later call fails at once.
  bool fail_connection() {
    drop_connection();
    return false;
  }

  void drop_connection() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

  int fd_;
  std::vector<std::uint8_t> request_;
  std::vector<std::uint8_t> reply_;
};

}  // namespace

std::unique_ptr<Handler> connect_socket_device(const std::filesystem::path& path) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::string& p = path.native();
  if (p.empty() || p.size() >= sizeof addr.sun_path) return nullptr;
  std::memcpy(addr.sun_path, p.data(), p.size());
  const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
  if (fd < 0) return nullptr;
  // A server that does not accept leaves connect() waiting for room in its
  // backlog; bound that wait like a reply.
  const std::uint32_t ms = std::max(reply_timeout_ms(), 1u);  // 0 would mean no bound
  timeval tv{static_cast<time_t>(ms / 1000), static_cast<suseconds_t>(ms % 1000 * 1000)};
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) < 0) {
    ::close(fd);
    return nullptr;
  }
  return std::make_unique<SocketDevice>(fd);
}

}  // namespace rz::device::detail
