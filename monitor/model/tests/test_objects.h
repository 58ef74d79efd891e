#pragma once
// Small objects for exercising the bus: items of any type, and a sink that
// records what it receives.

#include <functional>
#include <string>
#include <vector>

#include "monitor/model/item_base.h"
#include "monitor/model/item_sink.h"

namespace rz::model::testing {

// The reference count of an object, without changing it.
inline std::uint32_t ref_count(Unknown* o) {
  o->AddRef();
  return o->Release();
}

class TestItem final : public ItemBase<StatusItem> {
 public:
  explicit TestItem(ItemTypeId type_id, bool* destroyed = nullptr)
      : ItemBase(type_id), destroyed_(destroyed) {}
  ~TestItem() override {
    if (destroyed_) *destroyed_ = true;
  }

 private:
  bool* destroyed_;
};

// Records "name:type" for every item into a shared log and runs an optional
// reaction.
class RecordingSink final : public Object<ItemSink> {
 public:
  RecordingSink(std::string name, std::vector<std::string>* log, bool* destroyed = nullptr)
      : name_(std::move(name)), log_(log), destroyed_(destroyed) {}
  ~RecordingSink() override {
    if (destroyed_) *destroyed_ = true;
  }

  HResult OnItem(StatusItem* item) override {
    ItemTypeId type = -1;
    item->GetType(&type);
    if (log_) log_->push_back(name_ + ":" + std::to_string(type));
    items_.push_back(Ref<StatusItem>(item));
    if (react) react(item);
    return S_OK;
  }

  std::function<void(StatusItem*)> react;
  std::vector<Ref<StatusItem>> items_;  // every item received, kept

 private:
  std::string name_;
  std::vector<std::string>* log_;
  bool* destroyed_;
};

inline std::string join(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& e : v) {
    if (!s.empty()) s += ' ';
    s += e;
  }
  return s;
}

}  // namespace rz::model::testing
