// Hot paths of the monitor's model and the window system: a publish to ten
// sinks, the site monitor's merge of one scan result (32 stations heard
// before), and a full repaint of a 240x320 screen.

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/hot_paths.h"
#include "monitor/model/item_base.h"
#include "monitor/model/scan_entry.h"
#include "monitor/model/scan_table.h"
#include "monitor/model/status_bus.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/sample/sample_dialog.h"
#include "platform/ui/session.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/window.h"

// Gives each measured loop its own plain symbol and keeps it from being merged into its run_
// function.
#define RZ_HOT extern "C" [[gnu::noinline]]

namespace {

using namespace rz::model;

// The smallest item the bus can carry here: it adds nothing to its base but the kTickFast it is
// built with.
class TickItem final : public ItemBase<StatusItem> {
 public:
  TickItem() : ItemBase(kTickFast) {}
};

// Does next to nothing per item, so that the time measured is the bus's delivery and not the
// receiver's work.
class CountingSink final : public Object<ItemSink> {
 public:
  HResult OnItem(StatusItem*) override {
    ++count;
    return S_OK;
  }
  std::uint64_t count = 0;
};

using Entry = std::array<std::uint8_t, kScanEntrySize>;

// Station i of network i % 8, as the driver delivers it.
Entry make_entry(int station) {
  // Bytes not set below stay zero. Station 9 gets 10 in byte 0, 99 in byte 4, a BSSID ending in 9
  // and the name "Network number 1", whose length 16 goes to byte 16 and whose text starts at byte
  // 18 without a terminator. The last BSSID byte keeps stations 0 to 255 distinct.
  Entry e{};
  e[0] = static_cast<std::uint8_t>(1 + station % 11);
  e[2] = 54;
  e[4] = static_cast<std::uint8_t>(90 + station % 20);
  const std::uint8_t bssid[6] = {0x02, 0x52, 0x5a, 0x10, 0, static_cast<std::uint8_t>(station)};
  std::memcpy(e.data() + 6, bssid, 6);
  e[12] = 100;
  e[14] = 1;
  char ssid[33];
  const int n = std::snprintf(ssid, sizeof ssid, "Network number %d", station % 8);
  e[16] = static_cast<std::uint8_t>(n);
  std::memcpy(e.data() + 18, ssid, static_cast<std::size_t>(n));
  return e;
}

}  // namespace

RZ_HOT void rz_hot_bus_publish(StatusBus* bus, StatusItem* item, int n) {
  for (int i = 0; i < n; ++i) bus->Publish(item);
}

// A new entry object is built from the raw bytes for each merge, so its creation is part of the
// measured cost. The first round brings the stations to a new table; the later ones repeat them.
RZ_HOT void rz_hot_site_monitor_merge(ScanTableItem* table, const std::vector<Entry>* result, int n) {
  for (int i = 0; i < n; ++i) {
    for (const Entry& bytes : *result) {
      Ref<ScanEntryImpl> entry(new ScanEntryImpl(bytes.data()));
      table->Merge(entry.get());
    }
  }
}

// Each round moves the dialog onto the full screen area again and then takes a snapshot, whose
// result is dropped. The rectangle must match the screen size chosen in run_full_repaint.
RZ_HOT void rz_hot_full_repaint(rz::ui::Hwnd dialog, int n) {
  const rz::ui::Rect full{0, 0, 240, 320};
  for (int i = 0; i < n; ++i) {
    rz::ui::move_window(dialog, full);
    rz::ui::snapshot_screen();
  }
}

namespace rz::bench {

void run_bus_publish(int n) {
  Ref<StatusBus> bus = StatusBus::Create({});
  bus->Start();
  std::array<Ref<CountingSink>, 10> sinks;
  for (auto& s : sinks) {
    s = Ref<CountingSink>(new CountingSink());
    // The subscription uses the same kTickFast as the published item. The array holds a reference
    // to each sink until after the bus is stopped.
    bus->Subscribe(s.get(), kTickFast);
  }
  Ref<TickItem> item(new TickItem());
  rz_hot_bus_publish(bus.get(), item.get(), n);
  bus->Stop();
}

void run_site_monitor_merge(int n) {
  std::vector<Entry> result;
  // Stations 0 to 31 spread over 8 network names, so each name is shared by 4 stations with
  // different BSSIDs.
  for (int i = 0; i < 32; ++i) result.push_back(make_entry(i));
  Ref<ScanTableItem> table(new ScanTableItem());
  rz_hot_site_monitor_merge(table.get(), &result, n);
}

// Draws without a real display, through the headless backend. The session is created first and so
// outlives the dialog, which is destroyed explicitly before it.
void run_full_repaint(int n) {
  rz::ui::SessionOptions o;
  o.screen = rz::ui::Size{240, 320};
  o.backend = rz::ui::BackendKind::kHeadless;
  o.endpoint = false;
  rz::ui::Session ui(o);
  rz::ui::Module mod = rz::ui::register_module(rz::ui::sample::sample_resources());
  rz::ui::Hwnd d = rz::ui::create_dialog(rz::ui::sample::sample_template(), mod, 0, nullptr);
  rz::ui::sample::fill_sample(d, mod);
  // Messages left from creating and filling the dialog are handled here, so they don't count
  // toward the first repaint.
  rz::ui::pump_messages();
  rz_hot_full_repaint(d, n);
  rz::ui::destroy_window(d);
  rz::ui::pump_messages();
}

}  // namespace rz::bench
