#include "tests/hostwifi/wired_supplicant.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fstream>

namespace rz::testing {
namespace {

namespace fs = std::filesystem;

constexpr char kPrefix[] = "rzw";
constexpr char kFolderPrefix[] = "rzwpa-";

bool run_ok(const std::vector<std::string>& argv, std::string* why = nullptr) {
  const RunResult r = run_program(argv, std::chrono::seconds(10));
  if (r.code != 0 && why) *why = r.err.empty() ? r.out : r.err;
  return r.code == 0;
}

// A name "<prefix><pid>-..." of a test process that is gone.
bool left_behind(const std::string& name, const std::string& prefix) {
  if (name.rfind(prefix, 0) != 0) return false;
  const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
  return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// What test processes that died (an aborted run) left: their namespaces
// ("rzw<pid>-<n>a") and folders ("rzwpa-<pid>-..."). Their supplicants died
// with them (see inside()).
void delete_leftovers() {
  const RunResult list = run_program({"ip", "netns", "list"});
  for (const std::string& line : split_lines(list.out)) {
    const std::string name = line.substr(0, line.find(' '));
    if (left_behind(name, kPrefix)) run_ok({"ip", "netns", "del", name});
  }
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(fs::temp_directory_path(), ec)) {
    if (left_behind(e.path().filename().string(), kFolderPrefix)) fs::remove_all(e.path(), ec);
  }
}

}  // namespace

WiredSupplicant::WiredSupplicant() {
  if (::geteuid() != 0) {
    unavailable_ = "network namespaces need root (the wired supplicant runs in one)";
    return;
  }
  static std::atomic<int> counter{0};
  delete_leftovers();
  const std::string stem = kPrefix + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  station_ns_ = stem + "a";
  peer_ns_ = stem + "b";
  std::string why;
  if (!run_ok({"ip", "netns", "add", station_ns_}, &why)) {
    unavailable_ = "cannot make a network namespace here: " + why;
    station_ns_.clear();
    return;
  }
  if (!run_ok({"ip", "netns", "add", peer_ns_}, &why) ||
      !run_ok({"ip", "link", "add", kInterface, "netns", station_ns_, "type", "veth", "peer",
               "name", "rzpeer0", "netns", peer_ns_},
              &why) ||
      !run_ok({"ip", "-n", station_ns_, "link", "set", kInterface, "up"}, &why) ||
      !run_ok({"ip", "-n", peer_ns_, "link", "set", "rzpeer0", "up"}, &why)) {
    unavailable_ = "cannot make the veth pair: " + why;
    return;
  }
  std::string tmpl =
      (fs::temp_directory_path() / (kFolderPrefix + std::to_string(::getpid()) + "-XXXXXX"))
          .string();
  if (!::mkdtemp(tmpl.data())) {
    unavailable_ = "cannot make a folder for the supplicant";
    return;
  }
  base_ = tmpl;
  dir_ = base_ / "ctrl";
  fs::create_directory(dir_);
  fs::permissions(dir_, fs::perms::owner_all);
}

WiredSupplicant::~WiredSupplicant() {
  resume();  // a stopped process would not see the SIGTERM until SIGKILL
  supplicant_.stop();
  for (const std::string& ns : {station_ns_, peer_ns_}) {
    if (!ns.empty()) run_ok({"ip", "netns", "del", ns});
  }
  std::error_code ec;
  if (!base_.empty()) fs::remove_all(base_, ec);
}

bool WiredSupplicant::start(const std::string& extra) {
  std::ofstream(config()) << "ctrl_interface=" << dir_.string() << "\n" << extra;
  std::error_code ec;
  fs::remove(socket(), ec);  // one a killed supplicant left
  if (!supplicant_.start(
          inside({"wpa_supplicant", "-D", "wired", "-i", kInterface, "-c", config().string()}))) {
    return false;
  }
  return eventually([this] { return fs::exists(socket()) && cli({"ping"}) == "PONG"; },
                    std::chrono::seconds(5));
}

void WiredSupplicant::signal(int sig) {
  // Never a pid of -1 or 0: that would signal far more than the supplicant.
  if (supplicant_.pid() > 0 && supplicant_.running()) ::kill(supplicant_.pid(), sig);
}

void WiredSupplicant::kill() {
  signal(SIGKILL);
  supplicant_.wait(std::chrono::seconds(5));
}

void WiredSupplicant::pause() { signal(SIGSTOP); }
void WiredSupplicant::resume() { signal(SIGCONT); }

std::string WiredSupplicant::cli(const std::vector<std::string>& args) const {
  std::vector<std::string> argv = {"wpa_cli", "-p", dir_.string(), "-i", kInterface};
  argv.insert(argv.end(), args.begin(), args.end());
  std::string out = run_program(argv).out;
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

// The program ends with the test process, also when that one is killed or
// aborts: ip and setpriv exec it in place, so the test is its parent.
std::vector<std::string> WiredSupplicant::inside(const std::vector<std::string>& argv) const {
  std::vector<std::string> out = {"ip",      "netns",       "exec", station_ns_,
                                  "setpriv", "--pdeathsig", "KILL"};
  out.insert(out.end(), argv.begin(), argv.end());
  return out;
}

bool WiredSupplicant::remove_interface() {
  return run_ok({"ip", "-n", station_ns_, "link", "del", kInterface});
}

}  // namespace rz::testing
