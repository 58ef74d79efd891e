#pragma once
// StatusItem: a published value of the status model. Consumers tell item
// types apart with QueryType (or hold them through ItemRef<>); every typed
// item interface (PortInfo, CommsQuality, ...) derives from this one and adds
// its getters.

#include "monitor/model/item_types.h"
#include "monitor/model/unknown.h"

namespace rz::model {

class StatusItem : public Unknown {
 public:
  // S_OK with *out = this item (AddRef'd) when type_id is the item's type;
  // otherwise *out = null (when out is given) and E_NOINTERFACE.
  virtual HResult QueryType(ItemTypeId type_id, StatusItem** out) = 0;
  // Items have no names: clears text[0] and returns E_NOTIMPL.
  virtual HResult GetName(char16_t* text) = 0;
  virtual HResult GetType(ItemTypeId* type_id) = 0;
  virtual HResult GetState(ItemState* state) = 0;
};

}  // namespace rz::model
