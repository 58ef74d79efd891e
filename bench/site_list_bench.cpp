// The Site Monitor dialog's list of networks as it grows to the rows in the
// benchmark's name: a result whose networks are all listed already (what
// most results bring), and a result that brings 20 new networks. Only the
// groups the table gained since it was last seen are looked at, each among
// the names the rows show, so neither grows with the rows.

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "bench/bench_root.h"
#include "monitor/model/scan_entry.h"
#include "monitor/model/scan_table.h"
#include "monitor/model/status_bus.h"
#include "monitor/ui/dialogs/site_monitor_dialog.h"
#include "monitor/ui/dialogs/tool_ids.h"
#include "monitor/ui/dialogs/tool_set.h"
#include "monitor/ui/resources/program_resources.h"
#include "platform/ui/dialog.h"
#include "platform/ui/list_view.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/resources.h"
#include "platform/ui/session.h"
#include "platform/ui/window.h"

namespace rz::monitor::dialogs {
namespace {

using rz::model::Ref;
using rz::model::ScanTableItem;

constexpr int kNewPerResult = 20;

void put16(std::uint8_t* e, std::size_t at, int v) {
  e[at] = static_cast<std::uint8_t>(v);
  e[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Hears networks first to end - 1, one station each.
void hear(ScanTableItem* table, int first, int end) {
  for (int n = first; n < end; ++n) {
    std::uint8_t e[rz::model::kScanEntrySize] = {};
    put16(e, 0, 1 + n % 11);
    put16(e, 2, 54);
    put16(e, 4, 90 + n % 20);
    const std::uint8_t bssid[6] = {0x02, 0x52, 0x5a, 0x10, static_cast<std::uint8_t>(n >> 8),
                                   static_cast<std::uint8_t>(n)};
    std::memcpy(e + 6, bssid, sizeof bssid);
    put16(e, 12, 100);
    put16(e, 14, 1);
    char ssid[33];
    const int length = std::snprintf(ssid, sizeof ssid, "Hall network %d", n);
    put16(e, 16, length);
    std::memcpy(e + 18, ssid, static_cast<std::size_t>(length));
    table->Merge(Ref<rz::model::ScanEntryImpl>(new rz::model::ScanEntryImpl(e)).get());
  }
}

// The Site Monitor, modeless on a headless screen, fed through a bus
// without agent.
class OpenSiteMonitor {
 public:
  OpenSiteMonitor() {
    rz::bench::process_root();
    set_tool_resources(tool_resources());
    rz::ui::SessionOptions o;
    o.screen = {240, 320};
    o.backend = rz::ui::BackendKind::kHeadless;
    o.endpoint = false;
    session_ = std::make_unique<rz::ui::Session>(o);
    bus_->Start();
  }
  ~OpenSiteMonitor() {
    close();
    bus_->Stop();
  }
  bool ok() const { return session_->ok(); }

  // A new opening: an empty list.
  void reopen() {
    close();
    dialog_ = SiteMonitorDialog::Create(bus_.get());
    const rz::ui::Module module = program_module();
    window_ = rz::ui::create_dialog(*rz::ui::find_template(module, kSiteMonitorTemplate), module, 0,
                                    dialog_->handler());
  }
  void publish(rz::model::StatusItem* item) { bus_->Publish(item); }
  int rows() const { return rz::ui::list_view_row_count(rz::ui::get_item(window_, kSiteList)); }

 private:
  void close() {
    if (window_) rz::ui::destroy_window(window_);
    window_ = 0;
    rz::ui::pump_messages();
  }

  std::unique_ptr<rz::ui::Session> session_;
  Ref<rz::model::StatusBus> bus_ = rz::model::StatusBus::Create({});
  Ref<SiteMonitorDialog> dialog_;
  rz::ui::Hwnd window_ = 0;
};

// Arg: the rows listed; the table holds the same networks.
void BM_SiteMonitorKnownResult(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  OpenSiteMonitor site;
  if (!site.ok()) return state.SkipWithError("no headless screen");
  const Ref<ScanTableItem> table(new ScanTableItem());
  hear(table.get(), 0, rows);
  site.reopen();
  site.publish(table.get());
  if (site.rows() != rows) return state.SkipWithError("the list does not hold every network");
  for (auto _ : state) site.publish(table.get());
}
BENCHMARK(BM_SiteMonitorKnownResult)->ArgName("rows")->Arg(100)->Arg(1000)->Arg(6000)
    ->Unit(benchmark::kMicrosecond);

// Arg: the rows listed after the result. Each iteration opens the dialog
// again, lists all but the last 20 networks and lets the table hear those
// 20 (not timed), then times the publish of the table.
void BM_SiteMonitorNewNetworks(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  OpenSiteMonitor site;
  if (!site.ok()) return state.SkipWithError("no headless screen");
  for (auto _ : state) {
    const Ref<ScanTableItem> table(new ScanTableItem());
    hear(table.get(), 0, rows - kNewPerResult);
    site.reopen();
    site.publish(table.get());
    hear(table.get(), rows - kNewPerResult, rows);
    const auto start = std::chrono::steady_clock::now();
    site.publish(table.get());
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
  }
  if (site.rows() != rows) state.SkipWithError("the list does not hold every network");
}
BENCHMARK(BM_SiteMonitorNewNetworks)->ArgName("rows")->Arg(100)->Arg(1000)->Arg(6000)
    ->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rz::monitor::dialogs
