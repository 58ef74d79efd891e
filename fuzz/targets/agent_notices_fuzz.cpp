// The station monitor's model against a driver whose every answer comes
// from the input: the adapter agent drains the notification mailbox and
// hands the records to the site monitor and link test engines (or the
// access-point-name provider), while the status providers read their
// records through it. Every item published is read back the way the
// windows read it.

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "fuzz/support/fuzz_driver.h"
#include "fuzz/support/fuzz_input.h"
#include "fuzz/support/fuzz_root.h"
#include "monitor/model/adapter_agent.h"
#include "monitor/model/adapter_info.h"
#include "monitor/model/adapter_status_provider.h"
#include "monitor/model/ap_name.h"
#include "monitor/model/ap_name_provider.h"
#include "monitor/model/comms_quality.h"
#include "monitor/model/item_ref.h"
#include "monitor/model/link_test_engine.h"
#include "monitor/model/network_name.h"
#include "monitor/model/network_provider.h"
#include "monitor/model/port_info.h"
#include "monitor/model/quality_provider.h"
#include "monitor/model/site_monitor_engine.h"
#include "monitor/model/ticker.h"
#include "platform/os/clock.h"
#include "platform/registry/registry.h"
#include "profiles/adapter_list.h"
#include "api/profiles/registry_layout.h"

namespace {

using namespace rz::model;

// Calls the getter once per capacity, each time on a new heap block of exactly that many units, so
// a sanitizer build catches a write even one unit past it. Size 0 still passes a non-null pointer,
// to a block with no room even for a terminator.
template <typename Get>
void texts(Get get) {
  for (std::uint32_t size : {0u, 1u, 32u, 33u, 64u}) {
    auto t = std::make_unique<char16_t[]>(size);
    get(t.get(), size);
  }
}

class ReadingSink final : public Object<ItemSink> {
 public:
  HResult OnItem(StatusItem* item) override {
    // Scratch targets shared by the getters below. Values and results are dropped, since a refused
    // read is as acceptable here as a good one.
    std::uint16_t w = 0;
    std::int32_t i = 0;
    std::uint32_t d = 0;
    if (ItemRef<AdapterInfo> a{item}) {
      texts([&](char16_t* t, std::uint32_t n) { a->GetDriverName(t, n); });
      texts([&](char16_t* t, std::uint32_t n) { a->GetManufacturer(t, n); });
      a->GetErrorCode(&w);
      a->GetCardFeatures(&w);
      a->GetCardRates(&w);
      a->GetStatusWord24(&w);
      a->GetStatusLong28(&d);
      std::uint8_t mac[6];
      a->GetOwnAddress(mac, sizeof mac);
    }
    if (ItemRef<NetworkName> n{item}) texts([&](char16_t* t, std::uint32_t s) { n->GetText(t, s); });
    if (ItemRef<ApName> n{item}) texts([&](char16_t* t, std::uint32_t s) { n->GetText(t, s); });
    if (ItemRef<CommsQuality> q{item}) {
      q->GetSignal(&i);
      q->GetNoise(&i);
      q->GetQuality(&i);
    }
    if (ItemRef<PortInfo> p{item}) {
      p->GetPortStatus(&w);
      p->GetChannel(&w);
      p->GetEncryption(&w);
    }
    return S_OK;
  }
};

void set_number(const char16_t* key, const char16_t* name, std::uint32_t v) {
  rz::reg::HKey k = 0;
  rz::reg::create_key(rz::reg::kLocalMachine, key, rz::reg::kAllAccess, &k, nullptr);
  rz::reg::set_value(k, name, rz::reg::kDword, reinterpret_cast<const std::uint8_t*>(&v), 4);
  rz::reg::close_key(k);
}

// The function-local static lives until the process exits, so the pointer given to install_clock
// stays valid for every input.
rz::os::TestClock& test_clock() {
  static rz::os::TestClock clock;
  return clock;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rz::fuzz::fuzz_root();
  rz::os::install_clock(&test_clock());
  set_number(u"Comm\\RZZEB521\\Parms", u"BusType", 8);
  set_number(u"Comm\\RZZEB521\\Parms", u"APMode", 0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // One driver serves all inputs, so its open_devices count carries over from run to run and has
  // to be back at zero after each.
  static rz::fuzz::FuzzDriver driver;
  rz::fuzz::FuzzInput in(data, size);
  const std::uint8_t setup = in.byte();
  // Gives 1 to 24 rounds: a byte of 0 gives 1, 23 gives 24, and 24 wraps to 1. Both setup bytes
  // are taken before feed(), so the driver's answers start at the third byte.
  const int ticks = 1 + in.byte() % 24;
  driver.feed(&in);
  rz::adapters::AdapterListLoad(rz::profiles::kProfileBaseKey, u"ZEB");
  {
    // The inner block drops these references before the adapter list is freed and the open devices
    // are counted.
    Ref<StatusBus> bus = CreateMonitorBus();
    // The callbacks supply no timer, so ticks come from the explicit Tick() calls below and a run
    // repeats exactly for the same input.
    Ref<Ticker> fast = Ticker::Create(kTickFast, kTickFastMs, [](TimerTarget*) { return nullptr; });
    Ref<Ticker> slow = Ticker::Create(kTickSlow, kTickSlowMs, [](TimerTarget*) { return nullptr; });
    Ref<ReadingSink> sink(new ReadingSink());
    bus->AddProvider(NetworkProvider::Create().get());
    bus->AddProvider(QualityProvider::Create().get());
    bus->AddProvider(AdapterStatusProvider::Create().get());
    bus->AddProvider(fast.get());
    bus->AddProvider(slow.get());
    bus->Start();
    // Subscribing precedes adding the engines, so the sink is already listening when they first
    // publish. Types without a branch in OnItem are simply accepted.
    for (ItemTypeId t : {kAdapterInfo, kPortInfo, kNetworkName, kCommsQuality, kApName,
                         kCurrentBssid, kLinkTestResult, kScanTable})
      bus->Subscribe(sink.get(), t);
    bus->AddProvider(SiteMonitorEngine::Create().get());
    // The access-point-name provider and the link test engine take turns,
    // as the status page and the Link Test dialog do.
    if (setup & 1)
      bus->AddProvider(LinkTestEngine::Create().get());
    else
      bus->AddProvider(ApNameProvider::Create().get());
    for (int t = 0; t < ticks; ++t) {
      fast->Tick();
      // Runs on odd rounds only: 5 rounds give 5 fast ticks and 2 slow ones (t = 1 and 3), while a
      // single round gives no slow tick.
      if (t % 2 == 1) slow->Tick();
    }
    bus->Unsubscribe(sink.get(), kAllItemTypes);
    bus->Stop();
  }
  rz::adapters::AdapterListFree();
  // The input object is local to this call, so the static driver must let go of it before
  // returning.
  driver.feed(nullptr);
  if (driver.open_devices != 0) std::abort();  // every open device was closed
  return 0;
}
