#pragma once
// Ticker: the provider of tick items. On Attach it creates a new tick item
// (type tickType, state 0) and starts timer 1 of its hidden window with
// periodMs; every timer message then publishes that same item. The program
// has two: TickFast (type 0, 1500 ms) and TickSlow (type 1, 3100 ms), added
// to the bus before Start.

#include <cstdint>
#include <memory>

#include "monitor/model/item_base.h"
#include "monitor/model/item_provider.h"
#include "monitor/model/timer_window.h"

namespace rz::model {

inline constexpr std::uint32_t kTickFastMs = 1500;
inline constexpr std::uint32_t kTickSlowMs = 3100;

class Ticker final : public Object<ItemProvider>, private TimerTarget {
 public:
  static Ref<Ticker> Create(ItemTypeId tick_type = kTickFast, std::uint32_t period_ms = kTickFastMs,
                            TimerWindowFactory windows = UiTimerWindows());

  HResult Connect(ItemSink* sink) override;
  HResult Attach(StatusBus* bus) override;
  HResult Detach() override;
  HResult Provides(ItemTypeId type_id, std::int32_t* flag) override;

  // What a timer message does: publish the tick item (also for tests).
  void Tick();
  // The hidden window carrying the timer, while attached.
  TimerWindow* timer_window() const { return window_.get(); }

 private:
  Ticker(ItemTypeId tick_type, std::uint32_t period_ms, TimerWindowFactory windows);
  ~Ticker() override;
  void OnTimer() override { Tick(); }

  class TickItem;
  static constexpr std::uint32_t kTimerId = 1;

  Ref<StatusBus> bus_;
  Ref<StatusItem> tick_item_;
  std::unique_ptr<TimerWindow> window_;
  std::uint32_t period_ms_;
  ItemTypeId tick_type_;
  TimerWindowFactory windows_;
};

}  // namespace rz::model
