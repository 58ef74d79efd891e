// Scan result records (0xF101) as the site monitor takes them from the
// agent: the engine merges their entries into its scan table, and every
// entry's getters then run with buffers of every size around the limits.
// Input: records separated by "\n--\n", each as the mailbox delivered it
// (length word, type word, entries of 50 bytes).

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "fuzz/support/fuzz_input.h"
#include "monitor/model/port_info.h"
#include "monitor/model/scan_table.h"
#include "monitor/model/site_monitor_engine.h"
#include "monitor/model/tests/scripted_agent.h"

namespace {

using namespace rz::model;

// Every getter, into heap blocks of exactly the size offered, so that a
// write past them is caught.
void read_entry(ScanEntry* e) {
  std::uint16_t w = 0;
  e->GetChannel(&w);
  e->GetNoise(&w);
  e->GetSignal(&w);
  e->GetBeaconInterval(&w);
  e->GetCapability(&w);
  for (std::uint32_t n : {0u, 1u, 5u, 6u}) {
    auto b = std::make_unique<std::uint8_t[]>(n);
    e->GetBssid(b.get(), n);
  }
  for (std::uint32_t n : {1u, 16u, 17u, 18u, 32u, 33u, 34u}) {
    auto t = std::make_unique<char16_t[]>(n);
    e->GetSsid(t.get(), n);
    e->FormatBssid(t.get(), n);
  }
  std::uint32_t count = 0;
  e->GetSeenCount(&count);
}

void walk(ScanTable* table) {
  NetworkGroup* group = nullptr;
  for (HResult r = table->FirstGroup(&group); r == S_OK; r = table->NextGroup(&group)) {
    const Ref<NetworkGroup> g = Ref<NetworkGroup>::adopt(group);
    for (std::uint32_t n : {1u, 33u, 34u}) {
      auto t = std::make_unique<char16_t[]>(n);
      g->GetSsid(t.get(), n);
    }
    ScanEntry* entry = nullptr;
    for (HResult q = g->FirstEntry(&entry); q == S_OK; q = g->NextEntry(&entry)) {
      const Ref<ScanEntry> e = Ref<ScanEntry>::adopt(entry);
      read_entry(e.get());
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rz::model::testing::ScriptedBus env;
  env.agent->station_range(15);
  Ref<SiteMonitorEngine> engine = SiteMonitorEngine::Create();
  env.bus->AddProvider(engine.get());
  for (const auto record : rz::fuzz::split_records(data, size)) {
    // The notice copies only what it is given, as the agent does.
    std::vector<std::uint8_t> copy(record.begin(), record.end());
    env.notify(copy.data(), copy.size());
    // Each entry on its own too, as the table keeps them.
    for (std::size_t at = 4; at + kScanEntrySize <= copy.size(); at += kScanEntrySize) {
      Ref<ScanEntryImpl> e(new ScanEntryImpl(copy.data() + at));
      read_entry(e.get());
    }
  }
  walk(engine->table());
  env.bus->RemoveProvider(engine.get());
  return 0;
}
