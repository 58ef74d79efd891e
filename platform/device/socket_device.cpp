#include "platform/device/socket_device.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/uio.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>

#include "platform/device/reply_timeout.h"
#include "platform/device/wire.h"
#include "platform/os/host_path.h"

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

timeval to_timeval(std::uint32_t ms) {
  return {static_cast<time_t>(ms / 1000), static_cast<suseconds_t>(ms % 1000 * 1000)};
}

iovec io(const void* data, std::size_t size) {
  // sendmsg() only reads what an iovec names; the type has no const form.
  return {const_cast<void*>(data), size};
}

class SocketDevice final : public Handler {
 public:
  // environment_ms: RZ_DEVICE_TIMEOUT_MS as read at the open.
  SocketDevice(int fd, std::uint32_t environment_ms) : fd_(fd), environment_ms_(environment_ms) {}
  ~SocketDevice() override { drop_connection(); }
  SocketDevice(const SocketDevice&) = delete;
  SocketDevice& operator=(const SocketDevice&) = delete;

  bool control(std::uint32_t code, std::span<const std::uint8_t> in, std::span<std::uint8_t> out,
               std::uint32_t* returned) override {
    if (fd_ < 0) return false;  // broken by an earlier failure: fail at once
    // Never sent; still in step. Each size is below the bound, so the sum does not wrap.
    if (in.size() >= wire::kMaxMessage || out.size() >= wire::kMaxMessage ||
        wire::kRequestWordBytes + in.size() + out.size() > wire::kMaxMessage) {
      return false;
    }
    const std::uint32_t ms = configured_reply_timeout_ms().value_or(environment_ms_);
    const Deadline deadline(ms);
    if (!send_request(code, in, out, deadline)) return fail_connection();
    // One byte more than a well-formed reply, so a longer one shows as such.
    const std::span<std::uint8_t> buffer = reply_buffer(wire::kReplyHeaderBytes + out.size() + 1);
    const ssize_t got = receive_reply(buffer, ms, deadline);
    if (got <= 0) return fail_connection();
    const auto reply = wire::decode_reply(buffer.first(static_cast<std::size_t>(got)));
    if (!reply || reply->output.size() != out.size()) return false;
    // The reply carries the buffer after the call even when the peer reports
    // failure, as a driver writes the caller's buffer in place.
    std::copy(reply->output.begin(), reply->output.end(), out.begin());
    *returned = reply->returned;
    return reply->ok;
  }

 private:
  // The request goes out as one message gathered from the header words and
  // the caller's buffers, so the buffers are not copied on this side.
  bool send_request(std::uint32_t code, std::span<const std::uint8_t> in,
                    std::span<const std::uint8_t> out, const Deadline& deadline) {
    const wire::RequestWords words = wire::request_words(
        code, static_cast<std::uint32_t>(in.size()), static_cast<std::uint32_t>(out.size()));
    std::array<iovec, 4> parts{io(words.head.data(), words.head.size()), io(in.data(), in.size()),
                               io(words.middle.data(), words.middle.size()),
                               io(out.data(), out.size())};
    msghdr msg{};
    msg.msg_iov = parts.data();
    msg.msg_iovlen = parts.size();
    const auto size = static_cast<ssize_t>(wire::kRequestWordBytes + in.size() + out.size());
    for (;;) {
      const ssize_t r = ::sendmsg(fd_, &msg, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (r == size) return true;
      if (r >= 0) return false;  // a message socket sends all or nothing
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
      if (!wait_ready(fd_, POLLOUT, deadline)) return false;
    }
  }

  // Bytes of the reply, 0 at end of stream, -1 on error or timeout.
  //
  // The common case is one blocking receive bounded by the socket's receive
  // timeout. That timer counts in kernel ticks and can end a little before
  // the deadline, and a signal ends it too; what is left of the deadline is
  // then waited for with poll(), so the bound stays exact.
  ssize_t receive_reply(std::span<std::uint8_t> buffer, std::uint32_t ms,
                        const Deadline& deadline) {
    if (ms > 0 && set_receive_timeout(ms)) {  // 0 would mean no bound
      const ssize_t r = ::recv(fd_, buffer.data(), buffer.size(), 0);
      if (r >= 0) return r;
      if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) return -1;
    }
    for (;;) {
      const ssize_t r = ::recv(fd_, buffer.data(), buffer.size(), MSG_DONTWAIT);
      if (r >= 0) return r;
      if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) return -1;
      if (!wait_ready(fd_, POLLIN, deadline)) return -1;
    }
  }

  // Room for a reply of size bytes. Not cleared: only what a receive wrote
  // is read, and a device opened for one call should not pay for zeroing it.
  std::span<std::uint8_t> reply_buffer(std::size_t size) {
    if (size > reply_capacity_) {
      reply_ = std::make_unique_for_overwrite<std::uint8_t[]>(size);
      reply_capacity_ = size;
    }
    return {reply_.get(), size};
  }

  // The socket's receive timeout, set again only when the reply timeout changed.
  bool set_receive_timeout(std::uint32_t ms) {
    if (ms == receive_timeout_ms_) return true;
    const timeval tv = to_timeval(ms);
    if (::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv) != 0) return false;
    receive_timeout_ms_ = ms;
    return true;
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
  std::uint32_t environment_ms_;
  std::uint32_t receive_timeout_ms_ = 0;  // 0: not set on the socket (blocks without bound)
  std::unique_ptr<std::uint8_t[]> reply_;
  std::size_t reply_capacity_ = 0;
};

bool connect_to(int fd, const std::string& path) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof addr.sun_path) {
    errno = ENAMETOOLONG;
    return false;
  }
  std::memcpy(addr.sun_path, path.data(), path.size());
  return ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
}

}  // namespace

std::unique_ptr<Handler> connect_socket_device(std::u16string_view platform_path) {
  const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
  if (fd < 0) return nullptr;
  // A server that does not accept leaves connect() waiting for room in its
  // backlog; bound that wait like a reply.
  const std::uint32_t environment_ms = environment_reply_timeout_ms();
  const std::uint32_t ms = std::max(configured_reply_timeout_ms().value_or(environment_ms), 1u);
  const timeval tv = to_timeval(ms);  // 0 would mean no bound
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
  // The name as given first: it is the device's own spelling in every
  // ordinary open, and looking it up among the folder's names costs more
  // than the connect.
  const bool connected = rz::os::detail::attempt_existing(
      platform_path, [fd](const std::string& host) { return connect_to(fd, host); });
  if (!connected) {
    ::close(fd);
    return nullptr;
  }
  return std::make_unique<SocketDevice>(fd, environment_ms);
}

}  // namespace rz::device::detail
