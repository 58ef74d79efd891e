#pragma once
// ItemBase<Interface>: the shared part of every item implementation, with
// the change rule that providers follow:
//
//   Set(s)     previousState := state; state := s
//   Commit(b)  publish on b when state != previousState; then
//              previousState := state
//
// A new item is at 1/99, so its first commit always publishes. To publish
// changed data under an unchanged state, a provider sets a different state
// and back within one poll (Set(1), Set(0) leaves 1/0).

#include "monitor/model/status_bus.h"
#include "monitor/model/status_item.h"

namespace rz::model {

template <class Interface>
class ItemBase : public Object<Interface> {
 public:
  HResult QueryType(ItemTypeId type_id, StatusItem** out) override {
    if (type_id == type_) {
      if (!out) return E_INVALIDARG;
      *out = this;
      this->AddRef();
      return S_OK;
    }
    if (out) *out = nullptr;
    return E_NOINTERFACE;
  }
  HResult GetName(char16_t* text) override {
    if (text) text[0] = 0;
    return E_NOTIMPL;
  }
  HResult GetType(ItemTypeId* type_id) override {
    if (!type_id) return E_INVALIDARG;
    *type_id = type_;
    return S_OK;
  }
  HResult GetState(ItemState* state) override {
    if (!state) return E_INVALIDARG;
    *state = state_;
    return S_OK;
  }

  void Set(ItemState s) {
    previous_state_ = state_;
    state_ = s;
  }
  // Returns true when the item was published.
  bool Commit(StatusBus* bus) {
    const bool changed = state_ != previous_state_;
    if (changed && bus) bus->Publish(this);
    previous_state_ = state_;
    return changed;
  }
  ItemState state() const { return state_; }
  ItemState previous_state() const { return previous_state_; }

 protected:
  explicit ItemBase(ItemTypeId type_id) : type_(type_id) {}

 private:
  ItemState state_ = kStateNotAvailable;
  ItemState previous_state_ = kStateNew;
  ItemTypeId type_;
};

}  // namespace rz::model
