/*
 * Serves one-line JSON requests on a Unix socket from a thread of its own. start() binds the
 * socket and launches serve(), which takes connections one after another; a peer that passes the
 * user check sends one line, and answer() makes the one line that goes back. "find" and "post" are
 * handled right there, while other well-formed requests go to the UI queue and come back through a
 * promise. stop() ends both places where the thread can wait: a byte in the pipe wakes serve(),
 * and stopping_ releases answer().
 */
#include "platform/ui/detail/endpoint.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <future>
#include <memory>

#include "platform/text/wide_string.h"
#include "platform/ui/detail/automation_json.h"
#include "platform/ui/detail/system.h"

namespace rz::ui::detail {
namespace {

constexpr int kReadTimeoutMs = 2000;
constexpr auto kUiTimeout = std::chrono::seconds(10);
constexpr std::size_t kMaxRequest = 64 * 1024;

bool read_line(int fd, std::string* out) {
  char buf[1024];
  while (out->find('\n') == std::string::npos) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, kReadTimeoutMs) <= 0) return false;
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) return false;
    out->append(buf, static_cast<std::size_t>(n));
    // Checked after the append, so out can briefly reach 65536 + 1024 = 66560 bytes before the
    // request is refused.
    if (out->size() > kMaxRequest) return false;
  }
  // Bytes after the first newline are dropped, since a connection carries one request.
  out->resize(out->find('\n'));
  return true;
}

void write_all(int fd, const std::string& s) {
  std::size_t off = 0;
  while (off < s.size()) {
    // send() may take only part of the data, hence the loop. MSG_NOSIGNAL turns a peer that hung
    // up into an error return instead of a SIGPIPE, which by default ends the process.
    ssize_t n = ::send(fd, s.data() + off, s.size() - off, MSG_NOSIGNAL);
    if (n <= 0) return;
    off += static_cast<std::size_t>(n);
  }
}

bool same_user(int fd) {
  ucred cred{};
  socklen_t len = sizeof cred;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == ::getuid();
}

}  // namespace

Endpoint::~Endpoint() { stop(); }

bool Endpoint::start(const std::filesystem::path& path, std::string* error) {
  path_ = path;
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // The terminator must fit too: sun_path has 108 bytes on Linux, so the longest path accepted is
  // 107.
  if (path.string().size() >= sizeof addr.sun_path) {
    *error = "endpoint path too long: " + path.string();
    return false;
  }
  std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
  listen_fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listen_fd_ < 0) {
    *error = "cannot create the endpoint socket: " + std::string(std::strerror(errno));
    return false;
  }
  ::unlink(path.c_str());  // a leftover of an earlier process with our pid
  // The mode is set before listen(), so no client can connect while the file still has its default
  // permissions.
  if (::bind(listen_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::chmod(path.c_str(), 0600) != 0 ||
      ::listen(listen_fd_, 8) != 0) {
    *error = "cannot listen on " + path.string() + ": " + std::strerror(errno);
    ::close(listen_fd_);
    listen_fd_ = -1;
    return false;
  }
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) {
    *error = "cannot create the endpoint's stop pipe";
    return false;
  }
  stop_fd_ = pipe_fds[1];
  int stop_read = pipe_fds[0];
  thread_ = std::thread([this, stop_read] {
    serve_fd_ = stop_read;
    serve();
    ::close(stop_read);
  });
  return true;
}

void Endpoint::stop() {
  // Not started or already stopped; this lets the destructor run after an explicit stop().
  if (!thread_.joinable()) return;
  // Must come before the join: the thread may be in answer(), waiting for a task that cannot run
  // while the UI thread itself is blocked here.
  stopping_ = true;
  char c = 1;
  [[maybe_unused]] ssize_t n = ::write(stop_fd_, &c, 1);
  // The thread uses listen_fd_ until it ends, so the descriptors are closed only after the join.
  thread_.join();
  ::close(stop_fd_);
  ::close(listen_fd_);
  ::unlink(path_.c_str());
  stop_fd_ = listen_fd_ = -1;
}

void Endpoint::serve() {
  for (;;) {
    pollfd fds[2] = {{listen_fd_, POLLIN, 0}, {serve_fd_, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // Looked at before the listening socket, so a waiting client cannot delay the stop.
    if (fds[1].revents) return;
    if (!(fds[0].revents & POLLIN)) continue;
    int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    handle_connection(fd);
    ::close(fd);
  }
}

void Endpoint::handle_connection(int fd) {
  // Only the device's user may drive its windows.
  if (!same_user(fd)) return;
  std::string request;
  if (!read_line(fd, &request)) return;
  write_all(fd, answer(request) + "\n");
}

std::string Endpoint::answer(const std::string& request) {
  Json j = Json::parse(request, nullptr, false);
  // With exceptions off, bad JSON parses to a discarded value, which is not an object and so gets
  // the same error reply.
  if (!j.is_object() || !j.contains("op") || !j["op"].is_string()) return error_reply("request is not a JSON object with \"op\"");
  const std::string op = j["op"].get<std::string>();
  // Finding and posting need no UI state: answer here, so that a busy UI
  // thread (a modal loop, a long handler) still gets its messages queued.
  if (op == "find") {
    Json handles = Json::array();
    for (Hwnd h : sys_.directory.find(rz::text::from_utf8(j.value("title", std::string())))) handles.push_back(handle_text(h));
    return Json{{"ok", true}, {"windows", handles}}.dump();
  }
  if (op == "post") {
    std::optional<Hwnd> h = j.contains("hwnd") ? parse_handle(j["hwnd"]) : std::nullopt;
    if (!h || !sys_.directory.contains(*h)) return error_reply("no such window");
    // Fields left out count as 0. The reply only says that the message was queued, not that it was
    // handled.
    sys_.queue.post(Message{*h, j.value("msg", 0u), static_cast<WParam>(j.value("wparam", std::uint64_t{0})),
                            static_cast<LParam>(j.value("lparam", std::int64_t{0})), 0});
    return Json{{"ok", true}}.dump();
  }
  // Shared with the task, because the task may still run after this function has given up waiting
  // and returned.
  auto result = std::make_shared<std::promise<std::string>>();
  std::future<std::string> f = result->get_future();
  System* s = &sys_;
  sys_.queue.post_task([s, request, result] { result->set_value(run_ui_request(*s, request)); });
  auto deadline = std::chrono::steady_clock::now() + kUiTimeout;
  while (f.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
    if (stopping_) return error_reply("the process is shutting down");
    if (std::chrono::steady_clock::now() > deadline) return error_reply("the UI thread did not answer within 10 s");
  }
  return f.get();
}

}  // namespace rz::ui::detail
