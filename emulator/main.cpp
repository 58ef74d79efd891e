// rzcardd: the card emulator. "rzcardd ctl ..." is its control client.
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "emulator/control_client.h"
#include "emulator/daemon.h"
#include "emulator/default_scenario.h"
#include "emulator/emulator.h"
#include "emulator/log.h"
#include "emulator/options.h"
#include "emulator/scenario_loader.h"
#include "emulator/server.h"
#include "platform/os/key_holder.h"

namespace {

rz::emu::Server* g_server = nullptr;

extern "C" void on_stop_signal(int) {
  if (g_server) g_server->request_stop();
}

void install_signals() {
  struct sigaction sa {};
  sa.sa_handler = on_stop_signal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
  signal(SIGPIPE, SIG_IGN);
}

std::optional<rz::emu::Scenario> load(const rz::emu::Options& o, std::string* error) {
  if (o.scenario.empty()) {
    return rz::emu::parse_scenario(rz::emu::default_scenario_text(), "default.json", error);
  }
  return rz::emu::load_scenario_file(o.scenario, error);
}

int fail(const std::string& why, int code) {
  rz::emu::Daemon::failed(why);
  std::fprintf(stderr, "rzcardd: %s\n", why.c_str());
  return code;
}

int serve(const rz::emu::Options& o, rz::emu::Scenario scenario) {
  std::string error;
  if (o.daemon && !rz::emu::Daemon::detach(&error)) return fail(error, 1);
  auto time = o.virtual_time ? rz::emu::EmulatedTime::make_virtual()
                             : std::make_unique<rz::emu::EmulatedTime>(rz::os::clock());
  rz::emu::Emulator emu(std::move(scenario), std::move(time));
  rz::emu::Server server(emu);
  g_server = &server;
  install_signals();
  if (!emu.start(&error)) rz::emu::log_line("warning: " + error);
  if (!server.open(&error)) return fail(error, 1);
  if (!rz::emu::write_pid_file(&error)) return fail(error, 1);
  rz::emu::Daemon::ready();
  rz::emu::log_line("serving " + rz::emu::device_socket_path().string());
  server.run();
  server.close();
  rz::emu::remove_pid_file();
  g_server = nullptr;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "ctl") return rz::emu::run_ctl({args.begin() + 1, args.end()});
  if (!rz::os::start_key_holder("rzcardd")) return 1;
  std::string error;
  const auto options = rz::emu::parse_options(args, &error);
  if (!options) {
    std::fprintf(stderr, "rzcardd: %s\n%s", error.c_str(), rz::emu::usage_text());
    return 2;
  }
  if (options->help) {
    std::fputs(rz::emu::usage_text(), stdout);
    return 0;
  }
  rz::emu::set_quiet(options->quiet);
  auto scenario = load(*options, &error);
  if (!scenario) return fail(error, 2);
  return serve(*options, std::move(*scenario));
}
