#pragma once
// The quality provider: CommsQuality (type 8). While the card is connected
// to an access point it reads the quality record on every slow tick and
// publishes it on every successful read, changed or not.

#include <cstdint>

#include "monitor/model/comms_quality.h"
#include "monitor/model/provider_base.h"

namespace rz::model {

class QualityProvider final : public ProviderBase {
 public:
  static Ref<QualityProvider> Create();

  HResult Connect(ItemSink* sink) override;
  HResult Attach(StatusBus* bus) override;
  HResult Detach() override;
  HResult Provides(ItemTypeId type_id, std::int32_t* flag) override;
  HResult OnItem(StatusItem* item) override;

 private:
  QualityProvider() = default;
  ~QualityProvider() override = default;

  void ReadQuality(AdapterAccess* agent);

  Ref<CommsQualityItem> quality_;
  std::int32_t connected_ = 0;
};

}  // namespace rz::model
