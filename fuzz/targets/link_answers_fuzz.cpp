// Link-test answer records (0x0822) as both of their consumers take them:
// the link test engine (results and counters) and the access-point-name
// provider (the name). Input: the partner's address (6 bytes), then records
// separated by "\n--\n", each as the mailbox delivered it.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "fuzz/support/fuzz_input.h"
#include "monitor/model/ap_name.h"
#include "monitor/model/ap_name_provider.h"
#include "monitor/model/current_bssid.h"
#include "monitor/model/item_ref.h"
#include "monitor/model/link_test_engine.h"
#include "monitor/model/link_test_result.h"
#include "monitor/model/port_info.h"
#include "monitor/model/tests/scripted_agent.h"

namespace {

using namespace rz::model;

// Reads every published result and name the way the dialogs do.
class ReadingSink final : public Object<ItemSink> {
 public:
  // One sink serves both buses: results arrive from the engine's bus, names from the provider's.
  HResult OnItem(StatusItem* item) override {
    if (ItemRef<LinkTestResult> r{item}) read(r.get());
    if (ItemRef<ApName> n{item}) {
      for (std::uint32_t size : {0u, 1u, 31u, 32u, 33u}) {
        auto text = std::make_unique<char16_t[]>(size);
        n->GetText(text.get(), size);
      }
    }
    return S_OK;
  }

 private:
  static void read(LinkTestResult* r) {
    for (std::uint32_t cap : {0u, 1u, 32u, 33u}) {
      auto text = std::make_unique<char16_t[]>(cap);
      // The size goes in as the capacity and comes back as the getter's count. A count above the
      // capacity would send a caller past its own block, so it aborts; with capacity 0 it must
      // stay 0.
      std::uint32_t size = cap;
      r->GetText(text.get(), &size);
      if (size > cap) std::abort();
    }
    std::uint8_t address[6];
    r->GetPartnerAddress(address, sizeof address);
    std::uint8_t b = 0;
    std::uint16_t w = 0;
    std::uint32_t d = 0;
    // These getters hand out a pointer instead of filling a buffer. Only the pointer is fetched;
    // the bytes behind it are not read.
    const std::uint8_t* field = nullptr;
    r->GetPartnerSignal(&b);
    r->GetPartnerNoise(&b);
    r->GetPartnerByte(&b);
    r->GetPartnerRate(&b);
    r->GetLocalSignal(&b);
    r->GetLocalNoise(&b);
    r->GetLocalRate(&b);
    r->GetDescriptorByte(&b);
    r->GetExtraWord(&w);
    r->GetExtraByte110(&b);
    r->GetExtraByte111(&b);
    r->GetExtraField112(&field);
    r->GetExtraField116(&field);
    r->GetExtraByte120(&b);
    r->GetSent(&d);
    r->GetReceived(&d);
    for (RateClass c : {kRate1, kRate2, kRate5_5, kRate11}) {
      r->GetLocalRateCount(c, &d);
      r->GetPartnerRateCount(c, &d);
    }
  }
};

constexpr std::uint8_t kOwnAddress[6] = {0x02, 0x52, 0x5A, 0x00, 0x00, 0x01};

// A card connected to the partner as its access point.
void connect(rz::model::testing::ScriptedBus& env, CurrentBssidItem* bssid) {
  // The address is set before anything is published, so a provider that reacts to the items below
  // already finds it.
  env.agent->own_address(kOwnAddress);
  Ref<PortInfoItem> port(new PortInfoItem());
  port->record_[4] = 4;
  // The item is filled and marked valid before Publish, because receivers may read it during that
  // call.
  port->Set(kStateValid);
  env.bus->Publish(port.get());
  bssid->Set(kStateValid);
  env.bus->Publish(bssid);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Guards both the 6-byte copy and the unsigned size - 6 below, which would wrap to a huge length
  // for a 5-byte input.
  if (size < 6) return 0;
  Ref<BssidRecord> source(new BssidRecord());
  std::memcpy(source->record + 4, data, 6);
  // Built after the address is in the record, and then published on both buses, so the two
  // consumers agree on the partner.
  Ref<CurrentBssidItem> bssid(new CurrentBssidItem(source.get()));
  Ref<ReadingSink> sink(new ReadingSink());

  // Each consumer gets its own bus and agent, so neither can affect how the other handles a
  // record.
  rz::model::testing::ScriptedBus engine_bus;
  Ref<LinkTestEngine> engine = LinkTestEngine::Create();
  engine_bus.bus->AddProvider(engine.get());
  engine_bus.bus->Subscribe(sink.get(), kLinkTestResult);
  // Provider and subscription are in place before the connection is published, and the connection
  // before the first record.
  connect(engine_bus, bssid.get());

  rz::model::testing::ScriptedBus name_bus;
  Ref<ApNameProvider> names = ApNameProvider::Create();
  name_bus.bus->AddProvider(names.get());
  name_bus.bus->Subscribe(sink.get(), kApName);
  connect(name_bus, bssid.get());

  for (const auto record : rz::fuzz::split_records(data + 6, size - 6)) {
    // A heap copy of the record's own length lets a sanitizer catch a read past its end, which
    // inside the whole input would only reach the next record.
    const std::vector<std::uint8_t> copy(record.begin(), record.end());
    engine_bus.notify(copy.data(), copy.size());
    name_bus.notify(copy.data(), copy.size());
  }
  engine_bus.bus->Unsubscribe(sink.get(), kAllItemTypes);
  name_bus.bus->Unsubscribe(sink.get(), kAllItemTypes);
  source->attached = false;
  return 0;
}
