// rz_bench_site_churn: the Site Monitor of rzmon under churn, measured from
// outside. rzmon runs against the card emulator in a private device root;
// its Site Monitor is opened through the automation endpoint and filled to
// ROWS networks (batches of new stations, each removed once it was listed).
// Then, for SECONDS, 20 new network names a second appear (each station
// leaves again 1.5 s later): rzmon's CPU over that time, and how long the
// automation requests of rzui wait for their answer meanwhile (the window
// list every 100 ms, the Site Monitor's controls with all its rows every
// second).
//
//   rz_bench_site_churn [ROWS [SECONDS]]   (default 6000 rows, 30 s)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/bench_root.h"
#include "bench/card_emulator.h"
#include "bench/proc_stats.h"
#include "bench/ui_probe.h"
#include "emulator/control_client.h"
#include "platform/ui/remote.h"
#include "tests/support/child_process.h"

namespace {

using namespace rz::bench;
using Clock = std::chrono::steady_clock;
using Json = nlohmann::json;

constexpr int kSiteMonitorCommand = 40010;
constexpr int kSiteList = 1000;
constexpr int kBatch = 30;  // below the 32 a scan result holds
constexpr auto kChurnStep = std::chrono::milliseconds(50);  // 20 new names a second
constexpr int kInRange = 30;  // a churned station leaves 30 steps (1.5 s) after it came

int fail(const std::string& why) {
  std::fprintf(stderr, "rz_bench_site_churn: %s\n", why.c_str());
  return 1;
}

double ms_since(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

bool wait_for(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto give_up = Clock::now() + limit;
  while (!done()) {
    if (Clock::now() > give_up) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

std::optional<Json> ask(int pid, const Json& request) {
  const rz::Result<std::string> reply = rz::ui::endpoint_request(pid, request.dump());
  if (!reply) return std::nullopt;
  Json j = Json::parse(*reply, nullptr, false);
  if (j.is_discarded() || !j.value("ok", false)) return std::nullopt;
  return j;
}

// The handle of the visible window titled title; empty when none.
std::string window_titled(int pid, const std::string& title) {
  const std::optional<Json> j = ask(pid, {{"op", "windows"}});
  if (!j) return {};
  for (const Json& w : (*j)["windows"]) {
    if (w.value("title", std::string()) == title && w.value("visible", false)) return w["handle"];
  }
  return {};
}

// The rows of the Site Monitor's network list; -1 when it cannot be read.
int rows_listed(int pid, const std::string& dialog) {
  const std::optional<Json> j = ask(pid, {{"op", "controls"}, {"hwnd", dialog}});
  if (!j) return -1;
  for (const Json& c : (*j)["controls"]) {
    if (c.value("id", 0) == kSiteList && c.contains("rows")) return static_cast<int>(c["rows"].size());
  }
  return -1;
}

// Station n: an access point of a network of its own, stronger than the
// default scenario's, so that a scan result always holds it.
std::string address(int n) {
  char text[18];
  std::snprintf(text, sizeof text, "02:52:5a:7%x:%02x:%02x", (n >> 16) & 0xF, (n >> 8) & 0xFF, n & 0xFF);
  return text;
}
bool add_station(int n) {
  const Json station = {{"address", address(n)},
                        {"ssid", "Passing network " + std::to_string(n)},
                        {"channel", 1 + n % 11},
                        {"signal", 120},
                        {"noise", 54}};
  const auto r = rz::emu::send_control({"add-station", station.dump()});
  return r && r->ok;
}
void remove_station(int n) { (void)rz::emu::send_control({"remove-station", address(n)}); }

struct Latencies {
  std::vector<double> ms;
  void add(double v) { ms.push_back(v); }
  void print(const char* what) {
    std::sort(ms.begin(), ms.end());
    if (ms.empty()) return;
    std::printf("%s: %zu replies, median %.2f ms, 99th %.2f ms, longest %.2f ms\n", what, ms.size(),
                ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 99 / 100)], ms.back());
  }
};

// New networks in batches until the list holds rows of them.
bool fill(int pid, const std::string& dialog, int rows, int* next) {
  int listed = rows_listed(pid, dialog);
  while (listed >= 0 && listed < rows) {
    const int batch = std::min(kBatch, rows - listed);
    const int first = *next;
    for (int i = 0; i < batch; ++i) {
      if (!add_station((*next)++)) return false;
    }
    const int want = listed + batch;
    if (!wait_for([&] { return (listed = rows_listed(pid, dialog)) >= want; }, std::chrono::seconds(20))) {
      return false;
    }
    for (int n = first; n < *next; ++n) remove_station(n);
  }
  return listed >= rows;
}

int measure(int rows, int seconds) {
  process_root();
  CardEmulator card;
  if (!card.ok()) return fail("rzcardd did not start");
  rz::testing::ChildProcess monitor;
  if (!monitor.start({rz::testing::built_program("rzmon")})) return fail("cannot start rzmon");
  const int pid = monitor.pid();
  if (!wait_for([&] { return !tray_picture(pid).empty(); }, std::chrono::seconds(20))) {
    return fail("rzmon showed no notification icon");
  }
  std::string page;
  if (!tap_tray(pid) || !wait_for([&] { return !(page = visible_dialog(pid)).empty(); }, std::chrono::seconds(10))) {
    return fail("the status page did not open");
  }
  if (!ask(pid, {{"op", "menu"}, {"hwnd", page}, {"command", kSiteMonitorCommand}})) {
    return fail("the Site Monitor command was refused");
  }
  std::string site;
  if (!wait_for([&] { return !(site = window_titled(pid, "Site Monitor")).empty(); }, std::chrono::seconds(10))) {
    return fail("the Site Monitor did not open");
  }
  int next = 0;
  const auto fill0 = Clock::now();
  if (!fill(pid, site, rows, &next)) return fail("the list did not grow to " + std::to_string(rows) + " rows");
  const int before = rows_listed(pid, site);
  std::printf("filled to %d rows in %.1f s\n", before, ms_since(fill0) / 1000);

  // Churn: a new name every 50 ms, each gone again 1.5 s later.
  Latencies windows, controls;
  std::deque<int> in_range;
  const int churn_first = next;
  const std::int64_t cpu0 = cpu_ns(pid);
  const auto t0 = Clock::now();
  auto slot = t0;
  for (int step = 0; Clock::now() - t0 < std::chrono::seconds(seconds); ++step) {
    if (!add_station(next)) return fail("add-station was refused");
    in_range.push_back(next++);
    if (static_cast<int>(in_range.size()) > kInRange) {
      remove_station(in_range.front());
      in_range.pop_front();
    }
    if (step % 2 == 0) {
      const auto q = Clock::now();
      if (!ask(pid, {{"op", "windows"}})) return fail("the window list was refused");
      windows.add(ms_since(q));
    }
    if (step % 20 == 10) {
      const auto q = Clock::now();
      if (!ask(pid, {{"op", "controls"}, {"hwnd", site}})) return fail("the controls were refused");
      controls.add(ms_since(q));
    }
    slot += kChurnStep;
    std::this_thread::sleep_until(slot);
  }
  const double wall = ms_since(t0) / 1000;
  const double cpu = static_cast<double>(cpu_ns(pid) - cpu0) / 1e9;
  std::this_thread::sleep_for(std::chrono::seconds(2));
  const int after = rows_listed(pid, site);
  std::printf("churn: %d new names in %.1f s, rows %d -> %d\n", next - churn_first, wall, before, after);
  std::printf("rzmon CPU: %.3f s in %.1f s = %.2f%% of one core (goal < 2%%)\n", cpu, wall, 100 * cpu / wall);
  windows.print("window list (rzui windows)");
  controls.print("Site Monitor controls with every row (rzui controls)");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int rows = argc > 1 ? std::atoi(argv[1]) : 6000;
  const int seconds = argc > 2 ? std::atoi(argv[2]) : 30;
  return measure(rows > 0 ? rows : 6000, seconds > 0 ? seconds : 30);
}
