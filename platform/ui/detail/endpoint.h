#pragma once
// The process's automation endpoint: a listening Unix socket served by one
// thread. Requests that only find or post (they need no UI state) are
// answered on that thread; all others become tasks in the UI queue and are
// answered when the UI thread has run them.

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

namespace rz::ui::detail {

struct System;

class Endpoint {
 public:
  explicit Endpoint(System& s) : sys_(s) {}
  ~Endpoint();
  Endpoint(const Endpoint&) = delete;
  Endpoint& operator=(const Endpoint&) = delete;

  bool start(const std::filesystem::path& path, std::string* error);
  void stop();

 private:
  void serve();
  void handle_connection(int fd);
  std::string answer(const std::string& request);

  System& sys_;
  std::filesystem::path path_;
  int listen_fd_ = -1;
  int stop_fd_ = -1;
  int serve_fd_ = -1;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

// Answers one request on the UI thread (automation/ops.cpp).
std::string run_ui_request(System& s, const std::string& request);

}  // namespace rz::ui::detail
