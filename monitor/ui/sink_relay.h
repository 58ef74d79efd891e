#pragma once
// The ItemSink of a window object: a small reference-counted receiver that
// hands each item to its owner. The bus may hold it a little longer than
// the owner lives (an unsubscribe made during a delivery is deferred), so the
// owner cuts the link when it goes instead of relying on the count.

#include <functional>

#include "monitor/model/item_sink.h"
#include "monitor/model/ref.h"

namespace rz::monitor {

class SinkRelay final : public rz::model::Object<rz::model::ItemSink> {
 public:
  using Receiver = std::function<void(rz::model::StatusItem*)>;

  static rz::model::Ref<SinkRelay> Create(Receiver receiver) {
    return rz::model::Ref<SinkRelay>(new SinkRelay(std::move(receiver)));
  }

  rz::model::HResult OnItem(rz::model::StatusItem* item) override {
    if (receiver_ && item) {
      // The receiver may cut the link while it runs.
      Receiver keep = receiver_;
      keep(item);
    }
    return rz::model::S_OK;
  }
  void cut() { receiver_ = nullptr; }

 private:
  explicit SinkRelay(Receiver receiver) : receiver_(std::move(receiver)) {}
  ~SinkRelay() override = default;

  Receiver receiver_;
};

}  // namespace rz::monitor
