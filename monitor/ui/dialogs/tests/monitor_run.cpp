/*
 * Runs the emulator and rzmon as long-lived processes and talks to rzmon through short rzui
 * processes, whose exit code and printed JSON carry the answer. start() has to come first: it
 * brings up both programs and stores rzmon's pid, which the window search later uses to skip
 * windows of other processes. The wait functions repeat one rzui query every 50 ms until a
 * condition holds or a deadline passes. stop() ends rzmon before the emulator and also runs from
 * the destructor.
 */
#include "monitor/ui/dialogs/tests/monitor_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <thread>

extern char** environ;

namespace rz::monitor::dialogs::testing {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPoll = std::chrono::milliseconds(50);
constexpr auto kStartTimeout = std::chrono::seconds(5);
constexpr auto kStopTimeout = std::chrono::seconds(2);

std::filesystem::path bin(const char* name) { return std::filesystem::path(RZ_BIN_DIR) / name; }

bool executable(const std::filesystem::path& p) { return ::access(p.c_str(), X_OK) == 0; }

// rc stays -1 when the pipes or the spawn fail, and is -1 too when a signal ended the program, so
// a test for 0 accepts only a normal exit with status 0.
struct Output {
  int rc = -1;
  std::string out;
  std::string err;
};

// Runs a program to its end and collects what it printed.
Output run(const std::filesystem::path& program, const std::vector<std::string>& args) {
  Output r;
  int out[2], err[2];
  if (::pipe(out) != 0) return r;
  if (::pipe(err) != 0) {
    ::close(out[0]);
    ::close(out[1]);
    return r;
  }
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, out[1], 1);
  posix_spawn_file_actions_adddup2(&fa, err[1], 2);
  posix_spawn_file_actions_addclose(&fa, out[0]);
  posix_spawn_file_actions_addclose(&fa, err[0]);
  std::vector<std::string> text = {program.string()};
  text.insert(text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of text, so text must be complete before this loop and must
  // outlive the spawn.
  for (auto& a : text) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, program.c_str(), &fa, nullptr, argv.data(), environ);
  // The write ends are closed right after this as well: a read reports end of file only when no
  // process holds one open, so the loop below would otherwise never finish.
  posix_spawn_file_actions_destroy(&fa);
  ::close(out[1]);
  ::close(err[1]);
  if (spawned == 0) {
    // Both pipes are watched together. Reading one to its end first could hang, with the child
    // blocked on the other once that is full.
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&r.out, &r.err};
    int open = 2;
    while (open > 0) {
      if (::poll(fds, 2, -1) < 0) break;
      for (int i = 0; i < 2; ++i) {
        if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        char buf[4096];
        const ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
        if (n > 0) {
          sinks[i]->append(buf, static_cast<std::size_t>(n));
        } else {
          // poll ignores entries with a negative descriptor, so a finished pipe drops out while
          // the other is still read.
          fds[i].fd = -1;
          --open;
        }
      }
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    r.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  ::close(out[0]);
  ::close(err[0]);
  return r;
}

// The environment of the child: the test's, on a headless portrait screen.
std::vector<std::string> monitor_environment() {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    // The lengths 12 and 10 include the "=", so a variable such as RZ_SCREENS is kept. Inherited
    // values are dropped because a second entry of the same name would leave it open which one
    // counts.
    if (std::strncmp(*e, "RZ_HEADLESS=", 12) == 0 || std::strncmp(*e, "RZ_SCREEN=", 10) == 0) continue;
    env.emplace_back(*e);
  }
  env.emplace_back("RZ_HEADLESS=1");
  env.emplace_back("RZ_SCREEN=240x320");
  return env;
}

}  // namespace

bool MonitorRun::available() {
  return executable(bin("rzcardd")) && executable(bin("rzmon")) && executable(bin("rzui"));
}

