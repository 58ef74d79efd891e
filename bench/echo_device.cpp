/*
 * Forks a child that answers device requests with their own output buffer, so a call crosses a
 * process boundary but meets almost no device work. The socket is bound and listening before the
 * fork, so clients can connect as soon as the constructor returns. The parent keeps only the write
 * end of a pipe; closing it in the destructor ends the child, which is then reaped.
 */
#include "bench/echo_device.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/device/wire.h"
#include "platform/os/device_root.h"

namespace rz::bench {
namespace {

// The child's loop: accepts clients and echoes their calls until the stop
// pipe closes.
void serve(int listen_fd, int stop_fd) {
  std::vector<pollfd> fds{{listen_fd, POLLIN, 0}, {stop_fd, POLLIN, 0}};
  std::vector<std::uint8_t> msg(rz::device::wire::kMaxMessage);
  std::vector<std::uint8_t> reply;
  for (;;) {
    if (::poll(fds.data(), fds.size(), -1) < 0) continue;
    // A closed write end shows up as a hangup, which poll reports although only POLLIN was asked
    // for.
    if (fds[1].revents) return;
    if (fds[0].revents & POLLIN) {
      int c = ::accept4(listen_fd, nullptr, nullptr, SOCK_CLOEXEC);
      if (c >= 0) fds.push_back({c, POLLIN, 0});
    }
    for (std::size_t i = 2; i < fds.size(); ++i) {
      if (!fds[i].revents) continue;
      ssize_t n = ::recv(fds[i].fd, msg.data(), msg.size(), 0);
      auto req = n > 0 ? rz::device::wire::decode_request({msg.data(), std::size_t(n)})
                       : std::nullopt;
      // A client that hung up and a message that can't be decoded are treated alike: the
      // connection is closed.
      if (!req) {
        ::close(fds[i].fd);
        fds.erase(fds.begin() + static_cast<std::ptrdiff_t>(i));
        // The next client has moved into this slot: after erasing index 2, i goes to 1 and the
        // loop returns it to 2.
        --i;
        continue;
      }
      rz::device::wire::encode_reply(reply, true, std::uint32_t(req->output.size()), req->output);
      ::send(fds[i].fd, reply.data(), reply.size(), MSG_NOSIGNAL);
    }
  }
}

}  // namespace

EchoDeviceServer::EchoDeviceServer(const std::string& name) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::string path = (rz::os::device_root() / "dev" / name).string();
  std::strncpy(addr.sun_path, path.c_str(), sizeof(addr.sun_path) - 1);
  const int listen_fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
  ::unlink(path.c_str());
  int stop[2];
  if (::bind(listen_fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
      ::listen(listen_fd, 8) != 0 || ::pipe2(stop, O_CLOEXEC) != 0) {
    std::abort();
  }
  child_ = ::fork();
  if (child_ < 0) std::abort();
  // The child must close its copy of the write end, or the parent's close would never reach it as
  // a hangup. It leaves by _exit so that exit handlers and static destructors inherited from the
  // parent, such as the one that removes the device root, don't run in the child.
  if (child_ == 0) {
    ::close(stop[1]);
    serve(listen_fd, stop[0]);
    ::_exit(0);
  }
  ::close(stop[0]);
  ::close(listen_fd);
  stop_fd_ = stop[1];
}

EchoDeviceServer::~EchoDeviceServer() {
  ::close(stop_fd_);
  ::waitpid(child_, nullptr, 0);
}

}  // namespace rz::bench
