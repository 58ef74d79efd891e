#pragma once
// ItemSink: a receiver of items. OnItem never takes over the caller's
// reference (AddRef the item to keep it) and returns S_OK.

#include "monitor/model/status_item.h"

namespace rz::model {

class ItemSink : public Unknown {
 public:
  virtual HResult OnItem(StatusItem* item) = 0;
};

}  // namespace rz::model
