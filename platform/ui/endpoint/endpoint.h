#pragma once
// The process's automation endpoint: a listening Unix socket. One thread
// accepts; each client is served on a thread of its own (at most
// kMaxClients at once), so a slow or silent client holds only itself, and
// it is cut off when its request line is not complete within a short bound.
// Requests that only find or post (they need no UI state) are answered on
// the client's thread; all others become tasks in the UI queue and are
// answered when the UI thread has run them.

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/result.h"
#include "platform/ui/client/automation_json.h"
#include "platform/ui/windows/service.h"

namespace rz::ui::detail {

struct System;

class Endpoint final : public Service {
 public:
  static constexpr std::size_t kMaxClients = 16;

  explicit Endpoint(System& s) : sys_(s) {}
  ~Endpoint() override;
  Endpoint(const Endpoint&) = delete;
  Endpoint& operator=(const Endpoint&) = delete;

  Status start(const std::filesystem::path& path);
  void stop() override;

 private:
  struct Client {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };

  void serve();
  void accept_client();
  void join_finished(bool all);
  void handle_connection(int fd);
  std::string answer(const std::string& request);

  System& sys_;
  std::filesystem::path path_;
  int listen_fd_ = -1;
  int stop_fd_ = -1;
  int serve_fd_ = -1;  // readable once stop() has been called
  std::atomic<bool> stopping_{false};
  std::thread thread_;
  std::vector<Client> clients_;  // the accepting thread's own
};

// Answers a checked request that needs no UI state ("find", "post") on the
// calling thread; nullopt for every other op.
std::optional<std::string> answer_without_ui(System& s, const Json& request);

// Answers one request on the UI thread (ops.cpp).
std::string run_ui_request(System& s, const std::string& request);

}  // namespace rz::ui::detail
