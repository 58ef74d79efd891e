/*
 * Exchanges datagrams with a wpa_supplicant control socket. open() binds a local socket in a new
 * temporary folder and connects it to the peer; the object then owns both the descriptor and the
 * folder until its destructor. request() sends one command and waits for the first message that is
 * not an event, while take_events() collects the events and does not wait. Failures in either go
 * through fail(), which marks the connection broken for good, so the owner has to open another.
 */
#include "emulator/hostwifi/supplicant_socket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace rz::emu::hostwifi {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The most that is kept of one datagram; recv cuts off the rest.
constexpr std::size_t kMaxReply = 8192;

bool address_of(const fs::path& path, sockaddr_un* addr) {
  *addr = {};
  addr->sun_family = AF_UNIX;
  const std::string& p = path.native();
  // The >= keeps a byte for the closing NUL, which the zeroed structure supplies. On Linux
  // sun_path has 108 bytes, so a path of 107 fits and one of 108 does not.
  if (p.empty() || p.size() >= sizeof addr->sun_path) return false;
  std::memcpy(addr->sun_path, p.data(), p.size());
  return true;
}

// An event, not a reply: the supplicant marks them with their level.
bool is_event(std::string_view m) { return !m.empty() && m.front() == '<'; }

// A private folder (0700) for the socket the supplicant answers to.
Result<fs::path> own_socket_path() {
  std::string tmpl = (fs::temp_directory_path() / "rzcardd-wpa-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) {
    return Error{"cannot create a folder for the supplicant's replies: " +
                 std::string(std::strerror(errno))};
  }
  // Only the folder exists at this point; bind() creates "ctrl" in it.
  return fs::path(tmpl) / "ctrl";
}

// The socket goes first because a folder can be removed only when empty. Errors land in ec and are
// dropped, so this also works when bind() made no socket and can run in the destructor.
void remove_own(const fs::path& own) {
  std::error_code ec;
  fs::remove(own, ec);
  fs::remove(own.parent_path(), ec);
}

}  // namespace

// The path is split back into its parts for the advice: "/run/wpa_supplicant/wlan0" gives the
// interface "wlan0" and the folder "/run/wpa_supplicant".
std::string unreachable_sentence(const fs::path& socket_path, int err) {
  const std::string iface = socket_path.filename().string();
  const std::string dir = socket_path.parent_path().string();
  const std::string path = socket_path.string();
  switch (err) {
    case ENOENT:
    case ENOTDIR:
      return "no wpa_supplicant runs for " + iface + ": " + path +
             " does not exist (start it with -i " + iface + " -C " + dir +
             ", or name its folder with --supplicant DIR)";
    // The socket file is still there, but no process has it open.
    case ECONNREFUSED:
      return "the wpa_supplicant of " + iface + " is gone: nobody answers at " + path +
             " (start wpa_supplicant for " + iface + " again)";
    case EACCES:
    case EPERM:
      return "no permission to use " + path +
             " (run rzcardd as root or in the group the supplicant's ctrl_interface_group names)";
    case ETIMEDOUT:
      return "wpa_supplicant at " + path + " does not answer within " +
             std::to_string(kSupplicantReplyMs) + " ms (is it stopped?)";
    case ENAMETOOLONG:
      return path + " is too long for a socket address (give a shorter folder with --supplicant)";
    default:
      return "cannot reach wpa_supplicant at " + path + ": " + std::strerror(err);
  }
}

Result<std::unique_ptr<SupplicantSocket>> SupplicantSocket::open(const fs::path& socket_path) {
  sockaddr_un peer;
  if (!address_of(socket_path, &peer))
    return Error{unreachable_sentence(socket_path, ENAMETOOLONG)};
  // Asked again at every poll while none runs: no folder made for nothing.
  // (A folder this user may not look into is for connect() to report.)
  std::error_code ec;
  if (fs::symlink_status(socket_path, ec).type() == fs::file_type::not_found) {
    return Error{unreachable_sentence(socket_path, ENOENT)};
  }
  RZ_TRY_ASSIGN(fs::path own, own_socket_path());
  sockaddr_un local;
  address_of(own, &local);
  const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) {
    remove_own(own);
    return Error{"cannot create a socket: " + std::string(std::strerror(errno))};
  }
  // Binding gives the socket an address; without one the supplicant would have nowhere to send its
  // replies.
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) < 0) {
    Error e{"cannot bind " + own.string() + ": " + std::strerror(errno)};
    ::close(fd);
    remove_own(own);
    return e;
  }
  // Connecting a datagram socket sends nothing. It fixes the peer for send() and keeps out
  // datagrams from other senders, but a supplicant that hangs is noticed only at the first
  // request.
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) < 0) {
    // Saved at once, because the cleanup may change errno before the sentence is made.
    const int err = errno;
    ::close(fd);
    remove_own(own);
    return Error{unreachable_sentence(socket_path, err)};
  }
  // The constructor is private, so make_unique cannot be used here.
  return std::unique_ptr<SupplicantSocket>(new SupplicantSocket(fd, own, socket_path));
}

SupplicantSocket::~SupplicantSocket() {
  ::close(fd_);
  remove_own(own_);
}

Error SupplicantSocket::fail(int err) {
  broken_ = true;
  return Error{unreachable_sentence(peer_, err)};
}

// Events that arrive before or during a request are thrown away, so a socket used for events
// should not carry requests after attach().
Result<std::string> SupplicantSocket::request(std::string_view command, int timeout_ms) {
  if (broken_) return Error{unreachable_sentence(peer_, ECONNREFUSED)};
  char buffer[kMaxReply];
  // Whatever waits is not the reply to this request.
  while (::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT) >= 0) {
  }
  // MSG_NOSIGNAL turns a vanished peer into an error return instead of a SIGPIPE that would end
  // the process.
  if (::send(fd_, command.data(), command.size(), MSG_NOSIGNAL) < 0) return fail(errno);
  // One deadline for the whole request, so events and interrupted waits do not extend it. With 500
  // ms and an event after 200, the next wait lasts at most 300.
  const auto end = Clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    // The cast rounds down, so less than a millisecond left already counts as a timeout.
    if (left <= 0) return fail(ETIMEDOUT);
    pollfd p{fd_, POLLIN, 0};
    const int r = ::poll(&p, 1, static_cast<int>(left));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return fail(errno);
    if (r == 0) return fail(ETIMEDOUT);
    const ssize_t n = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
    // A wake-up without a datagram is not a failure; the loop waits again for the time that
    // remains.
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (n < 0) return fail(errno);
    std::string reply(buffer, static_cast<std::size_t>(n));
    if (!is_event(reply)) return reply;
  }
}

Status SupplicantSocket::attach() {
  RZ_TRY_ASSIGN(std::string reply, request("ATTACH"));
  // A refusal does not mark the socket broken, since the supplicant did answer. The caller decides
  // whether to keep it.
  if (reply.rfind("OK", 0) != 0)
    return Error{"wpa_supplicant at " + peer_.string() + " refused ATTACH"};
  return {};
}

Result<std::vector<std::string>> SupplicantSocket::take_events() {
  std::vector<std::string> events;
  char buffer[kMaxReply];
  for (;;) {
    const ssize_t n = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n < 0 && errno == EINTR) continue;
    // An empty queue is the normal way out, so having no events gives an empty vector and not an
    // error.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return events;
    if (n < 0) return fail(errno);
    std::string m(buffer, static_cast<std::size_t>(n));
    // Anything without the leading '<', such as a stray reply, is skipped.
    if (is_event(m)) events.push_back(std::move(m));
  }
}

}  // namespace rz::emu::hostwifi
