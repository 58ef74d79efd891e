/*
 * Publishes one unchanging item on the bus each time a timer fires. Attach makes the item and
 * starts the timer, OnTimer leads to Tick, and Detach undoes it all. Window, item and bus are set
 * only between Attach and Detach, so Tick does nothing outside that span.
 */
#include "monitor/model/ticker.h"

#include <utility>

namespace rz::model {

// The tick item has no getters of its own; it never changes after Attach.
class Ticker::TickItem final : public ItemBase<StatusItem> {
 public:
  explicit TickItem(ItemTypeId type_id) : ItemBase(type_id) {}
};

Ref<Ticker> Ticker::Create(ItemTypeId tick_type, std::uint32_t period_ms,
                           TimerWindowFactory windows) {
  return Ref<Ticker>(new Ticker(tick_type, period_ms, std::move(windows)));
}

Ticker::Ticker(ItemTypeId tick_type, std::uint32_t period_ms, TimerWindowFactory windows)
    : period_ms_(period_ms), tick_type_(tick_type), windows_(std::move(windows)) {}

Ticker::~Ticker() = default;

HResult Ticker::Connect(ItemSink* sink) {
  if (!sink) return E_INVALIDARG;
  if (tick_item_) sink->OnItem(tick_item_.get());
  return S_OK;
}

HResult Ticker::Attach(StatusBus* bus) {
  bus_ = bus;
  Ref<TickItem> item(new TickItem(tick_type_));
  item->Set(kStateValid);
  tick_item_ = item;
  // A repeated Attach keeps the window and only restarts its timer. Without a window the attach
  // still succeeds, but no timer messages come.
  if (!window_ && windows_) window_ = windows_(this);
  if (window_) window_->StartTimer(kTimerId, period_ms_);
  return S_OK;
}

HResult Ticker::Detach() {
  if (window_) {
    window_->StopTimer(kTimerId);
    window_.reset();
  }
  tick_item_.reset();
  bus_.reset();
  return S_OK;
}

HResult Ticker::Provides(ItemTypeId type_id, std::int32_t* flag) {
  if (!flag) return E_INVALIDARG;
  *flag = type_id == tick_type_ ? 1 : 0;
  return S_OK;
}

void Ticker::Tick() {
  // The delivery may detach this ticker; hold both for its duration.
  Ref<StatusBus> bus = bus_;
  // Detach resets the members, so after Publish begins only these locals may be used.
  Ref<StatusItem> item = tick_item_;
  if (bus && item) bus->Publish(item.get());
}

}  // namespace rz::model
