/*
 * Runs rzcardd as a child process and takes the appearance of its PID file as the sign that it
 * serves. The device root must be set before construction, since the child's environment and the
 * PID file's path both depend on it.
 */
#include "bench/card_emulator.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/os/device_root.h"

namespace rz::bench {
namespace {

constexpr auto kStartTimeout = std::chrono::seconds(10);

}  // namespace

std::string scenario_path(const std::string& file) {
  return std::string(RZ_SOURCE_DIR) + "/scenarios/" + file;
}

CardEmulator::CardEmulator(const std::string& scenario) {
  std::vector<std::string> args{"--quiet"};
  if (!scenario.empty()) args.insert(args.end(), {"--scenario", scenario});
  const auto pid_file = rz::os::device_root() / "run" / "rzcardd.pid";
  process_ = ChildProcess(program_path("rzcardd"), args);
  const auto give_up = std::chrono::steady_clock::now() + kStartTimeout;
  // A failed spawn holds no pid, so the loop is skipped and ok_ stays false, as it does after ten
  // seconds without the file.
  while (process_.running() && std::chrono::steady_clock::now() < give_up) {
    std::error_code ec;
    if (std::filesystem::exists(pid_file, ec)) {
      ok_ = true;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

CardEmulator::~CardEmulator() { process_.stop(); }

int CardEmulator::ctl(const std::vector<std::string>& args) const {
  // The command runs as a second, short-lived rzcardd with its standard output discarded.
  std::vector<std::string> words{"ctl"};
  words.insert(words.end(), args.begin(), args.end());
  return run_program(program_path("rzcardd"), words, true);
}

}  // namespace rz::bench
