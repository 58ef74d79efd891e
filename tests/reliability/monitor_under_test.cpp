/*
 * Runs rzmon as a child process and learns its state from outside: each reading is a fresh rzui
 * run whose printed text is parsed here. Only the child process is kept between calls, so the
 * caller carries the window handle from open_page to text and wait_text. The waits repeat a
 * reading until it matches exactly or the time runs out.
 */
#include "tests/reliability/monitor_under_test.h"

#include <filesystem>
#include <sstream>

namespace rz::reliability {

using rz::testing::built_program;
using rz::testing::command;
using rz::testing::eventually;

bool MonitorUnderTest::available() {
  return std::filesystem::exists(built_program("rzmon")) && std::filesystem::exists(built_program("rzui"));
}

bool MonitorUnderTest::start(const std::vector<std::string>& args, const Env& extra) {
  Env env = {{"RZ_HEADLESS", "1"}, {"RZ_SCREEN", "240x320"}, {"RZMON_TICK_DIVISOR", "10"}};
  // Entries in extra replace the defaults of the same name.
  for (const auto& [k, v] : extra) env[k] = v;
  return process_.start(command("rzmon", args), env);
}

rz::testing::RunResult MonitorUnderTest::rzui(const std::vector<std::string>& args) const {
  return rz::testing::run_program(command("rzui", args), std::chrono::seconds(10), {{"RZ_HEADLESS", "1"}});
}

std::string MonitorUnderTest::tray() const {
  const std::string out = rzui({"tray"}).out;
  const auto open = out.find('"');
  // Without an opening quote npos is passed on; npos + 1 would wrap to 0 and search from the
  // start.
  const auto close = open == std::string::npos ? open : out.find('"', open + 1);
  return close == std::string::npos ? "" : out.substr(open + 1, close - open - 1);
}

std::vector<std::string> MonitorUnderTest::dialogs() const {
  std::istringstream lines(rzui({"windows"}).out);
  std::vector<std::string> out;
  for (std::string line; std::getline(lines, line);) {
    if (line.find(" dialog visible") != std::string::npos) out.push_back(line.substr(0, line.find(' ')));
  }
  return out;
}

std::string MonitorUnderTest::text(const std::string& window, int id) const {
  std::string out = rzui({"text", window, std::to_string(id)}).out;
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

std::string MonitorUnderTest::open_page() const {
  if (rzui({"tap-tray"}).code != 0) return "";
  std::string page;
  // The first visible dialog is taken as the page, so no other should be open. On a timeout page
  // stays empty.
  eventually([&] {
    const auto d = dialogs();
    if (!d.empty()) page = d.front();
    return !d.empty();
  });
  return page;
}

bool MonitorUnderTest::wait_tray(const std::string& label, std::chrono::milliseconds t) const {
  return eventually([&] { return tray() == label; }, t);
}

bool MonitorUnderTest::wait_text(const std::string& window, int id, const std::string& want,
                                 std::chrono::milliseconds t) const {
  return eventually([&] { return text(window, id) == want; }, t);
}

}  // namespace rz::reliability
