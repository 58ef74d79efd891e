#include "platform/ui/endpoint/endpoint.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <future>
#include <memory>
#include <system_error>

#include "platform/text/wide_string.h"
#include "platform/ui/client/automation_json.h"
#include "platform/ui/endpoint/request.h"
#include "platform/ui/windows/system.h"

namespace rz::ui::detail {
namespace {

// A client has this long, from its connection, to send its whole request.
constexpr auto kRequestBound = std::chrono::milliseconds(1000);
// This bounds only the client's wait: a task already queued stays there, and may still run after
// the client has been told of the timeout.
constexpr auto kUiTimeout = std::chrono::seconds(10);
constexpr std::size_t kMaxRequest = 64 * 1024;
// A client that does not take its reply is dropped after this long.
constexpr timeval kReplyBound{2, 0};

// kGone stands for a closed connection and for poll or read errors alike; it and kStopping end
// without a reply, while kLate and kTooLong are answered.
enum class LineRead { kLine, kGone, kLate, kTooLong, kStopping };

// One line from the client, within kRequestBound however the bytes trickle
// in; stop_fd turns readable when the endpoint stops.
LineRead read_line(int fd, int stop_fd, std::string* out) {
  // Fixed once, outside the loop, so that each arriving byte does not extend the time.
  const auto deadline = std::chrono::steady_clock::now() + kRequestBound;
  char buf[1024];
  while (out->find('\n') == std::string::npos) {
    if (out->size() > kMaxRequest) return LineRead::kTooLong;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return LineRead::kLate;
    pollfd p[2] = {{fd, POLLIN, 0}, {stop_fd, POLLIN, 0}};
    // The cast above rounds down, so one millisecond is added to keep poll from waking just before
    // the deadline.
    int ready = ::poll(p, 2, static_cast<int>(left.count()) + 1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return LineRead::kGone;
    if (p[1].revents) return LineRead::kStopping;
    if (!p[0].revents) continue;
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) return LineRead::kGone;
    out->append(buf, static_cast<std::size_t>(n));
  }
  // Whatever follows the first newline is dropped. The size is tested again because the last read
  // may have brought the newline together with bytes past the limit.
  out->resize(out->find('\n'));
  return out->size() > kMaxRequest ? LineRead::kTooLong : LineRead::kLine;
}

void write_all(int fd, const std::string& s) {
  std::size_t off = 0;
  while (off < s.size()) {
    // A send may take only part of the text, hence the offset. MSG_NOSIGNAL turns a vanished
    // client into an error instead of a SIGPIPE that would end the process; an error or timeout
    // abandons the rest.
    ssize_t n = ::send(fd, s.data() + off, s.size() - off, MSG_NOSIGNAL);
    if (n <= 0) return;
    off += static_cast<std::size_t>(n);
  }
}

bool same_user(int fd) {
  ucred cred{};
  // The kernel supplies the peer's credentials, not the client. A failed lookup counts as a
  // different user.
  socklen_t len = sizeof cred;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == ::getuid();
}

}  // namespace

Endpoint::~Endpoint() { stop(); }

Status Endpoint::start(const std::filesystem::path& path) {
  path_ = path;
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // A path of exactly the array's size is refused too, since the terminating zero needs a place.
  if (path.string().size() >= sizeof addr.sun_path) {
    return Error{"endpoint path too long: " + path.string()};
  }
  std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
  listen_fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listen_fd_ < 0) {
    return Error{"cannot create the endpoint socket: " + std::string(std::strerror(errno))};
  }
  ::unlink(path.c_str());  // a leftover of an earlier process with our pid
  // The mode is set before listen(), and until then connections are refused, so no client gets in
  // under the default permissions.
  if (::bind(listen_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::chmod(path.c_str(), 0600) != 0 ||
      ::listen(listen_fd_, 8) != 0) {
    // The message is built before close(), which may change errno.
    Error error{"cannot listen on " + path.string() + ": " + std::strerror(errno)};
    ::close(listen_fd_);
    listen_fd_ = -1;
    return error;
  }
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) {
    return Error{"cannot create the endpoint's stop pipe"};
  }
  stop_fd_ = pipe_fds[1];
  int stop_read = pipe_fds[0];
  // The thread owns the pipe's read end and closes it only after serve() has joined the clients,
  // because they poll it as well.
  thread_ = std::thread([this, stop_read] {
    serve_fd_ = stop_read;
    serve();
    ::close(stop_read);
  });
  return {};
}

void Endpoint::stop() {
  if (!thread_.joinable()) return;
  stopping_ = true;
  char c = 1;
  // Nobody reads this byte, so the pipe stays readable and wakes the accepting thread and every
  // client still reading its request.
  [[maybe_unused]] ssize_t n = ::write(stop_fd_, &c, 1);
  thread_.join();
  ::close(stop_fd_);
  ::close(listen_fd_);
  ::unlink(path_.c_str());
  stop_fd_ = listen_fd_ = -1;
}

