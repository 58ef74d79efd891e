#include "monitor/ui/dialogs/tests/monitor_run.h"

#include <unistd.h>

#include <thread>

namespace rz::monitor::dialogs::testing {
namespace {

using Clock = std::chrono::steady_clock;
using rz::testing::built_program;
constexpr auto kPoll = std::chrono::milliseconds(50);
constexpr auto kStartTimeout = std::chrono::seconds(5);

bool executable(const std::string& p) { return ::access(p.c_str(), X_OK) == 0; }

rz::testing::RunResult rzui(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {built_program("rzui")};
  argv.insert(argv.end(), args.begin(), args.end());
  return rz::testing::run_program(argv);
}

}  // namespace

bool MonitorRun::available() {
  return executable(built_program("rzcardd")) && executable(built_program("rzmon")) &&
         executable(built_program("rzui"));
}

bool MonitorRun::start(const std::filesystem::path& root, const std::string& scenario, std::string* error) {
  std::vector<std::string> args = {"--quiet"};
  if (!scenario.empty()) {
    args.push_back("--scenario");
    args.push_back(rz::testing::EmulatorProcess::scenario_file(scenario));
  }
  if (const rz::Status started = emulator_.start(root, args); !started) {
    *error = started.message();
    return false;
  }
  // On a headless portrait screen.
  if (!monitor_.start({built_program("rzmon")}, {{"RZ_HEADLESS", "1"}, {"RZ_SCREEN", "240x320"}})) {
    *error = "cannot start " + built_program("rzmon");
    return false;
  }
  const auto deadline = Clock::now() + kStartTimeout;
  while (Clock::now() < deadline) {
    std::string why;
    std::optional<Json> tray = ui({"tray"}, &why);
    if (tray && tray->contains("icons") && !(*tray)["icons"].empty()) return true;
    std::this_thread::sleep_for(kPoll);
  }
  *error = "rzmon showed no notification icon within 5 s";
  return false;
}

void MonitorRun::stop() {
  monitor_.stop();
  emulator_.stop();
}

std::optional<Json> MonitorRun::ui(const std::vector<std::string>& args, std::string* error) const {
  std::vector<std::string> all = {"--json"};
  all.insert(all.end(), args.begin(), args.end());
  const rz::testing::RunResult r = rzui(all);
  if (r.code != 0) {
    *error = "rzui " + (args.empty() ? std::string() : args[0]) + ": " + r.err;
    return std::nullopt;
  }
  const Json j = Json::parse(r.out, nullptr, false);
  if (j.is_discarded()) {
    *error = "rzui printed no JSON: " + r.out;
    return std::nullopt;
  }
  return j;
}

bool MonitorRun::ui_ok(const std::vector<std::string>& args, std::string* error) const {
  const rz::testing::RunResult r = rzui(args);
  if (r.code != 0) *error = "rzui " + (args.empty() ? std::string() : args[0]) + ": " + r.err;
  return r.code == 0;
}

std::string MonitorRun::wait_window(const std::string& title, std::chrono::milliseconds timeout) const {
  const auto deadline = Clock::now() + timeout;
  do {
    std::string why;
    if (std::optional<Json> all = ui({"windows"}, &why)) {
      for (const Json& p : (*all)["processes"]) {
        if (p.value("pid", -1) != monitor_.pid()) continue;
        for (const Json& w : p["windows"]) {
          if (!w.value("visible", false)) continue;
          const bool match = title.empty() ? w.value("kind", "") == "dialog" : w.value("title", "") == title;
          if (match) return w.value("handle", "");
        }
      }
    }
    std::this_thread::sleep_for(kPoll);
  } while (Clock::now() < deadline);
  return "";
}

Json MonitorRun::wait_controls(const std::string& window, const std::function<bool(const Json&)>& done,
                               std::chrono::milliseconds timeout) const {
  const auto deadline = Clock::now() + timeout;
  Json last;
  do {
    std::string why;
    if (std::optional<Json> c = ui({"controls", window}, &why)) {
      // An object without this key gives null, so done() must cope with null. If later queries
      // fail, last keeps the older controls, and after a timeout it may not satisfy done().
      last = (*c)["controls"];
      if (done(last)) return last;
    }
    std::this_thread::sleep_for(kPoll);
  } while (Clock::now() < deadline);
  return last;
}

Json control(const Json& controls, int id) {
  if (!controls.is_array()) return nullptr;
  for (const Json& c : controls) {
    if (c.value("id", -1) == id) return c;
  }
  return nullptr;
}

}  // namespace rz::monitor::dialogs::testing
