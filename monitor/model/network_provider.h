#pragma once
// The network provider: NetworkName (type 7) and CurrentBssid (type 10).
// It follows PortInfo: while the card is connected to an access point every
// fast tick re-reads the BSSID (and with it, on a change, the SSID); in a
// peer-to-peer network every tick re-reads the SSID. Each change of access
// point or network name is published once. A PortInfo that is not valid
// counts as not connected: the BSSID is no longer read.

#include <cstdint>

#include "monitor/model/current_bssid.h"
#include "monitor/model/network_name.h"
#include "monitor/model/provider_base.h"

namespace rz::model {

class NetworkProvider final : public ProviderBase {
 public:
  static Ref<NetworkProvider> Create();

  // Hands over CurrentBssid, then NetworkName.
  HResult Connect(ItemSink* sink) override;
  HResult Attach(StatusBus* bus) override;
  HResult Detach() override;
  HResult Provides(ItemTypeId type_id, std::int32_t* flag) override;
  HResult OnItem(StatusItem* item) override;

 private:
  NetworkProvider();
  ~NetworkProvider() override;

  void OnPortInfo(StatusItem* item, AdapterAccess* access);
  void SetBoth(ItemState s);
  void ClearBssid();
  void ReadBssid(AdapterAccess* agent);
  void ReadSsid(AdapterAccess* agent);

  Ref<NetworkNameItem> name_;
  Ref<CurrentBssidItem> bssid_;
  Ref<BssidRecord> bssid_record_;
  std::uint16_t last_port_status_ = 0;
};

}  // namespace rz::model