void Endpoint::serve() {
  for (;;) {
    join_finished(false);
    pollfd fds[2] = {{listen_fd_, POLLIN, 0}, {serve_fd_, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (fds[1].revents) break;
    if (fds[0].revents & POLLIN) accept_client();
  }
  join_finished(true);
}

void Endpoint::accept_client() {
  int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0) return;
  auto refuse = [fd](const std::string& why) {
    const std::string reply = error_reply(why) + "\n";
    ::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    ::close(fd);
  };
  // Clients that ended while poll waited still hold their places until
  // joined: reap them before counting, or a burst of clients that came and
  // went refuses the next one.
  join_finished(false);
  if (clients_.size() >= kMaxClients) return refuse("the endpoint is serving too many clients");
  auto done = std::make_shared<std::atomic<bool>>(false);
  try {
    clients_.push_back(Client{std::thread([this, fd, done] {
                                handle_connection(fd);
                                ::close(fd);
                                *done = true;
                              }),
                              done});
  } catch (const std::system_error&) {
    refuse("the endpoint cannot start a thread for this client");
  }
}

void Endpoint::join_finished(bool all) {
  std::erase_if(clients_, [all](Client& c) {
    if (!all && !*c.done) return false;
    // With all false, only threads that have set done as their last act get here, so the join
    // hardly waits. With all true it waits for clients still at work.
    c.thread.join();
    return true;
  });
}

void Endpoint::handle_connection(int fd) {
  // Only the device's user may drive its windows.
  if (!same_user(fd)) return;
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &kReplyBound, sizeof kReplyBound);
  std::string request;
  switch (read_line(fd, serve_fd_, &request)) {
    case LineRead::kLine:
      break;
    case LineRead::kLate:
      write_all(fd, error_reply("no complete request line within 1 s") + "\n");
      return;
    case LineRead::kTooLong:
      write_all(fd, error_reply("request longer than 65536 bytes") + "\n");
      return;
    case LineRead::kGone:
    case LineRead::kStopping:
      return;
  }
  std::string reply;
  try {
    reply = answer(request);
  } catch (const std::exception& e) {
    // Nothing a client sends may end the program.
    reply = error_reply(std::string("request failed: ") + e.what());
  }
  write_all(fd, reply + "\n");
}

std::string Endpoint::answer(const std::string& request) {
  Result<Json> j = parse_request(request);
  if (!j) return error_reply(j.message());
  // Finding and posting need no UI state: answer here, so that a busy UI
  // thread (a modal loop, a long handler) still gets its messages queued.
  if (std::optional<std::string> reply = answer_without_ui(sys_, *j)) return *reply;
  // Shared because the task can outlive this call: after a timeout it still needs a promise to
  // fulfil. It captures the System and copies of the request, never this Endpoint.
  auto result = std::make_shared<std::promise<std::string>>();
  std::future<std::string> f = result->get_future();
  System* s = &sys_;
  sys_.queue.post_task([s, request, result] { result->set_value(run_ui_request(*s, request)); });
  auto deadline = std::chrono::steady_clock::now() + kUiTimeout;
  // Waiting in 20 ms slices lets the thread notice stopping_ soon, so stop() can join it even when
  // the UI queue is no longer being run.
  while (f.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
    if (stopping_) return error_reply("the process is shutting down");
    if (std::chrono::steady_clock::now() > deadline) return error_reply("the UI thread did not answer within 10 s");
  }
  return f.get();
}

std::optional<std::string> answer_without_ui(System& s, const Json& j) {
  const std::string op = j["op"].get<std::string>();
  if (op == "find") {
    Json handles = Json::array();
    for (Hwnd h : s.directory.find(rz::text::from_utf8(j.value("title", std::string())))) handles.push_back(handle_text(h));
    return reply_text(Json{{"ok", true}, {"windows", handles}});
  }
  if (op == "post") {
    std::optional<Hwnd> h = j.contains("hwnd") ? parse_handle(j["hwnd"]) : std::nullopt;
    if (!h || !s.directory.contains(*h)) return error_reply("no such window");
    // The reply says only that the message was queued; the window may be gone before it is
    // dispatched. Absent msg, wparam and lparam count as 0.
    s.queue.post(Message{*h, j.value("msg", 0u), static_cast<WParam>(j.value("wparam", std::uint64_t{0})),
                         static_cast<LParam>(j.value("lparam", std::int64_t{0})), 0});
    return reply_text(Json{{"ok", true}});
  }
  return std::nullopt;
}

}  // namespace rz::ui::detail
