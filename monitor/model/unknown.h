#pragma once
// Reference counting shared by every object of the status model.
//
// An object starts with count 0; whoever keeps it AddRefs it, and the
// Release that brings the count to 0 destroys it. An object that implements
// several interfaces (a provider is an ItemProvider and an ItemSink) has one
// count: each interface derives from Unknown, and Object<> supplies the one
// AddRef/Release that overrides them all.

#include <cstdint>

#include "monitor/model/hresult.h"

namespace rz::model {

class Unknown {
 public:
  virtual std::uint32_t AddRef() = 0;
  virtual std::uint32_t Release() = 0;
  // Kept in every interface's table for the object model's shape; nothing
  // calls it and it never does anything.
  virtual HResult Reserved(void*, void*) { return E_NOTIMPL; }

 protected:
  // Objects are destroyed only by their last Release.
  virtual ~Unknown() = default;
};

// The implementation of the shared count for a class implementing Bases.
template <class... Bases>
class Object : public Bases... {
 public:
  std::uint32_t AddRef() override { return ++count_; }
  std::uint32_t Release() override {
    const std::uint32_t n = --count_;
    if (n == 0) delete this;
    return n;
  }
  HResult Reserved(void*, void*) override { return E_NOTIMPL; }

 protected:
  Object() = default;
  ~Object() override = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

 private:
  std::uint32_t count_ = 0;
};

}  // namespace rz::model
