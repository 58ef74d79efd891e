// Hot paths of the monitor's model and the window system: a publish to ten
// sinks, the site monitor's merge of one scan result (32 stations heard
// before), and a full repaint of a 240x320 screen.

#include <vector>

#include "bench/hot_paths.h"
#include "bench/model_fixtures.h"
#include "monitor/model/scan_table.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/sample/sample_dialog.h"
#include "platform/ui/session.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/window.h"

#define RZ_HOT extern "C" [[gnu::noinline]]

namespace {

using namespace rz::model;

using Entry = rz::bench::ScanEntryBytes;

}  // namespace

RZ_HOT void rz_hot_bus_publish(StatusBus* bus, StatusItem* item, int n) {
  for (int i = 0; i < n; ++i) bus->Publish(item);
}

RZ_HOT void rz_hot_site_monitor_merge(ScanTableItem* table, const std::vector<Entry>* result, int n) {
  for (int i = 0; i < n; ++i) {
    for (const Entry& bytes : *result) {
      // A new object for each entry, so its making and release are counted with the merge: n = 100
      // makes 3,200 of them.
      Ref<ScanEntryImpl> entry(new ScanEntryImpl(bytes.data()));
      table->Merge(entry.get());
    }
  }
}

RZ_HOT void rz_hot_full_repaint(rz::ui::Hwnd dialog, int n) {
  // Must match the screen size set in run_full_repaint, or the dialog would not cover the whole
  // screen.
  const rz::ui::Rect full{0, 0, 240, 320};
  for (int i = 0; i < n; ++i) {
    rz::ui::move_window(dialog, full);
    rz::ui::snapshot_screen();
  }
}

namespace rz::bench {

void run_bus_publish(int n) {
  TenSinkBus ten;
  rz_hot_bus_publish(ten.bus.get(), ten.item.get(), n);
}

void run_site_monitor_merge(int n) {
  std::vector<Entry> result;
  // Networks repeat every eight stations: 1, 9, 17 and 25 all announce number 1, which gives four
  // stations to each network.
  for (int i = 0; i < 32; ++i) result.push_back(scan_entry(i, i % 8));
  // One table serves all passes: the first pass brings the 32 stations in, the later ones meet
  // them again.
  Ref<ScanTableItem> table(new ScanTableItem());
  rz_hot_site_monitor_merge(table.get(), &result, n);
}

void run_full_repaint(int n) {
  rz::ui::SessionOptions o;
  o.screen = rz::ui::Size{240, 320};
  o.backend = rz::ui::BackendKind::kHeadless;
  o.endpoint = false;
  rz::ui::Session ui(o);
  rz::ui::Module mod = rz::ui::register_module(rz::ui::sample::sample_resources());
  rz::ui::Hwnd d = rz::ui::create_dialog(rz::ui::sample::sample_template(), mod, 0, nullptr);
  rz::ui::sample::fill_sample(d, mod);
  // Handles the messages left by creating and filling the dialog now, so that they do not fall
  // into the counted loop.
  rz::ui::pump_messages();
  rz_hot_full_repaint(d, n);
  // The dialog goes while the session still lives; ui ends with the function, after the last pump.
  rz::ui::destroy_window(d);
  rz::ui::pump_messages();
}

}  // namespace rz::bench
