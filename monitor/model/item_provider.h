#pragma once
// ItemProvider: an object that owns items and publishes them on the bus.

#include <cstdint>

#include "monitor/model/item_sink.h"

namespace rz::model {

class StatusBus;

class ItemProvider : public Unknown {
 public:
  // Hands the sink every item the provider currently owns (of every type),
  // through the sink's OnItem, without committing them.
  virtual HResult Connect(ItemSink* sink) = 0;
  // Stores the bus, creates the provider's items and subscribes the
  // provider's own sink to the types it consumes. The bus attaches every
  // provider twice at Start.
  virtual HResult Attach(StatusBus* bus) = 0;
  // Unsubscribes and drops the bus reference.
  virtual HResult Detach() = 0;
  // *flag = 1 when the provider publishes items of type_id, else 0.
  virtual HResult Provides(ItemTypeId type_id, std::int32_t* flag) = 0;
};

}  // namespace rz::model
