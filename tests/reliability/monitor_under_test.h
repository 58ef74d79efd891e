#pragma once
// rzmon as a separate process (headless, ticks ten times faster than on the
// device), read the way a user sees it: the tray picture and the status
// page's texts through rzui.

#include <chrono>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace rz::reliability {

class MonitorUnderTest {
 public:
  using Env = rz::testing::Env;
  static bool available();

  bool start(const std::vector<std::string>& args = {}, const Env& extra = {});
  void stop() { process_.stop(); }
  bool running() { return process_.running(); }
  std::optional<int> wait(std::chrono::milliseconds t) { return process_.wait(t); }
  pid_t pid() const { return process_.pid(); }

  rz::testing::RunResult rzui(const std::vector<std::string>& args) const;
  std::string tray() const;  // the tray picture's label, e.g. "rzmon#105"
  // Handles of the visible dialogs, first shown first.
  std::vector<std::string> dialogs() const;
  std::string text(const std::string& window, int id) const;
  // Taps the icon and waits for the status page; its handle or "".
  std::string open_page() const;

  bool wait_tray(const std::string& label, std::chrono::milliseconds t = std::chrono::seconds(5)) const;
  bool wait_text(const std::string& window, int id, const std::string& want,
                 std::chrono::milliseconds t = std::chrono::seconds(5)) const;

 private:
  rz::testing::ChildProcess process_;
};

// Texts of the status page (dialog ids).
inline constexpr int kDriverStateText = 1013;
inline constexpr int kNetworkText = 1005;
inline constexpr int kApNameText = 1026;
inline constexpr char kFiveBars[] = "rzmon#105";
inline constexpr char kCrossed[] = "rzmon#122";

}  // namespace rz::reliability
