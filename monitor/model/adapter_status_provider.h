#pragma once
// The adapter status provider: on every fast tick it reads the radio status
// and identity records into AdapterInfo (type 2) and the port status,
// channel and encryption into PortInfo (type 3), and publishes each when it
// changed.

#include <cstdint>

#include "monitor/model/adapter_info.h"
#include "monitor/model/port_info.h"
#include "monitor/model/provider_base.h"

namespace rz::model {

class AdapterStatusProvider final : public ProviderBase {
 public:
  static Ref<AdapterStatusProvider> Create();

  // Hands over AdapterInfo, then PortInfo.
  HResult Connect(ItemSink* sink) override;
  HResult Attach(StatusBus* bus) override;
  HResult Detach() override;
  HResult Provides(ItemTypeId type_id, std::int32_t* flag) override;
  HResult OnItem(StatusItem* item) override;

 private:
  AdapterStatusProvider() = default;
  ~AdapterStatusProvider() override = default;

  void UpdateAdapterInfo(AdapterAccess* agent);
  void UpdatePortInfo(AdapterAccess* agent);

  Ref<AdapterInfoItem> adapter_;
  Ref<PortInfoItem> port_;
};

}  // namespace rz::model
