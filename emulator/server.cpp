/*
 * Carries messages between client sockets and the driver in a single poll loop: what a client
 * sends is handed to the driver, and the answer is sent at once or queued on its connection.
 * open() comes before run(), and close(), which the destructor also calls, releases whatever
 * open() got. connections_ owns the client sockets, keyed by descriptor. Reading, replying and
 * flushing can all drop a connection, so a Connection reference must not be used after them
 * without a new lookup. A generation number ties each device connection to the driver load it was
 * made under.
 */
#include "emulator/server.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "emulator/control_protocol.h"
#include "emulator/log.h"
#include "emulator/unix_socket.h"
#include "platform/device/wire.h"
#include "platform/os/device_root.h"

namespace rz::emu {
namespace {

// A message yields at most one reply and reading stops at this size, so a queue never grows past
// 64.
constexpr std::size_t kMaxQueued = 64;  // replies waiting before a client is not read
constexpr int kMessagesPerTurn = 16;    // so one busy client does not starve the others
constexpr std::size_t kControlMessage = 65536;

// A listener's path goes with it, so a client's connect fails at once (as on
// a device without the driver) instead of finding a stale socket file.
void close_listener(int& fd, const std::filesystem::path& path) {
  // A listener that was never opened leaves its path alone, and a second call does nothing.
  if (fd < 0) return;
  ::close(fd);
  std::error_code ec;
  std::filesystem::remove(path, ec);
  fd = -1;
}

}  // namespace

Server::~Server() { close(); }

// Stops at the first step that fails; what was opened by then stays in the members for close() to
// release.
Status Server::open() {
  control_path_ = control_socket_path();
  device_path_ = device_socket_path();
  RZ_TRY(rz::os::ensure_private_dir(control_path_.parent_path()));
  RZ_TRY(rz::os::ensure_private_dir(device_path_.parent_path()));
  if (::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) < 0) return Error{"cannot create the wake-up pipe"};
  RZ_TRY_ASSIGN(control_listener_, listen_at(control_path_));
  // At least one byte more than the longest device message, so a longer one still shows as too
  // long after it is cut.
  buffer_.resize(std::max(rz::device::wire::kMaxMessage + 1, kControlMessage));
  generation_ = driver_.device_generation();
  if (driver_.device_available()) {
    RZ_TRY_ASSIGN(device_listener_, listen_at(device_path_));
  }
  return {};
}

