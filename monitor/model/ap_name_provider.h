#pragma once
// The access-point-name provider: when the card is connected to an access
// point, it sends the link-test frame to that access point a few times and
// takes the name from the answer. Schedule, counted from the CurrentBssid
// publish: requests at once and on fast ticks 1, 2, 4 and 6; the bracketed
// address from tick 2; giving up at tick 10.
//
// The status page creates one each time it opens, adds it to the bus and
// removes it when it closes; the Link Test command takes it off the bus for
// as long as the link test engine runs.

#include <cstdint>

#include "monitor/model/ap_name.h"
#include "monitor/model/current_bssid.h"
#include "monitor/model/item_ref.h"
#include "monitor/model/provider_base.h"

namespace rz::model {

class ApNameProvider final : public ProviderBase {
 public:
  static Ref<ApNameProvider> Create();

  HResult Connect(ItemSink* sink) override;
  HResult Attach(StatusBus* bus) override;
  HResult Detach() override;
  HResult Provides(ItemTypeId type_id, std::int32_t* flag) override;
  HResult OnItem(StatusItem* item) override;

  std::int32_t step() const { return step_; }

 private:
  ApNameProvider() = default;
  ~ApNameProvider() override = default;

  void OnBssid(StatusItem* item);
  void Step(AdapterAccess* agent);
  void SendRequest(AdapterAccess* agent);
  bool TakeAnswer(StatusItem* item);
  void StopAsking() { unsubscribe({kDriverNotice, kTickFast}); }

  Ref<ApNameItem> name_;
  ItemRef<CurrentBssid> bssid_;
  std::int32_t step_ = 0;
};

}  // namespace rz::model
