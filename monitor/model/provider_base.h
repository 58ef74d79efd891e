#pragma once
// The shared part of the model's providers: an ItemProvider and an ItemSink
// over one count, the bus reference set by Attach, and the agent lookup that
// every poll starts with.

#include <initializer_list>

#include "monitor/model/adapter_access.h"
#include "monitor/model/item_provider.h"
#include "monitor/model/status_bus.h"

namespace rz::model {

class ProviderBase : public Object<ItemProvider, ItemSink> {
 public:
  HResult Connect(ItemSink*) override { return S_OK; }

 protected:
  ItemSink* sink() { return this; }
  ItemProvider* provider() { return this; }

  // The agent's record access, or null (no bus, or no agent): the providers
  // then treat the adapter as out of reach.
  Ref<AdapterAccess> agent() const {
    Ref<AdapterAccess> access;
    if (bus_) bus_->GetAgent(access.put());
    return access;
  }
  void subscribe(std::initializer_list<ItemTypeId> types) {
    for (ItemTypeId t : types) bus_->Subscribe(sink(), t);
  }
  void unsubscribe(std::initializer_list<ItemTypeId> types) {
    if (!bus_) return;
    for (ItemTypeId t : types) bus_->Unsubscribe(sink(), t);
  }
  static HResult answer(std::int32_t* flag, bool yes) {
    if (!flag) return E_INVALIDARG;
    *flag = yes ? 1 : 0;
    return S_OK;
  }

  Ref<StatusBus> bus_;
};

}  // namespace rz::model