// Can be called again, or without open(): descriptors go back to -1 and the map is emptied. Unlike
// drop(), it does not tell the driver about the devices it closes.
void Server::close() {
  for (auto& [fd, c] : connections_) ::close(fd);
  connections_.clear();
  close_listener(device_listener_, device_path_);
  close_listener(control_listener_, control_path_);
  for (int& fd : wake_) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

void Server::request_stop() {
  // Set before the write, so the loop that the byte wakes already sees it. The write's result can
  // be ignored: if the pipe is full, it is readable anyway.
  stop_ = true;
  if (wake_[1] >= 0) {
    const char b = 1;
    [[maybe_unused]] const ssize_t n = ::write(wake_[1], &b, 1);
  }
}

// Takes the descriptor by value because callers pass c.fd from the very entry that is erased here.
void Server::drop(int fd) {
  const auto it = connections_.find(fd);
  if (it == connections_.end()) return;
  if (!it->second.control) driver_.device_closed(it->second.id);
  ::close(fd);
  connections_.erase(it);
}

// The device socket follows the driver: gone while it is unloaded, and the
// connections of an earlier load are closed as the real device's would be.
void Server::sync_device_socket() {
  // An unload and reload between two calls leaves the driver available both times; only the
  // generation tells that the open connections belong to the earlier load.
  const bool changed = driver_.device_generation() != generation_;
  generation_ = driver_.device_generation();
  if (changed || !driver_.device_available()) {
    // Collected first, because drop() erases from the map being walked.
    std::vector<int> stale;
    for (const auto& [fd, c] : connections_) {
      if (!c.control && (c.generation != generation_ || !driver_.device_available()))
        stale.push_back(fd);
    }
    for (int fd : stale) drop(fd);
  }
  if (!driver_.device_available() && device_listener_ >= 0) {
    close_listener(device_listener_, device_path_);
  } else if (driver_.device_available() && device_listener_ < 0) {
    // On failure device_listener_ stays -1, so the next turn of run() tries again.
    Result<int> listener = listen_at(device_path_);
    if (listener) {
      device_listener_ = *listener;
    } else {
      log_line(listener.message());
    }
  }
}

void Server::accept_all(int listener, bool control) {
  for (;;) {
    const int fd = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return;
    Connection& c = connections_.try_emplace(fd).first->second;  // made in place: no copies
    c.fd = fd;
    c.control = control;
    c.generation = generation_;
    if (!control) {
      c.id = next_id_++;
      driver_.device_opened(c.id);
    }
    // A client sends its first message right after its connect: read it now
    // rather than a poll turn later.
    read_from(c);
  }
}

void Server::handle_message(Connection& c, std::span<const std::uint8_t> msg) {
  if (c.control) {
    const auto argv = decode_control_request(msg);
    const ControlResult r = argv ? driver_.control(*argv) : ControlResult{false, "malformed request"};
    // The command's effect on the device socket shows before its reply.
    sync_device_socket();
    reply(c, encode_control_reply(r.ok, r.text), SteadyClock::now());
    return;
  }
  driver_.device_message(c.id, msg, device_reply_);
  if (!device_reply_.send) return;
  reply(c, device_reply_.bytes,
        SteadyClock::now() + std::chrono::milliseconds(device_reply_.delay_ms));
}

void Server::reply(Connection& c, std::span<const std::uint8_t> bytes,
                   SteadyClock::time_point when) {
  // A reply that is due still queues behind earlier ones, which keeps replies in request order:
  // after one delayed by 500 ms, an undelayed one waits too.
  if (c.out.empty() && when <= SteadyClock::now()) {
    const ssize_t n = ::send(c.fd, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    if (n >= 0) return;
    if (errno != EAGAIN && errno != EWOULDBLOCK) {
      drop(c.fd);
      return;
    }
  }
  c.out.push_back({{bytes.begin(), bytes.end()}, when});
}

void Server::read_from(Connection& c) {
  // Copied because handling a message may destroy c; the lookup below must not read from it.
  const int fd = c.fd;
  for (int i = 0; i < kMessagesPerTurn && c.out.size() < kMaxQueued; ++i) {
    const ssize_t n = ::recv(fd, buffer_.data(), buffer_.size(), MSG_DONTWAIT | MSG_TRUNC);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
    // Zero means the peer has closed; other errors end the connection the same way.
    if (n <= 0) {
      drop(fd);
      return;
    }
    // A message longer than the buffer arrives cut; it then fails to decode.
    const auto size = std::min(static_cast<std::size_t>(n), buffer_.size());
    handle_message(c, {buffer_.data(), size});
    if (!connections_.contains(fd)) return;  // the command closed it (unload)
  }
}

// Only the front is looked at, so a reply not yet due holds back those behind it. A full socket
// leaves the reply queued for a later turn.
void Server::flush(Connection& c) {
  const auto now = SteadyClock::now();
  while (!c.out.empty() && c.out.front().when <= now) {
    const auto& bytes = c.out.front().bytes;
    const ssize_t n = ::send(c.fd, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    c.out.pop_front();
    if (n < 0) {
      drop(c.fd);
      return;
    }
  }
}

int Server::poll_timeout_ms() {
  // Negative means nothing is scheduled, and poll() then waits without limit.
  long long ms = -1;
  const auto consider = [&ms](long long v) { ms = ms < 0 ? v : std::min(ms, v); };
  if (const auto due = driver_.next_wakeup()) {
    const std::uint64_t now = driver_.sync();
    consider(*due > now ? static_cast<long long>(*due - now) : 0);
  }
  const auto now = SteadyClock::now();
  for (const auto& [fd, c] : connections_) {
    if (c.out.empty()) continue;
    // Rounded up: with 0.4 ms left, rounding down would give 0 and poll() would return at once,
    // again and again, until the reply is due.
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(c.out.front().when - now).count();
    consider(std::max<long long>(left, 0));
  }
  return static_cast<int>(std::min<long long>(ms, INT_MAX));
}

void Server::run() {
  while (!stop_ && !driver_.stop_requested()) {
    sync_device_socket();
    std::vector<pollfd>& fds = fds_;
    fds.clear();
    // The positions matter below: 0 is the wake-up pipe, 1 the control listener, and 2 the device
    // listener if it is open, otherwise the first entry after the listeners.
    fds.push_back({wake_[0], POLLIN, 0});
    fds.push_back({control_listener_, POLLIN, 0});
    if (device_listener_ >= 0) fds.push_back({device_listener_, POLLIN, 0});
    const std::size_t first_connection = fds.size();
    const auto now = SteadyClock::now();
    for (const auto& [fd, c] : connections_) {
      short events = c.out.size() < kMaxQueued ? POLLIN : 0;
      if (!c.out.empty() && c.out.front().when <= now) events |= POLLOUT;
      fds.push_back({fd, events, 0});
    }
    const std::size_t end_of_connections = fds.size();
    // These have no handler of their own; they end the wait, and driver_.sync() runs after each
    // one.
    for (int fd : driver_.event_fds()) fds.push_back({fd, POLLIN, 0});
    const int r = ::poll(fds.data(), fds.size(), poll_timeout_ms());
    // An interrupted poll goes on as a turn with nothing ready, since each revents was set to 0
    // above.
    if (r < 0 && errno != EINTR) {
      log_line("poll failed");
      return;
    }
    driver_.sync();
    if (fds[0].revents & POLLIN) {
      char drain[64];
      while (::read(wake_[0], drain, sizeof drain) > 0) {
      }
    }
    for (std::size_t i = first_connection; i < end_of_connections; ++i) {
      // Looked up again, because a control command handled earlier in this loop may have unloaded
      // the driver and closed this device connection.
      const auto it = connections_.find(fds[i].fd);
      if (it == connections_.end()) continue;
      if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) read_from(it->second);
    }
    // Every connection is tried, not just the writable ones, since a delayed reply falls due by
    // timeout. The next position is taken first because flush() may erase the current one.
    for (auto it = connections_.begin(); it != connections_.end();) {
      auto next = std::next(it);
      flush(it->second);
      it = next;
    }
    // New clients come after the loop over old ones: accept4 may reuse a descriptor closed in this
    // turn, whose old poll result would then be taken for the new client's.
    if (fds[1].revents & POLLIN) accept_all(control_listener_, true);
    // A command handled above may have closed or replaced the listener, so the polled entry must
    // still be the current one.
    if (device_listener_ >= 0 && fds.size() > 2 && fds[2].fd == device_listener_ &&
        (fds[2].revents & POLLIN)) {
      accept_all(device_listener_, false);
    }
  }
  // A last reply (to "quit") still goes out.
  for (auto& [fd, c] : connections_) {
    // Sent whether due or not, and without waiting: a client whose socket is full loses it.
    for (const Pending& p : c.out)
      ::send(fd, p.bytes.data(), p.bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
  }
}

}  // namespace rz::emu
