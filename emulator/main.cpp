// rzcardd: the card emulator, or with --wifi / --replay the driver that
// serves the machine's Wi-Fi interface as the card. "rzcardd ctl ..." is
// the control client.
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "emulator/control_client.h"
#include "emulator/daemon.h"
#include "emulator/default_scenario.h"
#include "emulator/emulator.h"
#include "emulator/hostwifi/host_wifi_driver.h"
#include "emulator/hostwifi/nl80211_source.h"
#include "emulator/hostwifi/recording.h"
#include "emulator/hostwifi/supplicant.h"
#include "emulator/log.h"
#include "emulator/options.h"
#include "emulator/program.h"
#include "emulator/scenario_loader.h"
#include "emulator/server.h"
#include "platform/cli/renderers.h"
#include "platform/os/key_holder.h"

namespace {

// Set only while serve runs; the signal handler has no other way to reach the server.
rz::emu::Server* g_server = nullptr;

extern "C" void on_stop_signal(int) {
  // The handler only requests a stop. Closing the sockets and removing the PID file happen in
  // serve, after run returns.
  if (g_server) g_server->request_stop();
}

void install_signals() {
  struct sigaction sa {};
  sa.sa_handler = on_stop_signal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
  // Writing to a client that has hung up then fails with an error instead of ending the process.
  signal(SIGPIPE, SIG_IGN);
}

rz::Result<rz::emu::Scenario> load(const rz::emu::Options& o) {
  if (o.scenario.empty()) {
    return rz::emu::parse_scenario(rz::emu::default_scenario_text(), "default.json");
  }
  return rz::emu::load_scenario_file(o.scenario);
}

// Reports the reason through Daemon as well as on standard error, and returns the code so that
// callers can fail in one statement. It prints directly, so --quiet does not hide it.
int fail(const std::string& why, int code) {
  rz::emu::Daemon::failed(why);
  std::fprintf(stderr, "rzcardd: %s\n", why.c_str());
  return code;
}

// Serves the driver's sockets until a stop signal or "ctl quit"; serving
// runs once the sockets are up, before anyone is told so.
int serve(rz::emu::DeviceDriver& driver, const std::function<rz::Status()>& start,
          const std::function<rz::Status()>& serving = [] { return rz::Status(); }) {
  rz::emu::Server server(driver);
  g_server = &server;
  install_signals();
  if (const rz::Status started = start(); !started) {
    rz::emu::log_line("warning: " + started.message());
  }
  if (const rz::Status opened = server.open(); !opened) return fail(opened.message(), 1);
  if (const rz::Status written = rz::emu::write_pid_file(); !written) {
    return fail(written.message(), 1);
  }
  if (const rz::Status up = serving(); !up) return fail(up.message(), 1);
  rz::emu::Daemon::ready();
  rz::emu::log_line("serving " + rz::emu::device_socket_path().string());
  server.run();
  server.close();
  rz::emu::remove_pid_file();
  g_server = nullptr;
  return 0;
}

// In the foreground, or detached when asked.
rz::Status detach_if(const rz::emu::Options& o) {
  return o.daemon ? rz::emu::Daemon::detach() : rz::Status();
}

int serve_emulator(const rz::emu::Options& o, rz::emu::Scenario scenario) {
  // Detaching comes before the clock and the emulator are created. The scenario has been loaded by
  // then, so errors in it show up earlier.
  if (const rz::Status detached = detach_if(o); !detached) return fail(detached.message(), 1);
  auto time = o.virtual_time ? rz::emu::EmulatedTime::make_virtual()
                             : std::make_unique<rz::emu::EmulatedTime>(rz::os::clock());
  rz::emu::Emulator emu(std::move(scenario), std::move(time));
  // The lambda refers to the local emulator, which is fine because serve calls it and returns
  // before emu goes away.
  return serve(emu, [&emu] { return emu.start(); });
}

// The interface (or the recording) is checked before anything is served, so
// a bad one is one line and exit status 1, in the foreground. An interface
// nl80211 says nothing of is served when a supplicant answers for it (a
// wired one): its reads give what the supplicant says.
rz::Result<std::unique_ptr<rz::emu::hostwifi::HostSource>> host_source(
    const rz::emu::Options& o, rz::emu::hostwifi::RecordingWriter& recorder,
    rz::emu::hostwifi::Supplicant* supplicant) {
  using namespace rz::emu::hostwifi;
  if (!o.replay.empty()) {
    RZ_TRY_ASSIGN(Recording recording, read_recording(o.replay));
    return std::unique_ptr<HostSource>(
        std::make_unique<ReplaySource>(std::move(recording), o.replay));
  }
  if (!o.record.empty()) RZ_TRY(recorder.open(o.record, o.wifi));
  RecordingWriter* writer = o.record.empty() ? nullptr : &recorder;
  auto source = Nl80211Source::open(o.wifi, writer);
  if (source) return std::unique_ptr<HostSource>(std::move(source).value());
  if (!read_link_flags(o.wifi).present) return source.error();
  if (const rz::Status up = supplicant->connect(); !up) {
    return rz::Error{source.message() + ", and " + up.message()};
  }
  rz::emu::log_line(o.wifi + ": " + source.message() +
                    "; served through wpa_supplicant alone (its nl80211 reads give nothing)");
  return std::unique_ptr<HostSource>(Nl80211Source::flags_only(o.wifi, writer));
}

std::unique_ptr<rz::emu::hostwifi::Supplicant> host_supplicant(const rz::emu::Options& o) {
  using namespace rz::emu::hostwifi;
  if (o.wifi.empty()) return nullptr;
  SupplicantOptions s;
  if (!o.supplicant.empty()) s.dir = o.supplicant;
  s.save = o.supplicant_save;
  return std::make_unique<Supplicant>(o.wifi, std::move(s));
}

int serve_host(const rz::emu::Options& o) {
  rz::emu::hostwifi::RecordingWriter recorder;
  auto supplicant = host_supplicant(o);
  auto source = host_source(o, recorder, supplicant.get());
  if (!source) return fail(source.message(), 1);
  if (const rz::Status detached = detach_if(o); !detached) return fail(detached.message(), 1);
  auto time = std::make_unique<rz::emu::EmulatedTime>(rz::os::clock());
  if (supplicant && recorder.is_open()) {
    supplicant->set_recorder([&recorder, clock = time.get()](const std::string& line) {
      recorder.supplicant(clock->now(), line);
    });
  }
  rz::emu::hostwifi::HostWifiDriver driver(std::move(source).value(), std::move(time),
                                           std::move(supplicant));
  // The recording replaces an earlier one only now that the start has
  // succeeded.
  return serve(driver, [&driver] { return driver.start(); },
               [&recorder] { return recorder.commit(); });
}

}  // namespace

int main(int argc, char** argv) {
  int exit_code = 0;
  if (rz::cli::handle_common_options(rz::emu::rzcardd_program(), argc, argv, &exit_code)) {
    return exit_code;
  }
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "ctl") return rz::emu::run_ctl({args.begin() + 1, args.end()});
  if (!rz::os::start_key_holder("rzcardd")) return 1;
  const rz::Result<rz::emu::Options> options = rz::emu::parse_options(args);
  if (!options) {
    std::fprintf(stderr, "rzcardd: %s (try rzcardd --help)\n", options.message().c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(rz::cli::help_text(rz::emu::rzcardd_program()).c_str(), stdout);
    return 0;
  }
  rz::emu::set_quiet(options->quiet);
  if (!options->wifi.empty() || !options->replay.empty()) return serve_host(*options);
  rz::Result<rz::emu::Scenario> scenario = load(*options);
  if (!scenario) return fail(scenario.message(), 2);
  return serve_emulator(*options, std::move(scenario).value());
}