// After a failure, whatever was already started keeps running until stop() or the destructor ends
// it.
bool MonitorRun::start(const std::filesystem::path& root, const std::string& scenario, std::string* error) {
  std::vector<std::string> args = {"--quiet"};
  if (!scenario.empty()) {
    const std::filesystem::path file(scenario);
    args.push_back("--scenario");
    args.push_back(file.is_absolute() ? scenario : (std::filesystem::path(RZ_SOURCE_DIR) / "scenarios" / file).string());
  }
  if (!emulator_.start(root, args, error)) return false;

  std::string program = bin("rzmon").string();
  std::vector<char*> argv = {program.data(), nullptr};
  std::vector<std::string> env_text = monitor_environment();
  std::vector<char*> envp;
  for (auto& e : env_text) envp.push_back(e.data());
  envp.push_back(nullptr);
  if (posix_spawn(&monitor_pid_, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) {
    // A failed spawn may leave the pid undefined; -1 keeps stop() from signalling it.
    monitor_pid_ = -1;
    *error = "cannot start " + program;
    return false;
  }
  const auto deadline = Clock::now() + kStartTimeout;
  while (Clock::now() < deadline) {
    std::string why;
    // Errors are expected here while rzmon is still coming up, so the text in why is dropped and
    // the query repeated.
    std::optional<Json> tray = ui({"tray"}, &why);
    if (tray && tray->contains("icons") && !(*tray)["icons"].empty()) return true;
    std::this_thread::sleep_for(kPoll);
  }
  *error = "rzmon showed no notification icon within 5 s";
  return false;
}

void MonitorRun::stop() {
  if (monitor_pid_ > 0) {
    ::kill(monitor_pid_, SIGTERM);
    const auto deadline = Clock::now() + kStopTimeout;
    int status = 0;
    // WNOHANG gives 0 while rzmon still runs. The pid or an error ends the loop, and the pid means
    // it is already reaped.
    while (::waitpid(monitor_pid_, &status, WNOHANG) == 0) {
      if (Clock::now() >= deadline) {
        ::kill(monitor_pid_, SIGKILL);
        ::waitpid(monitor_pid_, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A second stop() must not signal this number again, as the system may have given it to
    // another process.
    monitor_pid_ = -1;
  }
  emulator_.stop();
}

std::optional<Json> MonitorRun::ui(const std::vector<std::string>& args, std::string* error) const {
  std::vector<std::string> all = {"--json"};
  all.insert(all.end(), args.begin(), args.end());
  const Output r = run(bin("rzui"), all);
  if (r.rc != 0) {
    *error = "rzui " + (args.empty() ? std::string() : args[0]) + ": " + r.err;
    return std::nullopt;
  }
  // With exceptions turned off, bad JSON comes back as a discarded value and becomes an ordinary
  // error.
  const Json j = Json::parse(r.out, nullptr, false);
  if (j.is_discarded()) {
    *error = "rzui printed no JSON: " + r.out;
    return std::nullopt;
  }
  return j;
}

bool MonitorRun::ui_ok(const std::vector<std::string>& args, std::string* error) const {
  const Output r = run(bin("rzui"), args);
  if (r.rc != 0) *error = "rzui " + (args.empty() ? std::string() : args[0]) + ": " + r.err;
  return r.rc == 0;
}

std::string MonitorRun::wait_window(const std::string& title, std::chrono::milliseconds timeout) const {
  const auto deadline = Clock::now() + timeout;
  // The check comes after the query, so even a timeout of 0 looks once.
  do {
    std::string why;
    if (std::optional<Json> all = ui({"windows"}, &why)) {
      for (const Json& p : (*all)["processes"]) {
        if (p.value("pid", -1) != monitor_pid_) continue;
        for (const Json& w : p["windows"]) {
          if (!w.value("visible", false)) continue;
          // An empty title takes the first visible window of kind "dialog"; "Link Test" needs that
          // exact title but accepts any kind.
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
