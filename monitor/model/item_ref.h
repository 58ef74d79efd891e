#pragma once
// ItemRef<T>: how consumers hold items of one type. T is a typed item
// interface with a kTypeId (PortInfo, CommsQuality, ...).
//
//   ItemRef<PortInfo> port;
//   port = item;          // releases the held item; holds item if it is a
//                         // PortInfo (asked with QueryType), else null
//   if (port) port->GetPortStatus(&status);
//
// Assigning null changes nothing (use reset() to let go); destroying the
// reference releases the item.

#include "monitor/model/ref.h"
#include "monitor/model/status_item.h"

namespace rz::model {

template <class T>
class ItemRef {
 public:
  ItemRef() = default;
  explicit ItemRef(StatusItem* item) { *this = item; }

  ItemRef& operator=(StatusItem* item) {
    if (!item) return *this;
    StatusItem* found = nullptr;
    // Asked before the held item goes, which may be the same object.
    Ref<T> next;
    if (item->QueryType(T::kTypeId, &found) == S_OK && found) {
      T* typed = dynamic_cast<T*>(found);
      if (typed) next = Ref<T>::adopt(typed);
      else found->Release();
    }
    ref_ = std::move(next);
    return *this;
  }

  void reset() { ref_.reset(); }
  T* get() const { return ref_.get(); }
  T* operator->() const { return ref_.get(); }
  explicit operator bool() const { return static_cast<bool>(ref_); }

 private:
  Ref<T> ref_;
};

}  // namespace rz::model
